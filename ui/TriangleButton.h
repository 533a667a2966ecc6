#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A filled arrow filling the button, its apex at the middle of the left or
// right edge.
class TriangleButton : public juce::Button
{
public:
    TriangleButton();
    ~TriangleButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    // Set once by the owner before the button is shown.
    bool pointsLeft = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriangleButton)
};
