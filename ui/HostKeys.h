#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keys belong to the host: many hosts use Return and Space for their
// transport, and the user expects them to go there after a click in the
// window. A part of the window that neither asks for the keyboard nor takes
// it on a click leaves them with the host.
namespace HostKeys
{
inline void leaveKeysToHost (juce::Component& component)
{
    component.setWantsKeyboardFocus (false);
    component.setMouseClickGrabsKeyboardFocus (false);
}
} // namespace HostKeys
