#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A two-state switch drawn as a ring around a dot, both stronger while on.
class RoundToggleButton : public juce::ToggleButton
{
public:
    RoundToggleButton();
    ~RoundToggleButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    bool isHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundToggleButton)
};
