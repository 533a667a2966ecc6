/*
 * A spinner slider set up as a 0 to 1 rotary drag without a text box. It paints its normalised
 * value as text in the PillLook pill, formatted by formatValue.
 */
#include "ui/Spinner.h"

#include "ui/HostKeys.h"
#include "ui/PillLook.h"
#include "ui/SliderSetup.h"

namespace
{
// Serves both as the default formatValue and as the fallback in paint.
juce::String decimalText (double value) { return juce::String (value); }
} // namespace

Spinner::Spinner()
{
    SliderSetup::makeRotaryWithoutTextBox (*this);
    HostKeys::leaveKeysToHost (*this);
    formatValue = decimalText;
}

Spinner::~Spinner() = default;

void Spinner::mouseEnter (const juce::MouseEvent& e)
{
    isHovered = true;
    juce::Slider::mouseEnter (e);
}

void Spinner::mouseExit (const juce::MouseEvent& e)
{
    isHovered = false;
    juce::Slider::mouseExit (e);
}

void Spinner::paint (juce::Graphics& g)
{
    const auto n = SliderSetup::normalisedValue (*this);

    // An owner that emptied the function still gets a readable pill.
    PillLook::paint (g, *this, formatValue ? formatValue (n) : decimalText (n), isHovered);
}
