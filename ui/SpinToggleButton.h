#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// A two-state switch drawn as the spinner's pill with the state's word in it.
class SpinToggleButton : public juce::ToggleButton
{
public:
    SpinToggleButton();
    ~SpinToggleButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    // Index 0 is shown while off, index 1 while on; drawn as they stand.
    std::array<juce::String, 2> stateTexts{ "Off", "On" };

private:
    bool isHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpinToggleButton)
};
