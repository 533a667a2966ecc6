#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rounded pill with a centred text that Spinner and SpinToggleButton share.
namespace PillLook
{
// Paints the pill over the whole of control, in the colours that control
// finds for spinnerBackgroundColourId and spinnerTextColourId, brightened
// while hovered.
void paint (juce::Graphics& g, const juce::Component& control, const juce::String& text, bool hovered);
} // namespace PillLook
