#include "ui/Spinner.h"

#include "ui/PillLook.h"
#include "ui/SliderSetup.h"

Spinner::Spinner()
{
    SliderSetup::makeRotaryWithoutTextBox (*this);
    formatValue = [] (double value) { return juce::String (value); };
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
    PillLook::paint (g, *this, formatValue (SliderSetup::normalisedValue (*this)), isHovered);
}
