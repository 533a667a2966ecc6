/*
 * Puts a plain component on the desktop and turns each move or click into mouse events fed to its
 * peer. The peer dispatches each event to whichever component lies under the point.
 */
#include "tests/support/DesktopWindow.h"

namespace TestSupport
{
DesktopWindow::DesktopWindow (int width, int height)
{
    window.setBounds (0, 0, width, height);
    window.addToDesktop (0);
    window.setVisible (true);
}

DesktopWindow::~DesktopWindow()
{
    window.removeFromDesktop();
}

void DesktopWindow::moveTo (juce::Point<float> position, const juce::Component* component)
{
    send (position, component, {});
}

void DesktopWindow::click (juce::Point<float> position, const juce::Component* component)
{
    // A click is a move, then a press, then a release at one point, so the component under the
    // pointer sees it arrive before the button goes down.
    send (position, component, {});
    send (position, component, juce::ModifierKeys::leftButtonModifier);
    send (position, component, {});
}

void DesktopWindow::send (juce::Point<float> position, const juce::Component* component, juce::ModifierKeys buttons)
{
    // Each event a little later than the last, so no two look like one.
    time += 100;
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                        component == nullptr ? position : window.getLocalPoint (component, position),
                                        buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        time);
}
} // namespace TestSupport
