/*
 * Checks CustomLookAndFeel against fixed expectations. It covers the colour each id resolves to,
 * the numbers of the project's own colour ids, the default typeface, and the pixels painted by
 * drawButtonBackground and the popup-menu methods. Colour tests use the Themed fixture, which
 * installs the look-and-feel on a plain component. ButtonBackground extends that fixture with a
 * text button inside the component and a draw helper that renders only the button's background
 * into a separate image. Pixels are compared with UiTest::colourIs and UiTest::near, each with a
 * per-channel tolerance.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColourIds.h"
#include "ui/CustomLookAndFeel.h"
#include "ui/Palette.h"

namespace
{
using LookAndFeelColours = Themed<juce::Component>;

// One expected mapping: a colour id and the exact ARGB value that findColour must return for it.
struct ColourCase
{
    int id;
    juce::uint32 argb;
};
} // namespace

TEST_F (LookAndFeelColours, MapsColourIdsOntoThePalette)
{
    const ColourCase cases[] = {
        { juce::Slider::backgroundColourId, 0xFF263238 },
        { juce::Slider::trackColourId, 0xFFD5DEE0 },
        { juce::Slider::thumbColourId, 0xFF5D868F },
        { spinnerBackgroundColourId, 0xFF5D868F },
        { spinnerTextColourId, 0xE6FFFFFF },
        { toggleColourId, 0xFF5D868F },
        { juce::PopupMenu::backgroundColourId, 0xFFF0F0F0 },
        { juce::PopupMenu::textColourId, 0xFF282828 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xFFBEBEBE },
        { juce::TextButton::buttonColourId, 0xFF41727E },
        { juce::TextButton::textColourOffId, 0xFFFCFCFC },
        { juce::TextEditor::outlineColourId, 0xFF41727E },
        { juce::TextEditor::focusedOutlineColourId, 0xFF41727E },
        { juce::TextEditor::textColourId, 0xFF282828 },
        { juce::TextEditor::backgroundColourId, 0xFFFCFCFC },
        // Left at the framework's dark scheme: the preset arrows rely on white.
        { juce::Label::textColourId, 0xFFFFFFFF },
    };

    // No colour is set on the control itself, so findColour falls through to the look-and-feel.
    // The message prints the id in hex so a failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ (control.findColour (c.id).getARGB(), c.argb) << "colour id 0x" << juce::String::toHexString (c.id);
}

TEST_F (LookAndFeelColours, OwnColourIdsMatchTheirNumbers)
{
    // Pins the numeric values of the project's own ids, so any change to them shows up as a
    // failing test.
    EXPECT_EQ (spinnerBackgroundColourId, 0x200001);
    EXPECT_EQ (spinnerTextColourId, 0x200002);
    EXPECT_EQ (toggleColourId, 0x200003);
}

TEST_F (LookAndFeelColours, DefaultSansSerifFaceIsOpenSans)
{
    // A 12-point font with no name asks for the default face. The look-and-feel must return a
    // non-null typeface named Open Sans in Regular style.
    const auto typeface = lookAndFeel.getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Open Sans");
    EXPECT_EQ (typeface->getStyle(), "Regular");
}

namespace
{
// Draws a text button's background through the look-and-feel, as the
// button's own paint would.
struct ButtonBackground : public LookAndFeelColours
{
    ButtonBackground()
    {
        control.setSize (120, 40);
        control.addAndMakeVisible (button);
        button.setBounds (10, 5, 100, 30);
    }

    // Renders into a cleared ARGB image 4 pixels wider and taller than the button. Sampled pixels
    // such as (50, 15) fall inside the 100 by 30 button, while the extra border normally stays
    // empty.
    juce::Image draw (juce::Colour colour, bool highlighted, bool down)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth() + 4, button.getHeight() + 4, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        lookAndFeel.drawButtonBackground (g, button, colour, highlighted, down);
        return image;
    }

    juce::TextButton button;
    // Every ButtonBackground test draws with this colour and derives its expected colours from it.
    const juce::Colour background = ColourTitle;
};
} // namespace

TEST_F (ButtonBackground, FillsWithTheColourSlightlyDesaturated)
{
    const auto image = draw (background, false, false);
    // A plain, enabled, unfocused button is expected at 0.9 times the given saturation.
    EXPECT_TRUE (UiTest::colourIs (image, 50, 15, background.withMultipliedSaturation (0.9f)));
}

TEST_F (ButtonBackground, DisabledButtonIsHalfTransparent)
{
    control.setEnabled (false);
    const auto image = draw (background, false, false);
    const auto pixel = image.getPixelAt (50, 15);
    // Disabling the parent control disables the button too, and the fill comes out at alpha 0x80.
    // Restored to full alpha, the colour must still be the desaturated base within 2 per channel.
    EXPECT_EQ (pixel.getAlpha(), 0x80);
    EXPECT_TRUE (UiTest::near (pixel.withAlpha ((juce::uint8) 0xFF), background.withMultipliedSaturation (0.9f), 2)) << pixel.toString();
}

TEST_F (ButtonBackground, DownWinsOverHighlighted)
{
    const auto base = background.withMultipliedSaturation (0.9f);
    // Pressed gives contrasting(0.2) whether or not highlighted, and highlighted alone gives
    // contrasting(0.05). The last check proves the two results can be told apart.
    EXPECT_TRUE (UiTest::colourIs (draw (background, true, true), 50, 15, base.contrasting (0.2f)));
    EXPECT_TRUE (UiTest::colourIs (draw (background, false, true), 50, 15, base.contrasting (0.2f)));
    EXPECT_TRUE (UiTest::colourIs (draw (background, true, false), 50, 15, base.contrasting (0.05f)));
    EXPECT_NE (base.contrasting (0.2f), base.contrasting (0.05f));
}

TEST_F (ButtonBackground, KeyboardFocusInsideTheButtonRaisesSaturation)
{
    // Keyboard focus needs a component on the desktop, so the control goes into a real window
    // here. It is removed again before the window goes out of scope.
    UiTest::DesktopWindow window (200, 100);
    window.content().addAndMakeVisible (control);

    juce::Component child;
    child.setWantsKeyboardFocus (true);
    child.setBounds (0, 0, 10, 10);
    button.addAndMakeVisible (child);
    child.grabKeyboardFocus();
    // Focus sits in a child, not in the button itself. hasKeyboardFocus(true) counts children and
    // hasKeyboardFocus(false) does not, so only focus inside the button is expected to raise
    // saturation to 1.3.
    ASSERT_TRUE (button.hasKeyboardFocus (true));
    ASSERT_FALSE (button.hasKeyboardFocus (false));

    EXPECT_TRUE (UiTest::colourIs (draw (background, false, false), 50, 15, background.withMultipliedSaturation (1.3f)));

    window.content().removeChildComponent (&control);
}

TEST_F (ButtonBackground, CornersStaySmall)
{
    const auto image = draw (background, false, false);
    // Pixel (1, 1) is nearly opaque while the very corner (0, 0) is mostly clear, which bounds the
    // corner rounding to about two pixels.
    EXPECT_GT (image.getPixelAt (1, 1).getAlpha(), 0xC0);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x80);

    // The same 2-pixel corner on a large button.
    button.setSize (300, 200);
    // The large image is 304 by 204, and its corner must stay just as small rather than growing
    // with the button's size.
    const auto large = draw (background, false, false);
    EXPECT_GT (large.getPixelAt (1, 1).getAlpha(), 0xC0);
}

TEST_F (ButtonBackground, NarrowButtonsShowNoBackground)
{
    // Widths 0 and 1 must paint nothing at all, in both the plain state and the
    // pressed-and-highlighted state.
    for (int width : { 0, 1 })
    {
        button.setSize (width, 30);
        EXPECT_EQ (UiTest::countInk (draw (background, false, false)), 0) << "width " << width;
        EXPECT_EQ (UiTest::countInk (draw (background, true, true)), 0) << "width " << width;
    }
}

TEST_F (LookAndFeelColours, PopupMenuUsesTheMenuColours)
{
    juce::Image image (juce::Image::ARGB, 200, 60, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The background is sampled at its centre. An item drawn active and highlighted over the top
    // 30-pixel row must then show the highlighted colour at (4, 15), near its left edge.
    lookAndFeel.drawPopupMenuBackground (g, 200, 60);
    EXPECT_TRUE (UiTest::colourIs (image, 100, 30, juce::Colour (0xFFF0F0F0)));

    lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, true, true, false, false, "Item", {}, nullptr, nullptr);
    EXPECT_TRUE (UiTest::colourIs (image, 4, 15, juce::Colour (0xFFBEBEBE)));
}

TEST_F (LookAndFeelColours, FrameworkDrawnTextKeepsTheSystemFace)
{
    // Fonts with the default sans-serif name resolve through the framework's
    // default look-and-feel, never through this one.
    const auto ours = lookAndFeel.getTypefaceForFont (juce::Font (17.0f));
    const auto menuFont = lookAndFeel.getPopupMenuFont();
    // Both the menu font and a default 17-point font must resolve to a different typeface object
    // from the one the look-and-feel returns for that size.
    EXPECT_NE (menuFont.getTypefacePtr(), ours);
    EXPECT_NE (juce::Font (17.0f).getTypefacePtr(), ours);
}
