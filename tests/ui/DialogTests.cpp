/*
 * Checks the input dialog through a gtest fixture that exposes it as control: its fixed size, the
 * layout of its centred button row and single-line text field, how a second setContent replaces
 * the first, and how clicks, typing and callbacks reach the caller. Two helpers serve many tests:
 * fill sets a title and numbered choices with a do-nothing callback, and buttonXs reads the
 * buttons' left edges in order. Tests that click or type put the dialog into a desktop window
 * first and take it out again at the end. The others call onClick directly, or render the dialog
 * and sample pixels.
 */
#include "tests/support/MessageLoop.h"
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/InputDialog.h"
#include "ui/Palette.h"

#include <string>
#include <vector>

namespace
{
struct Dialog : public Themed<InputDialog>
{
    // Left edges come in the order getButtons returns them, so the layout cases compare both
    // position and order.
    std::vector<int> buttonXs() const
    {
        std::vector<int> xs;
        for (const auto& button : control.getButtons())
            xs.push_back (button->getX());
        return xs;
    }

    void fill (int numChoices)
    {
        // Choices are named "Choice 0", "Choice 1" and so on, and zero choices gives an empty
        // list, which setContent must accept.
        std::vector<std::string> choices;
        for (int i = 0; i < numChoices; ++i)
            choices.push_back ("Choice " + std::to_string (i));
        // The callback ignores its arguments because these tests only need the buttons to exist.
        control.setContent ("Title", choices, [] (std::string, int) {});
    }
};

// One layout case holds how many choices to fill and the left edge expected for each button, from
// left to right.
struct RowCase
{
    int numChoices;
    std::vector<int> xs;
};
} // namespace

TEST_F (Dialog, IsFourHundredFiftyByTwoHundred)
{
    EXPECT_EQ (control.getWidth(), 450);
    EXPECT_EQ (control.getHeight(), 200);
}

TEST_F (Dialog, ButtonRowIsCentredEvenWhenWiderThanTheDialog)
{
    // The expected edges step by 115 (a 100-wide button plus 15) from (450 - row width) / 2,
    // rounded toward zero. One button gives (450 - 100) / 2 = 175. Six buttons give a 675-wide row
    // and a start of -112.5, so -112, which leaves the outer buttons partly outside the dialog.
    const RowCase cases[] = {
        { 0, {} },
        { 1, { 175 } },
        { 2, { 117, 232 } },
        { 3, { 60, 175, 290 } },
        { 6, { -112, 2, 117, 232, 347, 462 } },
    };

    for (const auto& c : cases)
    {
        // Each case refills the same dialog, so this also checks that the earlier buttons are
        // replaced and not added to.
        fill (c.numChoices);
        EXPECT_EQ (buttonXs(), c.xs) << c.numChoices << " choices";

        for (const auto& button : control.getButtons())
        {
            EXPECT_EQ (button->getY(), 160);
            EXPECT_EQ (button->getWidth(), 100);
            EXPECT_EQ (button->getHeight(), 25);
            EXPECT_EQ (button->getParentComponent(), &control);
            EXPECT_TRUE (button->isVisible());
        }

        EXPECT_EQ (control.getTextEditor().getBounds(), juce::Rectangle<int> (25, 70, 400, 25));
        // The children are the buttons plus the text field, so the title takes no child component
        // of its own.
        EXPECT_EQ (control.getNumChildComponents(), c.numChoices + 1);
    }
}

TEST_F (Dialog, TextFieldIsOneLineAndUnrestricted)
{
    fill (2);
    auto& field = control.getTextEditor();
    EXPECT_FALSE (field.isMultiLine());
    EXPECT_TRUE (field.isVisible());
    EXPECT_EQ (field.getParentComponent(), &control);
    EXPECT_EQ (field.getFont().getTypefaceName(), "Open Sans");
    EXPECT_FLOAT_EQ (field.getFont().getHeight(), 16.0f);
}

TEST_F (Dialog, SecondContentReplacesButtonsTitleAndText)
{
    std::vector<std::pair<std::string, int>> reports;
    // Collects every (text, index) pair the dialog reports, in call order.
    const auto record = [&reports] (std::string text, int index) { reports.emplace_back (text, index); };

    control.setContent ("Save Preset", { "Save", "Cancel" }, record);
    control.getTextEditor().setText ("old text");
    // This setContent runs after text was put into the field, so the checks below show that it
    // clears the field and that no old button or child is left behind.
    control.setContent ("Another Title", { "A", "B", "C" }, record);

    EXPECT_EQ (control.getTitle(), "Another Title");
    EXPECT_TRUE (control.getTextEditor().isEmpty());
    ASSERT_EQ (control.getButtons().size(), 3u);
    EXPECT_EQ (control.getButtons()[2]->getButtonText(), "C");
    EXPECT_EQ (control.getNumChildComponents(), 4);

    // Each button reports the field's text at the time of the click.
    control.getTextEditor().setText ("first");
    // onClick is called directly, so no window or mouse event is needed, and the reported index is
    // the button's place in the choice list.
    control.getButtons()[2]->onClick();
    // A non-ASCII name checks that the text reaches the callback as the same UTF-8 bytes.
    control.getTextEditor().setText (juce::String::fromUTF8 ("My Hall \xc3\xa9"));
    control.getButtons()[0]->onClick();

    const std::vector<std::pair<std::string, int>> expected{ { "first", 2 }, { "My Hall \xc3\xa9", 0 } };
    EXPECT_EQ (reports, expected);
}

TEST_F (Dialog, RealClickOnAChoiceReportsIt)
{
    // Real clicks need a peer, so the dialog goes into a desktop window of its own size, and
    // window coordinates then match dialog coordinates.
    UiTest::DesktopWindow window (450, 200);
    window.content().addAndMakeVisible (control);

    std::vector<int> indices;
    control.setContent ("Save Preset", { "Save", "Cancel" }, [&indices] (std::string, int index) { indices.push_back (index); });

    window.click ({ 282.0f, 172.0f }); // "Cancel" at (232, 160, 100, 25)
    window.click ({ 167.0f, 172.0f }); // "Save" at (117, 160, 100, 25)
    window.click ({ 225.0f, 130.0f }); // between field and buttons: nothing
    // Only the two button clicks report, in click order: Cancel's index 1, then Save's 0.
    EXPECT_EQ (indices, (std::vector<int>{ 1, 0 }));

    // Detached here so the window, which is destroyed at the end of this body, no longer holds the
    // fixture's dialog.
    window.content().removeChildComponent (&control);
}

TEST_F (Dialog, TypingGoesToTheTextFieldEvenAfterAClickOnAChoice)
{
    UiTest::DesktopWindow window (450, 200);
    window.content().addAndMakeVisible (control);
    std::vector<std::string> reports;
    control.setContent ("Save Preset", { "Save", "Cancel" }, [&reports] (std::string text, int) { reports.push_back (text); });

    // Each character goes as a key press to the window's peer, so it reaches whichever component
    // has keyboard focus, as real typing would.
    const auto type = [&window] (const juce::String& text) {
        for (const auto character : text)
            window.content().getPeer()->handleKeyPress (juce::KeyPress ((int) character, juce::ModifierKeys(), character));
    };

    window.click ({ 225.0f, 82.0f }); // the text field at (25, 70, 400, 25)
    type ("Hall");
    window.click ({ 167.0f, 172.0f }); // "Save", which leaves the dialog open here
    type (" 2");
    // Return is sent after the text, and the dialog must not treat it as a choice.
    window.content().getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    // The predicate never holds, so this pumps messages up to its limit of 20, giving any reaction
    // posted to the message loop time to arrive before the checks.
    TestSupport::dispatchMessagesUntil ([] { return false; }, 20);

    // Return presses no choice: the one report is the click's.
    EXPECT_EQ (reports, std::vector<std::string>{ "Hall" });
    EXPECT_EQ (control.getTextEditor().getText(), "Hall 2");
    // Passing false asks whether the field itself has focus, not one of its children, and clicking
    // Save must not have moved focus away from it.
    EXPECT_TRUE (control.getTextEditor().hasKeyboardFocus (false));

    window.content().removeChildComponent (&control);
}

TEST_F (Dialog, CallbackMayRefillTheDialog)
{
    int calls = 0;
    // The callback refers to itself by reference so it can install itself again. It calls
    // setContent from inside a button's onClick, which replaces the button whose click is still
    // running.
    std::function<void (std::string, int)> refill = [&] (std::string, int) {
        ++calls;
        control.setContent ("Again", { "One" }, refill);
    };

    control.setContent ("First", { "Save", "Cancel" }, refill);
    // One click must give exactly one call, even though that click rebuilds the buttons.
    control.getButtons()[1]->onClick();
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (control.getTitle(), "Again");
    ASSERT_EQ (control.getButtons().size(), 1u);
}

TEST_F (Dialog, PanelIsFilledAndOutlined)
{
    fill (2);

    // Default outline 2 wide: fill and outline at (1, 1, 448, 198).
    auto image = UiTest::render (control);
    EXPECT_TRUE (UiTest::colourIs (image, 225, 0, ColourMenuText));
    EXPECT_TRUE (UiTest::colourIs (image, 225, 1, ColourMenuText));
    EXPECT_TRUE (UiTest::colourIs (image, 225, 3, ColourMenuBackground));
    EXPECT_TRUE (UiTest::colourIs (image, 0, 100, ColourMenuText));
    EXPECT_TRUE (UiTest::colourIs (image, 448, 100, ColourMenuText));
    EXPECT_TRUE (UiTest::colourIs (image, 225, 199, ColourMenuText));
    EXPECT_TRUE (UiTest::isTransparent (image, 0, 0)); // rounded corner

    // With no outline, the fill colour reaches the edge pixels that the outline covered before.
    control.borderThickness = 0.0;
    image = UiTest::render (control);
    EXPECT_TRUE (UiTest::colourIs (image, 225, 0, ColourMenuBackground));
    EXPECT_TRUE (UiTest::colourIs (image, 0, 100, ColourMenuBackground));
    EXPECT_TRUE (UiTest::colourIs (image, 448, 100, ColourMenuBackground));
}

TEST_F (Dialog, TitleIsFittedIntoThreeLinesAtTheTop)
{
    // Renders the dialog with this title and no buttons, then returns the rows between the top
    // outline and the text field at y = 70 that hold any pixel darker than brightness 0.8. An
    // empty range means no ink was found.
    const auto titleInkRows = [this] (const std::string& title) {
        control.setContent (title, {}, [] (std::string, int) {});
        const auto image = UiTest::render (control);
        juce::Range<int> rows;
        bool any = false;
        for (int y = 3; y < 69; ++y)
            for (int x = 12; x < 438; ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.8f)
                {
                    // The first dark pixel starts a one-row range, and each later one widens the
                    // range to take in its row.
                    rows = any ? rows.getUnionWith (y) : juce::Range<int> (y, y + 1);
                    any = true;
                }
        return rows;
    };

    const auto shortTitle = titleInkRows ("Save Preset");
    EXPECT_GE (shortTitle.getStart(), 10);
    EXPECT_LT (shortTitle.getEnd(), 40);

    std::string longTitle;
    // Twelve copies make a title far wider than the dialog, so the dialog must wrap or shrink it.
    for (int i = 0; i < 12; ++i)
        longTitle += "A rather long title that cannot fit ";
    const auto fitted = titleInkRows (longTitle);
    EXPECT_GE (fitted.getStart(), 10);
    // The title must stay within rows 10 to 61 and be more than twice the one-line height, so it
    // is spread over several lines and not cut down to one.
    EXPECT_LE (fitted.getEnd(), 61);
    EXPECT_GT (fitted.getLength(), shortTitle.getLength() * 2);
}

TEST_F (Dialog, TitleIsDrawnInTheTitleColour)
{
    control.setContent ("MMMMMMMM", {}, [] (std::string, int) {});
    const auto image = UiTest::render (control);

    // Light strokes rarely cover a whole pixel: the darkest title pixel is the
    // panel colour blended towards the title colour, equally in each channel.
    juce::Colour darkest = juce::Colours::white;
    for (int y = 10; y < 60; ++y)
        for (int x = 15; x < 435; ++x)
            if (image.getPixelAt (x, y).getBrightness() < darkest.getBrightness())
                darkest = image.getPixelAt (x, y);

    // Gives how far a pixel has moved from the panel colour toward the title colour in one
    // channel. For example, a background of 200, an ink of 100 and a pixel of 140 give 0.6.
    const auto blend = [] (int background, int ink, int pixel) { return (float) (background - pixel) / (float) (background - ink); };
    const auto red = blend (ColourMenuBackground.getRed(), ColourTitle.getRed(), darkest.getRed());
    const auto green = blend (ColourMenuBackground.getGreen(), ColourTitle.getGreen(), darkest.getGreen());
    const auto blue = blend (ColourMenuBackground.getBlue(), ColourTitle.getBlue(), darkest.getBlue());
    // The pixel must be at least 60 per cent of the way toward the title colour, with the same
    // share in every channel to within 0.03.
    EXPECT_GT (red, 0.6f) << darkest.toString();
    EXPECT_NEAR (green, red, 0.03f) << darkest.toString();
    EXPECT_NEAR (blue, red, 0.03f) << darkest.toString();
}

TEST_F (Dialog, EmptyCallbackMakesTheButtonsDoNothing)
{
    // A null callback must be accepted, and clicking a button afterwards must not throw.
    control.setContent ("Title", { "Save" }, nullptr);
    EXPECT_NO_THROW (control.getButtons()[0]->onClick());
}
