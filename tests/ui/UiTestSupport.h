#pragma once

#include "tests/support/DesktopWindow.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// Rendering, colour comparison and mouse helpers for the look-and-feel tests.
namespace UiTest
{
// The component and its children painted into a transparent image of its size.
juce::Image render (juce::Component& component);

// Every pixel with a non-zero alpha.
int countInk (const juce::Image& image);

// True when each of a, r, g, b differs by at most tolerance.
bool near (juce::Colour actual, juce::Colour expected, int tolerance);

::testing::AssertionResult colourIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 0);
::testing::AssertionResult isTransparent (const juce::Image& image, int x, int y);

// A mouse event at position on component, as the framework would make it.
using TestSupport::mouseEventAt;

// Delivers mouseEnter or mouseExit straight to the component.
void setHovered (juce::Component& component, bool hovered);

using TestSupport::DesktopWindow;
} // namespace UiTest
