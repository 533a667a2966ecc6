/*
 * Checks the embedded background image and fonts: the PNG header, the decoded size, the fonts'
 * names and styles, and the image's content. Content checks count pixels that pass a brightness
 * test inside rectangles laid out like the editor's controls. captionedControls gives each control
 * and the band its caption must occupy. inkIn reports the leftmost and rightmost inked columns in
 * a band, and their midpoint must sit on the control's centre.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <limits>
#include <vector>

namespace
{
juce::Image decodeBackground()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);
}

// Reads four bytes as a big-endian number, the byte order of the PNG header's width and height.
int readBigEndian32 (const unsigned char* bytes)
{
    return (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}
} // namespace

TEST (BackgroundImage, IsAnEightBitRgbPngOfTheEditorsSize)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (BinaryData::background_png);
    // 33 bytes cover the 8-byte signature and the whole header chunk, so the reads below stay
    // inside the data.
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

namespace
{
// Caption and logo ink stands out from the light panels and the teal.
bool isCaptionInk (juce::Colour c) { return c.getBrightness() < 0.8f; }
// Heading ink is bright and almost unsaturated.
bool isHeadingInk (juce::Colour c) { return c.getBrightness() > 0.85f && c.getSaturation() < 0.1f; }

struct Extent
{
    // Starts empty, with left above any column and right at -1, so the first hit sets both.
    // centre() adds 1 because right is inclusive, e.g. ink in columns 10 to 19 centres at 15.0.
    int left = std::numeric_limits<int>::max(), right = -1, count = 0;
    float centre() const { return (float) (left + right + 1) / 2.0f; }
};

template <typename Predicate>
Extent inkIn (const juce::Image& image, juce::Rectangle<int> area, Predicate isInk)
{
    Extent extent;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isInk (image.getPixelAt (x, y)))
            {
                extent.left = juce::jmin (extent.left, x);
                extent.right = juce::jmax (extent.right, x);
                ++extent.count;
            }
    return extent;
}

struct Captioned
{
    const char* name;
    juce::Rectangle<int> control;
    juce::Rectangle<int> captionBand;
};

// The editor's controls, each with the band where its caption must stand.
std::vector<Captioned> captionedControls()
{
    const char* knobNames[] = { "DRY", "WET", "DECAY", "DIFFUSE", "EARLY SIZE", "LATE SIZE", "LOW CUT", "HIGH CUT", "MODULATE", "MOD RATE", "LOWS", "HIGHS" };
    std::vector<Captioned> controls;
    for (int i = 0; i < 12; ++i)
    {
        // Knobs run in six columns 135 pixels apart, with even indices on the upper row and odd on
        // the lower; e.g. index 5 is column 2, lower row, at (414, 545). Each caption band starts
        // a pixel below its knob and reaches 20 pixels past each side.
        const juce::Rectangle<int> knob (144 + 135 * (i / 2), i % 2 == 0 ? 393 : 545, 95, 85);
        controls.push_back ({ knobNames[i], knob, { knob.getX() - 20, knob.getBottom() + 1, knob.getWidth() + 40, 30 } });
    }

    const Captioned above[] = {
        { "STAGES", { 62, 240, 135, 45 }, {} },
        { "SHIMMER", { 255, 240, 135, 45 }, {} },
        { "STEREO", { 672, 240, 135, 45 }, {} },
        { "SATURATE", { 865, 240, 135, 45 }, {} },
    };
    for (auto c : above)
    {
        // These captions stand above their controls: the band is 31 high and ends a pixel above
        // the control.
        c.captionBand = { c.control.getX() - 20, c.control.getY() - 32, c.control.getWidth() + 40, 31 };
        controls.push_back (c);
    }

    const juce::Rectangle<int> freeze (486, 220, 90, 90);
    // The freeze caption gets a wider, taller band, also ending a pixel above the button.
    controls.push_back ({ "FREEZE", freeze, { freeze.getX() - 40, freeze.getY() - 45, freeze.getWidth() + 80, 44 } });
    return controls;
}
} // namespace

TEST (BackgroundImage, EachCaptionIsCentredOnItsControl)
{
    const auto image = decodeBackground();
    for (const auto& c : captionedControls())
    {
        const auto caption = inkIn (image, c.captionBand, isCaptionInk);
        // More than 20 ink pixels are required, so a missing caption fails here instead of
        // yielding a centre from an empty Extent.
        ASSERT_GT (caption.count, 20) << c.name;
        EXPECT_NEAR (caption.centre(), c.control.toFloat().getCentreX(), 1.0f) << c.name;
    }
}

TEST (BackgroundImage, NothingIsDrawnUnderTheControls)
{
    const auto image = decodeBackground();
    for (const auto& c : captionedControls())
        EXPECT_EQ (inkIn (image, c.control, isCaptionInk).count, 0) << c.name;
}

TEST (BackgroundImage, LogoStaysInTheAboutBoxArea)
{
    const auto image = decodeBackground();
    // The logo must fill the top-left area and stop at its edges: the bands to its right and below
    // it hold no heading ink.
    EXPECT_GT (inkIn (image, { 0, 0, 320, 101 }, isHeadingInk).count, 300);
    EXPECT_EQ (inkIn (image, { 320, 0, 280, 130 }, isHeadingInk).count, 0);
    EXPECT_EQ (inkIn (image, { 0, 101, 320, 30 }, isHeadingInk).count, 0);

    // The product title, top right.
    EXPECT_GT (inkIn (image, { 700, 0, 362, 110 }, isHeadingInk).count, 300);
}
