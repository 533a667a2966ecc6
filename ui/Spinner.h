#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// A value shown as text in a rounded pill, changed by dragging up and down.
class Spinner : public juce::Slider
{
public:
    Spinner();
    ~Spinner() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Turns the normalised value (0 to 1) into the shown text. Owners may
    // replace it; left empty, the spinner shows the default decimal text.
    std::function<juce::String (double)> formatValue;

private:
    bool isHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Spinner)
};
