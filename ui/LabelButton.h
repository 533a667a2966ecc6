#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text-only link: its text, brighter and with a pointing hand while the
// mouse is over it.
class LabelButton : public juce::Button
{
public:
    LabelButton();
    ~LabelButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    bool isHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelButton)
};
