#pragma once

#include <juce_graphics/juce_graphics.h>

// Typefaces and fonts made from the embedded Open Sans data. Nothing is cached:
// every call parses the font bytes anew.
namespace EmbeddedFonts
{
juce::Typeface::Ptr makeRegularTypeface();
juce::Typeface::Ptr makeLightTypeface();

juce::Font makeRegular (float height);
juce::Font makeLight (float height);
} // namespace EmbeddedFonts
