#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TestSupport
{
// A window on the (virtual) desktop that receives mouse input through its
// peer, as the system would send it, so that presses reach whichever
// component lies under them.
class DesktopWindow
{
public:
    DesktopWindow (int width, int height);
    ~DesktopWindow();

    juce::Component& content() { return window; }

    // Positions in the coordinates of `component` (the window itself when
    // null, or a component inside it), mapped through any transform between.
    void moveTo (juce::Point<float> position, const juce::Component* component = nullptr);
    void click (juce::Point<float> position, const juce::Component* component = nullptr);

private:
    void send (juce::Point<float> position, const juce::Component* component, juce::ModifierKeys buttons);

    juce::Component window;
    juce::int64 time = 0;
};
} // namespace TestSupport
