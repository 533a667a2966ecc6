/*
 * Tests the about dialog at 550 by 180: where its two children sit, what they say and how they are
 * styled, and what it paints, by sampling pixels of a render.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/LabelButton.h"

namespace
{
const juce::Colour panel{ 0xFF1A1A1A };

struct About : public Themed<AboutDialog>
{
    About() { control.setBounds (0, 0, 550, 180); }

    // Children are found by index, the title label first and the link second; any other order
    // makes these reference casts throw std::bad_cast.
    juce::Label& title() { return dynamic_cast<juce::Label&> (*control.getChildComponent (0)); }
    LabelButton& link() { return dynamic_cast<LabelButton&> (*control.getChildComponent (1)); }
};
} // namespace

TEST_F (About, LaysOutTitleAndLinkInTheLeftHalf)
{
    EXPECT_EQ (title().getBounds(), juce::Rectangle<int> (10, 30, 255, 50));
    EXPECT_EQ (link().getBounds(), juce::Rectangle<int> (30, 100, 215, 24));
}

TEST_F (About, NamesProductVersionAndMaker)
{
    EXPECT_EQ (title().getText(), "Tessary 1.1.3\nDesigned by Brakewell");
    EXPECT_EQ (title().findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ (title().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (title().getFont().getTypefaceName(), "Open Sans");
    EXPECT_EQ (title().getFont().getTypefaceStyle(), "Light");
    EXPECT_FLOAT_EQ (title().getFont().getHeight(), 24.0f);

    EXPECT_EQ (link().getButtonText(), TESSARY_WEBSITE);
    EXPECT_EQ (link().findColour (juce::Label::textColourId), juce::Colours::white);
}

TEST_F (About, DrawsADarkPanelWithADividerDownTheMiddle)
{
    const auto image = UiTest::render (control);
    // Half-transparent white over the panel colour, the blend the divider must show.
    const auto divider = panel.overlaidWith (juce::Colour (0x80FFFFFF));

    // The divider: x = 275, 2 wide, from y = 10 to y = 170.
    for (int y : { 11, 90, 169 })
    {
        // Columns 274 and 275 hold the divider, allowing one step of rounding; 273 and 276 must be
        // plain panel, which pins its 2-pixel width.
        EXPECT_TRUE (UiTest::colourIs (image, 274, y, divider, 1)) << y;
        EXPECT_TRUE (UiTest::colourIs (image, 275, y, divider, 1)) << y;
        EXPECT_TRUE (UiTest::colourIs (image, 273, y, panel)) << y;
        EXPECT_TRUE (UiTest::colourIs (image, 276, y, panel)) << y;
    }
    EXPECT_TRUE (UiTest::colourIs (image, 275, 9, panel));
    EXPECT_TRUE (UiTest::colourIs (image, 275, 170, panel));

    // The right half holds nothing; the corners are rounded.
    EXPECT_TRUE (UiTest::colourIs (image, 400, 90, panel));
    EXPECT_TRUE (UiTest::colourIs (image, 548, 90, panel));
    // Opposite corners stay transparent because the panel's corners are rounded.
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 0));
    EXPECT_TRUE (UiTest::isTransparent (image, 549, 179));
}
