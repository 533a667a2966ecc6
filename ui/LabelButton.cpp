/*
 * A text link button: mouseEnter and mouseExit track hover, swap the cursor and repaint, and
 * paintButton draws the text in the light face.
 */
#include "ui/LabelButton.h"

#include "ui/EmbeddedFonts.h"
#include "ui/HostKeys.h"

LabelButton::LabelButton()
    : juce::Button ({})
{
    HostKeys::leaveKeysToHost (*this);
}

LabelButton::~LabelButton() = default;

void LabelButton::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    repaint();
}

void LabelButton::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    setMouseCursor (juce::MouseCursor());
    repaint();
}

void LabelButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setFont (EmbeddedFonts::makeLight (24.0f));
    // The colour comes from the owner's Label::textColourId; 0xE6 and 0xB2 give about 90% and 70%
    // opacity.
    g.setColour (findColour (juce::Label::textColourId).withAlpha ((juce::uint8) (isHovered ? 0xE6 : 0xB2)));
    g.drawText (getButtonText(), juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()), juce::Justification::centred, true);
}
