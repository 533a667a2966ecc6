#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel: maps the framework's colour ids and our own onto
// the palette, makes Open Sans the default sans-serif face and draws text
// buttons as plain rounded fills. Set on the editor only, never as the
// framework's default.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel();
    ~CustomLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool highlighted,
                               bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
