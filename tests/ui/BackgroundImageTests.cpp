#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::Image decodeBackground()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);
}

int readBigEndian32 (const unsigned char* bytes)
{
    return (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}
} // namespace

TEST (BackgroundImage, IsAnEightBitRgbPngOfTheEditorsSize)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (BinaryData::background_png);
    ASSERT_GT (BinaryData::background_pngSize, 33);
    EXPECT_EQ (std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
    EXPECT_EQ (readBigEndian32 (bytes + 16), 1062);
    EXPECT_EQ (readBigEndian32 (bytes + 20), 898);
    EXPECT_EQ (bytes[24], 8); // bit depth
    EXPECT_EQ (bytes[25], 2); // colour type: RGB without alpha
    EXPECT_EQ (bytes[28], 0); // not interlaced
}

TEST (BackgroundImage, DecodesToAnOpaqueImage)
{
    const auto image = decodeBackground();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1062);
    EXPECT_EQ (image.getHeight(), 898);
    EXPECT_FALSE (image.hasAlphaChannel());
}

TEST (EmbeddedFonts, AreOpenSansLightAndRegular)
{
    const auto light = juce::Typeface::createSystemTypefaceFor (BinaryData::OpenSansLight_ttf, (size_t) BinaryData::OpenSansLight_ttfSize);
    const auto regular = juce::Typeface::createSystemTypefaceFor (BinaryData::OpenSansRegular_ttf, (size_t) BinaryData::OpenSansRegular_ttfSize);
    EXPECT_EQ (light->getName(), "Open Sans");
    EXPECT_EQ (light->getStyle(), "Light");
    EXPECT_EQ (regular->getName(), "Open Sans");
    EXPECT_EQ (regular->getStyle(), "Regular");
}
