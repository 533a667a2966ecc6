#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The parameter knob: a 270-degree track arc, a value arc, a ring and a
// pointer, all drawn in paint. It draws no caption; the background carries it.
class RotaryKnobBw : public juce::Slider
{
public:
    RotaryKnobBw();
    ~RotaryKnobBw() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    bool isHovered = false;
    double lineThickness = 2.5;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnobBw)
};
