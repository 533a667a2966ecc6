#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's face: gradient, grain and maze pattern, the panels, every
// caption, the maker's logo and the product title. The same image every time.
namespace BackgroundArt
{
juce::Image render();
}
