/*
 * Builds a synthetic mouse event for tests that call component handlers directly instead of going
 * through a window.
 */
#include "tests/support/MouseEvents.h"

namespace TestSupport
{
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both the event component and the originator, the mouse-down position equals
    // the position, and the event is one click with no drag.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             1,
             false };
}
} // namespace TestSupport
