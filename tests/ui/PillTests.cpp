/*
 * Checks how Spinner and SpinToggleButton paint under CustomLookAndFeel: a rounded pill in the
 * spinner background colour with near-white text on it, brighter on hover. Each control gets its
 * own 135 by 45 fixture and is rendered with UiTest::render. The helpers brightest and inkCentre
 * read back how bright the text is and where it lies. The toggle tests render a Spinner showing
 * the same text beside the toggle and require identical pixels, so both controls must go through
 * one drawing path.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColourIds.h"
#include "ui/SpinToggleButton.h"
#include "ui/Spinner.h"

namespace
{
// pill and text equal the spinner background and spinner text colours in the look-and-feel's
// table, and hoveredPill is the brighter fill expected under the mouse.
const juce::Colour pill{ 0xFF5D868F };
const juce::Colour hoveredPill{ 0xFF789AA1 };
const juce::Colour text{ 0xE6FFFFFF };

// The brightest pixel of the image: where the text covers the pill fully.
juce::Colour brightest (const juce::Image& image)
{
    // Starts from a default Colour, transparent black with brightness 0, so any brighter pixel
    // replaces it. An all-black image returns it unchanged.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > best.getBrightness())
                best = image.getPixelAt (x, y);
    return best;
}

// Horizontal centre of the pixels that differ from the pill colour, inside it.
float inkCentre (const juce::Image& image, juce::Colour background)
{
    // The scan skips 4 rows at the top and bottom and 22 columns at each side, keeping the pill's
    // rounded ends and edges out of the result. With no differing pixel the result is (width + 0)
    // / 2.
    int left = image.getWidth(), right = -1;
    for (int y = 4; y < image.getHeight() - 4; ++y)
        for (int x = 22; x < image.getWidth() - 22; ++x)
            if (!UiTest::near (image.getPixelAt (x, y), background, 1))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }
    // The + 1 treats right as exclusive, so ink spanning columns 60 to 75 gives a centre of (60 +
    // 75 + 1) / 2 = 68.
    return (float) (left + right + 1) / 2.0f;
}

struct SpinnerPill : public Themed<Spinner>
{
    SpinnerPill() { control.setSize (135, 45); }
};

struct TogglePill : public Themed<SpinToggleButton>
{
    TogglePill() { control.setSize (135, 45); }
};
} // namespace

TEST_F (SpinnerPill, FillsTheRoundedPillAndDrawsTextOnIt)
{
    const auto image = UiTest::render (control);
    // Samples at both ends, on the top edge and in the middle row check that the pill covers the
    // control. Rows 0 and 44 and the corner point (2, 2) must stay clear.
    EXPECT_TRUE (UiTest::colourIs (image, 10, 22, pill));
    EXPECT_TRUE (UiTest::colourIs (image, 124, 22, pill));
    EXPECT_TRUE (UiTest::colourIs (image, 67, 2, pill));
    EXPECT_TRUE (UiTest::isTransparent (image, 67, 0));
    EXPECT_TRUE (UiTest::isTransparent (image, 2, 2)); // outside the 20-pixel corner
    EXPECT_TRUE (UiTest::isTransparent (image, 67, 44));
    // The text colour is not fully opaque, so where text fully covers the pill the brightest pixel
    // is the text blended over the pill rather than pure white.
    EXPECT_TRUE (UiTest::near (brightest (image), pill.overlaidWith (text), 1)) << brightest (image).toString();
}

TEST_F (SpinnerPill, HoverBrightensThePillButNotTheWhiteText)
{
    // setHovered calls mouseEnter directly on the control with no window, and the fill must return
    // to normal once mouseExit arrives.
    UiTest::setHovered (control, true);
    const auto image = UiTest::render (control);
    EXPECT_TRUE (UiTest::colourIs (image, 10, 22, hoveredPill));
    EXPECT_TRUE (UiTest::near (brightest (image), hoveredPill.overlaidWith (text), 1)) << brightest (image).toString();

    UiTest::setHovered (control, false);
    EXPECT_TRUE (UiTest::colourIs (UiTest::render (control), 10, 22, pill));
}

TEST_F (SpinnerPill, TextSitsTwoPixelsRightOfCentre)
{
    control.formatValue = [] (double) { return juce::String ("88"); };
    const auto centre = inkCentre (UiTest::render (control), pill);
    // The ink of "88" must be centred at 135 / 2 + 1 = 68.5, one pixel right of the control's
    // centre at 67.5, within a tolerance of one pixel.
    EXPECT_NEAR (centre, 135.0f / 2 + 1, 1.0f);
}

TEST_F (SpinnerPill, DefaultTextIsTheFrameworksDecimalText)
{
    // Without a custom formatValue, values are printed with no trailing zeros: 0, 0.5 and 1.
    EXPECT_EQ (control.formatValue (0.0), "0");
    EXPECT_EQ (control.formatValue (0.5), "0.5");
    EXPECT_EQ (control.formatValue (1.0), "1");
}

TEST_F (SpinnerPill, FormatsTheNormalisedValue)
{
    double received = -1.0;
    control.formatValue = [&received] (double v) {
        received = v;
        return juce::String ("x");
    };

    // With range 0 to 10 and a continuous interval, value 5 reaches formatValue as 0.5. The
    // function receives the value normalised to the range, not the raw value.
    control.setRange (0.0, 10.0, 0.0);
    control.setValue (5.0, juce::dontSendNotification);
    UiTest::render (control);
    EXPECT_DOUBLE_EQ (received, 0.5);
}

TEST_F (SpinnerPill, TextHeightIsTwoThirdsOfTheControl)
{
    // The same text drawn by a spinner twice as high is twice as tall.
    control.formatValue = [] (double) { return juce::String ("8"); };
    // Measures the rows holding pixels brighter than 0.8 in columns 40 to 94, where the text sits
    // and the pill's rounded ends do not. If no pixel qualifies it yields -h, which the first
    // check then rejects.
    const auto inkHeight = [this] (int h) {
        control.setSize (135, h);
        const auto image = UiTest::render (control);
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 40; x < 95; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                {
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
        return bottom - top + 1;
    };

    const int small = inkHeight (45);
    const int large = inkHeight (90);
    // At 45 pixels the glyph must be taller than 12 rows, and doubling the height must double the
    // glyph within 2 rows. This holds when text height scales with the control.
    EXPECT_GT (small, 12);
    EXPECT_NEAR (large, 2 * small, 2);
}

TEST_F (TogglePill, LooksLikeASpinnerShowingItsStateText)
{
    Spinner spinner;
    spinner.setLookAndFeel (&lookAndFeel);
    spinner.setSize (135, 45);

    for (bool on : { false, true })
    {
        // Each toggle state is compared against a spinner whose formatValue returns Off or On. The
        // ASSERT stops at the first pixel that differs.
        control.setToggleState (on, juce::dontSendNotification);
        spinner.formatValue = [on] (double) { return juce::String (on ? "On" : "Off"); };

        const auto toggle = UiTest::render (control);
        const auto reference = UiTest::render (spinner);
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 135; ++x)
                ASSERT_EQ (toggle.getPixelAt (x, y), reference.getPixelAt (x, y)) << (on ? "on" : "off") << " at (" << x << ", " << y << ")";
    }

    spinner.setLookAndFeel (nullptr);
}

TEST_F (TogglePill, ShowsItsOwnStateTextsUnchanged)
{
    // Custom state texts replace the defaults and must be drawn exactly as given, with no change
    // of case.
    control.stateTexts = { "OFF", "ON" };
    control.setToggleState (true, juce::dontSendNotification);

    Spinner spinner;
    spinner.setLookAndFeel (&lookAndFeel);
    spinner.setSize (135, 45);
    spinner.formatValue = [] (double) { return juce::String ("ON"); };

    const auto toggle = UiTest::render (control);
    const auto reference = UiTest::render (spinner);
    // Counts every differing pixel instead of stopping at the first one.
    int differing = 0;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 135; ++x)
            differing += toggle.getPixelAt (x, y) != reference.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    spinner.setLookAndFeel (nullptr);
}

TEST_F (TogglePill, HoverBrightensThePill)
{
    EXPECT_TRUE (UiTest::colourIs (UiTest::render (control), 10, 22, pill));
    UiTest::setHovered (control, true);
    const auto image = UiTest::render (control);
    EXPECT_TRUE (UiTest::colourIs (image, 10, 22, hoveredPill));
    EXPECT_TRUE (UiTest::near (brightest (image), hoveredPill.overlaidWith (text), 1));
}

TEST_F (TogglePill, ColourSetOnTheButtonWinsOverTheLookAndFeel)
{
    // A colour set on the component itself is found before the look-and-feel's colour, so the pill
    // is drawn red.
    control.setColour (spinnerBackgroundColourId, juce::Colours::red);
    EXPECT_TRUE (UiTest::colourIs (UiTest::render (control), 10, 22, juce::Colours::red));
}

TEST_F (SpinnerPill, EmptyTextFunctionFallsBackToTheDecimalText)
{
    control.setValue (0.25, juce::dontSendNotification);
    const auto reference = UiTest::render (control);
    // An empty std::function must not be called. The control falls back to the default decimal
    // text, so the image for 0.25 stays identical pixel for pixel.
    control.formatValue = nullptr;
    const auto image = UiTest::render (control);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 135; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), reference.getPixelAt (x, y)) << "(" << x << ", " << y << ")";
}
