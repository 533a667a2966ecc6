/*
 * A round toggle: the hover handlers flag hover and pass on to Button, and paintButton draws a
 * ring and a dot from toggleColourId, darker while hovered and more opaque while on.
 */
#include "ui/RoundToggleButton.h"

#include "ui/ColourIds.h"
#include "ui/HostKeys.h"

RoundToggleButton::RoundToggleButton()
{
    HostKeys::leaveKeysToHost (*this);
}

RoundToggleButton::~RoundToggleButton() = default;

void RoundToggleButton::mouseEnter (const juce::MouseEvent& e)
{
    isHovered = true;
    juce::Button::mouseEnter (e);
}

void RoundToggleButton::mouseExit (const juce::MouseEvent& e)
{
    isHovered = false;
    juce::Button::mouseExit (e);
}

void RoundToggleButton::paintButton (juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();

    auto base = findColour (toggleColourId);
    if (isHovered)
        base = base.darker (0.2f);

    const auto ringColour = base.withAlpha ((juce::uint8) (on ? 0xE6 : 0x80));
    const auto dotColour = base.withAlpha ((juce::uint8) (on ? 0x99 : 0x4C));

    // The stroke follows the width alone, so a wide button draws an ellipse.
    const double d = getWidth() / 15.0;

    // Inset by half the stroke plus a pixel so the stroke stays inside the bounds: a 30-pixel-wide
    // button has d = 2 and an inset of 2.
    const auto ring = getLocalBounds().toFloat().reduced ((float) (d / 2 + 1));
    g.setColour (ringColour);
    g.drawEllipse (ring, (float) d);

    const auto dot = ring.reduced ((float) (1.5 * d));
    g.setColour (dotColour);
    g.fillEllipse (dot);
}
