#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the knob and the spinner share as sliders.
namespace SliderSetup
{
// No text box, rotary vertical drag, range 0 to 1 without a step.
void makeRotaryWithoutTextBox (juce::Slider& slider);

// The slider's value as a fraction of its range, in double precision.
double normalisedValue (const juce::Slider& slider);
} // namespace SliderSetup
