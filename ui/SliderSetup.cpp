/*
 * Slider helpers shared by the knob and the spinner.
 */
#include "ui/SliderSetup.h"

namespace SliderSetup
{
void makeRotaryWithoutTextBox (juce::Slider& slider)
{
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 70, 25);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setRange (0.0, 1.0, 0.0);
}

double normalisedValue (const juce::Slider& slider)
{
    const double minimum = slider.getMinimum();
    // The value is measured from the minimum and divided by the span: 0.25 in a 0 to 1 range gives
    // 0.25, and 5 in a 0 to 10 range gives 0.5.
    return (slider.getValue() - minimum) / (slider.getMaximum() - minimum);
}
} // namespace SliderSetup
