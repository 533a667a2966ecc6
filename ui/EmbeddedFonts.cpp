/*
 * Turns the Open Sans data compiled into BinaryData into typefaces and sized fonts; the font
 * makers build on the typeface makers through makeFont.
 */
#include "ui/EmbeddedFonts.h"

#include <BinaryData.h>

namespace EmbeddedFonts
{
namespace
{
    juce::Font makeFont (juce::Typeface::Ptr typeface, float height)
    {
        // The typeface is wrapped first and then sized, so makeLight (24.0f) gives the light face
        // at a height of 24.
        juce::Font font (typeface);
        font.setHeight (height);
        return font;
    }
} // namespace

juce::Typeface::Ptr makeRegularTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (BinaryData::OpenSansRegular_ttf, (size_t) BinaryData::OpenSansRegular_ttfSize);
}

juce::Typeface::Ptr makeLightTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (BinaryData::OpenSansLight_ttf, (size_t) BinaryData::OpenSansLight_ttfSize);
}

juce::Font makeRegular (float height) { return makeFont (makeRegularTypeface(), height); }

juce::Font makeLight (float height) { return makeFont (makeLightTypeface(), height); }
} // namespace EmbeddedFonts
