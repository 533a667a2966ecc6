/*
 * Tests three custom buttons by rendering them and sampling pixels. For the round toggle it checks
 * the ring and dot colours per state and hover, its geometry at two sizes, and a click through a
 * desktop window. It then checks the triangle's fill and apex placement, and the text link's ink,
 * hover alpha, cursor and empty text.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColourIds.h"
#include "ui/LabelButton.h"
#include "ui/RoundToggleButton.h"
#include "ui/TriangleButton.h"

namespace
{
// Translucent fills come back through premultiplied pixels: allow rounding.
constexpr int premultipliedTolerance = 3;

struct RoundToggle : public Themed<RoundToggleButton>
{
    RoundToggle() { control.setSize (90, 90); }
};

struct ToggleLook
{
    bool on;
    bool hovered;
    juce::uint32 ring;
    juce::uint32 dot;
};
} // namespace

TEST_F (RoundToggle, RingAndDotColoursFollowStateAndHover)
{
    // Each row gives toggle state, hover, and the ring and dot colours in ARGB. Hover changes the
    // colour but keeps alpha; turning on raises both alphas.
    const ToggleLook looks[] = {
        { false, false, 0x805D868F, 0x4C5D868F },
        { true, false, 0xE65D868F, 0x995D868F },
        { false, true, 0x804D6F77, 0x4C4D6F77 },
        { true, true, 0xE64D6F77, 0x994D6F77 },
    };

    for (const auto& look : looks)
    {
        control.setToggleState (look.on, juce::dontSendNotification);
        // Hover is set before each render because the colours depend on it as well as on the
        // toggle state.
        UiTest::setHovered (control, look.hovered);
        const auto image = UiTest::render (control);
        const auto label = juce::String (look.on ? "on" : "off") + (look.hovered ? ", hovered" : "");

        // Ring: ellipse (4, 4, 82, 82), 6 wide, so 38 to 44 from the centre (45, 45).
        EXPECT_TRUE (UiTest::colourIs (image, 45, 4, juce::Colour (look.ring), premultipliedTolerance)) << label;
        EXPECT_TRUE (UiTest::colourIs (image, 4, 45, juce::Colour (look.ring), premultipliedTolerance)) << label;
        // Dot: ellipse (13, 13, 64, 64).
        EXPECT_TRUE (UiTest::colourIs (image, 45, 45, juce::Colour (look.dot), premultipliedTolerance)) << label;
        EXPECT_TRUE (UiTest::colourIs (image, 45, 15, juce::Colour (look.dot), premultipliedTolerance)) << label;
    }
}

TEST_F (RoundToggle, RingAndDotRectangles)
{
    const auto image = UiTest::render (control);
    // Going down column 45: transparent, the ring from y 1 to 7, a gap, then the dot from y 13; y
    // 77 lies just below the dot.
    EXPECT_TRUE (UiTest::isTransparent (image, 45, 0));    // outside the ring
    EXPECT_GT (image.getPixelAt (45, 1).getAlpha(), 0x70); // ring's outer edge at y = 1
    EXPECT_GT (image.getPixelAt (45, 6).getAlpha(), 0x70); // inner edge at y = 7
    EXPECT_TRUE (UiTest::isTransparent (image, 45, 8));    // gap between ring and dot
    EXPECT_TRUE (UiTest::isTransparent (image, 45, 12));
    EXPECT_TRUE (UiTest::isTransparent (image, 45, 77));
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 0));
}

TEST_F (RoundToggle, WideButtonSizesTheStrokeFromItsWidthAndDrawsAnEllipse)
{
    // Width 150: stroke 10, ring (6, 6, 138, 78).
    control.setSize (150, 90);
    const auto image = UiTest::render (control);
    const juce::Colour ring (0x805D868F);
    // Points on the stroke's top, left end, right end and bottom; (75, 12) and (14, 45) fall just
    // inside it, in the gap.
    for (auto p : { juce::Point<int> (75, 2), juce::Point<int> (75, 9), juce::Point<int> (2, 45), juce::Point<int> (147, 45), juce::Point<int> (75, 87) })
        EXPECT_TRUE (UiTest::colourIs (image, p.x, p.y, ring, premultipliedTolerance)) << p.toString();

    EXPECT_TRUE (UiTest::isTransparent (image, 75, 12));
    EXPECT_TRUE (UiTest::isTransparent (image, 14, 45));
}

TEST_F (RoundToggle, ClickFlipsTheState)
{
    // The toggle sits at (50, 50) in the window, so (95, 95) in window coordinates is its centre.
    UiTest::DesktopWindow window (200, 200);
    window.content().addAndMakeVisible (control);
    control.setTopLeftPosition (50, 50);

    window.click ({ 95.0f, 95.0f });
    EXPECT_TRUE (control.getToggleState());
    window.click ({ 95.0f, 95.0f });
    EXPECT_FALSE (control.getToggleState());

    // The window goes at the end of this scope while the fixture's control lives on, so the
    // control is detached first.
    window.content().removeChildComponent (&control);
}

namespace
{
struct Triangle : public Themed<TriangleButton>
{
    // Paints straight into a transparent image through paintButton, so the highlight flag is
    // passed directly instead of by hovering.
    juce::Image draw (bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, control.getWidth(), control.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        control.paintButton (g, highlighted, false);
        return image;
    }
};
} // namespace

TEST_F (Triangle, FilledInLabelWhiteAtHoverDependentAlpha)
{
    control.setSize (18, 20);
    // Highlighting raises the fill's alpha, sampled at (12, 10), inside the triangle.
    EXPECT_TRUE (UiTest::colourIs (draw (false), 12, 10, juce::Colour (0x80FFFFFF), premultipliedTolerance));
    EXPECT_TRUE (UiTest::colourIs (draw (true), 12, 10, juce::Colour (0xB2FFFFFF), premultipliedTolerance));
}

TEST_F (Triangle, ApexAtTheMiddleOfTheEdgeItPointsTo)
{
    control.setSize (18, 20);

    // Pointing left, the apex touches column 0 between rows 9 and 10 of the 20 rows, and the base
    // runs down the right edge; pointing right mirrors this.
    control.pointsLeft = true;
    auto image = draw (false);
    EXPECT_GT (image.getPixelAt (0, 9).getAlpha(), 8);
    EXPECT_GT (image.getPixelAt (0, 10).getAlpha(), 8);
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 8));
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 11));
    EXPECT_TRUE (UiTest::colourIs (image, 17, 1, juce::Colour (0x80FFFFFF), premultipliedTolerance));
    EXPECT_TRUE (UiTest::colourIs (image, 17, 18, juce::Colour (0x80FFFFFF), premultipliedTolerance));

    control.pointsLeft = false;
    image = draw (false);
    EXPECT_GT (image.getPixelAt (17, 9).getAlpha(), 8);
    EXPECT_GT (image.getPixelAt (17, 10).getAlpha(), 8);
    EXPECT_TRUE (UiTest::isTransparent (image, 17, 8));
    EXPECT_TRUE (UiTest::isTransparent (image, 17, 11));
    EXPECT_TRUE (UiTest::colourIs (image, 0, 1, juce::Colour (0x80FFFFFF), premultipliedTolerance));
}

TEST_F (Triangle, OddHeightPutsTheApexAtTheLowerHalf)
{
    // 21 high: the apex is at y = 10 (21 / 2 rounded down), not 10.5, so the
    // first column's ink is split evenly between rows 9 and 10.
    control.setSize (18, 21);
    control.pointsLeft = true;
    const auto image = draw (false);
    const int above = image.getPixelAt (0, 9).getAlpha();
    const int below = image.getPixelAt (0, 10).getAlpha();
    EXPECT_GT (above, 8);
    EXPECT_NEAR (above, below, 8);
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 11));
}

namespace
{
struct Link : public Themed<LabelButton>
{
    // Sized like the about dialog's link, with white text so ink can be checked through its red
    // channel.
    Link()
    {
        control.setSize (215, 24);
        control.setColour (juce::Label::textColourId, juce::Colours::white);
        control.setButtonText ("brakewell");
    }
};
} // namespace

TEST_F (Link, TextIsWhiteAtHoverDependentAlpha)
{
    const auto plain = UiTest::render (control);
    UiTest::setHovered (control, true);
    const auto hovered = UiTest::render (control);

    // Every inked pixel is white, and hover scales its alpha by 0xE6 / 0xB2.
    int inked = 0;
    int maximumAlpha = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 215; ++x)
        {
            const auto a = plain.getPixelAt (x, y);
            const auto b = hovered.getPixelAt (x, y);
            maximumAlpha = juce::jmax (maximumAlpha, (int) a.getAlpha());

            // Only strongly inked pixels are compared, since anti-aliased edges carry too little
            // alpha for the ratio to hold within 3.
            if (a.getAlpha() < 0x90)
                continue;

            ++inked;
            EXPECT_GE (a.getRed(), 255 - premultipliedTolerance);
            // E.g. plain alpha 0xB2 (178) should become about 0xE6 (230) when hovered.
            ASSERT_NEAR (b.getAlpha(), a.getAlpha() * 0xE6 / 0xB2, 3) << "(" << x << ", " << y << ")";
        }

    EXPECT_GT (inked, 10);
    // The plain text's alpha never exceeds 0xB2, the unhovered level.
    EXPECT_LE (maximumAlpha, 0xB2);
}

TEST_F (Link, PointingHandWhileHoveredAndNormalCursorAfter)
{
    // A crosshair is set first, to show that leaving gives the normal cursor rather than restoring
    // the one set before.
    control.setMouseCursor (juce::MouseCursor::CrosshairCursor);
    UiTest::setHovered (control, true);
    EXPECT_EQ (control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    UiTest::setHovered (control, false);
    EXPECT_EQ (control.getMouseCursor(), juce::MouseCursor());
}

TEST_F (Link, EmptyTextDrawsNothing)
{
    control.setButtonText ({});
    UiTest::setHovered (control, true);
    // Empty text paints nothing, even while hovered.
    EXPECT_EQ (UiTest::countInk (UiTest::render (control)), 0);
}
