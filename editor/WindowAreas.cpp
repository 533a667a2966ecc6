// The window's own mouse areas (the logo and the size corner) and the window
// scale that the size corner switches.
#include "editor/PluginEditor.h"

#include "editor/EditorLayout.h"
#include "presets/PluginSettings.h"

namespace
{
// The size corner: the triangle within this distance (x + y) of the bottom-right corner.
constexpr int sizeCornerReach = 24;

// Room left around the window on the display in the large size.
constexpr int displayMargin = 50;
constexpr float smallestLargeScale = 0.5f;
constexpr float largestLargeScale = 0.8003f;
} // namespace

float MorvReverbAudioProcessorEditor::scaleFor (bool largeGui, juce::Rectangle<int> userArea)
{
    if (!largeGui)
        return smallScale;

    const float a = (float) (userArea.getWidth() - displayMargin) / (float) logicalWidth;
    const float b = (float) (userArea.getHeight() - displayMargin) / (float) logicalHeight;
    return juce::jmax (smallestLargeScale, juce::jmin (largestLargeScale, juce::jmin (a, b)));
}

void MorvReverbAudioProcessorEditor::applyWindowScale()
{
    const bool largeGui = PluginSettings::settings.LargeGui;
    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    // Without a primary display there is nothing to fit: the small size is safe anywhere.
    setScaleFactor (primary == nullptr ? smallScale : scaleFor (largeGui, primary->userArea));
    repaint();
}

void MorvReverbAudioProcessorEditor::visibilityChanged()
{
    applyWindowScale();
}

bool MorvReverbAudioProcessorEditor::isInLogoArea (juce::Point<int> position) const
{
    return position.x <= EditorLayout::logoRight && position.y <= EditorLayout::logoBottom;
}

bool MorvReverbAudioProcessorEditor::isInSizeCorner (juce::Point<int> position) const
{
    return position.x + position.y >= getWidth() + getHeight() - sizeCornerReach;
}

void MorvReverbAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;

    const auto position = e.getPosition();
    const bool active = isInLogoArea (position) || isInSizeCorner (position);
    setMouseCursor (active ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void MorvReverbAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &presetNameLabel)
    {
        showPresetMenu();
        return;
    }

    if (e.eventComponent != this)
        return;

    const auto position = e.getPosition();

    if (isInLogoArea (position))
        overlay.showContent (&aboutDialog);

    if (isInSizeCorner (position))
    {
        PluginSettings::settings.LargeGui = !PluginSettings::settings.LargeGui;
        PluginSettings::Save();
        applyWindowScale();
    }
}
