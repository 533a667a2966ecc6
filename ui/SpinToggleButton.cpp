/*
 * A toggle drawn with PillLook: the hover handlers set the flag that PillLook brightens with, and
 * paintButton picks the text for the current state.
 */
#include "ui/SpinToggleButton.h"

#include "ui/HostKeys.h"
#include "ui/PillLook.h"

SpinToggleButton::SpinToggleButton()
    : juce::ToggleButton ("-")
{
    HostKeys::leaveKeysToHost (*this);
}

SpinToggleButton::~SpinToggleButton() = default;

void SpinToggleButton::mouseEnter (const juce::MouseEvent& e)
{
    isHovered = true;
    juce::Button::mouseEnter (e);
}

void SpinToggleButton::mouseExit (const juce::MouseEvent& e)
{
    isHovered = false;
    juce::Button::mouseExit (e);
}

void SpinToggleButton::paintButton (juce::Graphics& g, bool, bool)
{
    PillLook::paint (g, *this, stateTexts[getToggleState() ? 1 : 0], isHovered);
}
