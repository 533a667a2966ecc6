#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours, shared by the look-and-feel, the controls, the dialogs
// and the editor. ARGB, alpha in the top byte.
const juce::Colour ColourAlmostWhite{ 0xFFFCFCFC };
const juce::Colour ColourText{ 0xE6FFFFFF };
const juce::Colour ColourPrimary{ 0xFF5D868F };
const juce::Colour ColourTrack{ 0xFFD5DEE0 };
const juce::Colour ColourDark{ 0xFF263238 };
const juce::Colour ColourTitle{ 0xFF41727E };
const juce::Colour ColourMenuBackground{ 0xFFF0F0F0 };
const juce::Colour ColourMenuText{ 0xFF282828 };
const juce::Colour ColourMenuHighlight{ 0xFFBEBEBE };
