#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TestSupport
{
// A mouse event with no button held at `position` on `component`, as the framework
// would make it, for handing straight to a component or its mouse listeners.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position);
} // namespace TestSupport
