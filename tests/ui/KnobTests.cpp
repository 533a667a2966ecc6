/*
 * Renders the knob at chosen values and checks colours at computed pixels: the track and value
 * arcs on a circle about (47.5, 47.5), the ring and the pointer. The fixture's control is sized
 * like the editor's knob, and at sets a value without notification and returns a fresh render, so
 * one test can sample several values in turn. onArc turns a fraction of a turn from 12 o'clock
 * into the pixel on the arcs' centre line. Further tests cover hover colours, independence from
 * height, the slider's setup and where the drawing's edges fall.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/RotaryKnobBw.h"

namespace
{
// The plain, unhovered colours of the track arc, the value arc and the ring with its pointer.
const juce::Colour track{ 0xFFD5DEE0 };
const juce::Colour value{ 0xFF5D868F };
const juce::Colour ring{ 0xFF263238 };

// The editor's knob: 95 x 85, centre (47.5, 47.5), arc radius 44.75,
// ring radius 36, stroke 2.5.
constexpr float centre = 47.5f;
constexpr float arcRadius = 44.75f;

// The pixel on the arcs' centre line at an angle clockwise from 12 o'clock.
juce::Point<int> onArc (float turns)
{
    const auto angle = turns * juce::MathConstants<float>::twoPi;
    // Screen y grows downward, so subtracting the cosine puts turn 0 at the top and positive turns
    // to the right. Turn 0 gives (47, 2) and turn 0.25 gives (92, 47) after truncation.
    return juce::Point<float> (centre + arcRadius * std::sin (angle), centre - arcRadius * std::cos (angle)).toInt();
}

struct Knob : public Themed<RotaryKnobBw>
{
    Knob() { control.setSize (95, 85); }

    juce::Image at (double v)
    {
        control.setValue (v, juce::dontSendNotification);
        return UiTest::render (control);
    }
};

// Arc ends lie at -135 and +135 degrees (3/8 of a turn either way).
constexpr float justInsideEnd = 0.35f;
constexpr float justOutsideEnd = 0.40f;
} // namespace

TEST_F (Knob, AtMinimumTheWholeSweepIsTrack)
{
    const auto image = at (0.0);
    for (float turns : { -justInsideEnd, -0.25f, 0.0f, 0.25f, justInsideEnd })
        EXPECT_TRUE (UiTest::colourIs (image, onArc (turns).x, onArc (turns).y, track)) << turns;

    for (float turns : { -justOutsideEnd, justOutsideEnd })
        EXPECT_TRUE (UiTest::isTransparent (image, onArc (turns).x, onArc (turns).y)) << turns;
}

TEST_F (Knob, AtMaximumTheWholeSweepIsValue)
{
    const auto image = at (1.0);
    for (float turns : { -justInsideEnd, -0.25f, 0.0f, 0.25f, justInsideEnd })
        EXPECT_TRUE (UiTest::colourIs (image, onArc (turns).x, onArc (turns).y, value)) << turns;

    for (float turns : { -justOutsideEnd, justOutsideEnd })
        EXPECT_TRUE (UiTest::isTransparent (image, onArc (turns).x, onArc (turns).y)) << turns;
}

TEST_F (Knob, AtHalfTheArcsMeetAtTheTop)
{
    const auto image = at (0.5);
    // The samples stop 0.02 turns either side of the top, where the two arcs meet.
    for (float turns : { -justInsideEnd, -0.25f, -0.02f })
        EXPECT_TRUE (UiTest::colourIs (image, onArc (turns).x, onArc (turns).y, value)) << turns;
    for (float turns : { 0.02f, 0.25f, justInsideEnd })
        EXPECT_TRUE (UiTest::colourIs (image, onArc (turns).x, onArc (turns).y, track)) << turns;
}

TEST_F (Knob, RingIsTheEllipseAroundTheCentre)
{
    // Ellipse (11.5, 11.5, 72, 72) stroked 2.5 wide: from 34.75 to 37.25 out.
    const auto image = at (0.5);
    // Each sample's row or column lies wholly within the stroke. Row 11 spans 11 to 12, inside
    // 10.25 to 12.75.
    EXPECT_TRUE (UiTest::colourIs (image, 47, 11, ring));
    EXPECT_TRUE (UiTest::colourIs (image, 83, 47, ring));
    EXPECT_TRUE (UiTest::colourIs (image, 47, 83, ring));
    EXPECT_TRUE (UiTest::colourIs (image, 11, 47, ring));
    // (47, 8) lies between the ring and the arcs, (86, 47) lies past the ring, and (47, 47) is the
    // centre.
    EXPECT_TRUE (UiTest::isTransparent (image, 47, 8));
    EXPECT_TRUE (UiTest::isTransparent (image, 86, 47));
    EXPECT_TRUE (UiTest::isTransparent (image, 47, 47));
}

TEST_F (Knob, PointerStandsStraightUpAtHalf)
{
    // From 10.275 to 21.5 in y, 2.5 wide about x = 47.5.
    const auto image = at (0.5);
    for (int y : { 14, 17, 20 })
    {
        // Column 47 lies inside the bar, which runs from 46.25 to 48.75, while columns 44 and 51
        // lie outside it.
        EXPECT_TRUE (UiTest::colourIs (image, 47, y, ring)) << y;
        EXPECT_TRUE (UiTest::isTransparent (image, 44, y)) << y;
        EXPECT_TRUE (UiTest::isTransparent (image, 51, y)) << y;
    }
    EXPECT_TRUE (UiTest::isTransparent (image, 47, 23));
}

TEST_F (Knob, PointerFollowsTheValue)
{
    // theta = pi x (89/60 n - 29/120) turns the 9 o'clock bar clockwise; a
    // point 30 pixels out along it must be ring-coloured.
    for (double n : { 0.0, 0.25, 0.75, 1.0 })
    {
        // At n = 0.5 theta is pi / 2, pointing straight up. At n = 0 it is -43.5 degrees and at n
        // = 1 it is 223.5 degrees, a sweep of 267 degrees.
        const auto theta = juce::MathConstants<double>::pi * (89.0 / 60.0 * n - 29.0 / 120.0);
        // theta 0 gives (17.5, 47.5), the 9 o'clock point, and flooring picks the pixel that
        // contains the point.
        const auto x = (int) std::floor (centre - 30.0 * std::cos (theta));
        const auto y = (int) std::floor (centre - 30.0 * std::sin (theta));
        EXPECT_TRUE (UiTest::colourIs (at (n), x, y, ring)) << "value " << n;
    }

    // At value 0 the pointer has left the top, so a pixel the half-value pointer covers is empty.
    EXPECT_TRUE (UiTest::isTransparent (at (0.0), 47, 17));
}

TEST_F (Knob, HoverBrightensEveryPart)
{
    UiTest::setHovered (control, true);
    const auto image = at (0.5);
    // The samples fall on the right-hand track, the left-hand value arc, the ring and the pointer,
    // each expected in its hovered colour.
    EXPECT_TRUE (UiTest::colourIs (image, onArc (0.25f).x, onArc (0.25f).y, juce::Colour (0xFFD8E1E2)));
    EXPECT_TRUE (UiTest::colourIs (image, onArc (-0.25f).x, onArc (-0.25f).y, juce::Colour (0xFF789AA1)));
    EXPECT_TRUE (UiTest::colourIs (image, 83, 47, juce::Colour (0xFF4A5459)));
    EXPECT_TRUE (UiTest::colourIs (image, 47, 17, juce::Colour (0xFF4A5459)));

    UiTest::setHovered (control, false);
    // Hovering off brings back the plain ring colour.
    EXPECT_TRUE (UiTest::colourIs (at (0.5), 83, 47, ring));
}

TEST_F (Knob, DrawingDoesNotDependOnHeight)
{
    const auto reference = at (0.3);
    for (int height : { 60, 85, 120 })
    {
        control.setSize (95, height);
        const auto image = at (0.3);
        // Only rows that both images have are compared: a 60-row render against the reference's
        // first 60 rows, and taller renders over all 85 rows.
        for (int y = 0; y < juce::jmin (height, 85); ++y)
            for (int x = 0; x < 95; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), reference.getPixelAt (x, y)) << "height " << height << " at (" << x << ", " << y << ")";
    }
}

TEST_F (Knob, IsARotaryVerticalDragSliderOverZeroToOne)
{
    EXPECT_EQ (control.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (control.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (control.getMinimum(), 0.0);
    EXPECT_EQ (control.getMaximum(), 1.0);
    // An interval of 0 means the value is continuous rather than stepped.
    EXPECT_EQ (control.getInterval(), 0.0);
}

TEST_F (Knob, DrawingSpansFromOneAndAHalfToEightyFourPointSevenFive)
{
    // Arcs' outer edge at y = 1.5 (radius 44.75 + 1.25 from 47.5), the ring's
    // lower edge at y = 84.75 (47.5 + 36 + 1.25): both rows are part-covered.
    const auto image = at (0.0);
    EXPECT_TRUE (UiTest::isTransparent (image, 47, 0));
    // Row 1 is half covered, with the edge at 1.5, so its alpha is about 0x80. Row 84 is three
    // quarters covered, with the edge at 84.75, so its alpha is about 0xBF, which is 0.75 of 255.
    EXPECT_NEAR (image.getPixelAt (47, 1).getAlpha(), 0x80, 0x20);
    EXPECT_EQ (image.getPixelAt (47, 2).getAlpha(), 0xFF);
    EXPECT_NEAR (image.getPixelAt (47, 84).getAlpha(), 0xBF, 0x20);
}
