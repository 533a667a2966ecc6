#pragma once

#include "ui/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A light rounded panel with an optional outline: the look of the text dialog.
class RoundedPanel : public juce::Component
{
public:
    ~RoundedPanel() override;

    void paint (juce::Graphics& g) override;

    juce::Colour borderColour = ColourMenuText;
    double borderThickness = 2.0; // 0 means no outline
    double cornerRadius = 10.0;

protected:
    RoundedPanel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPanel)
};
