/*
 * Exercises ModalOverlay as the editor arranges it: a full-window overlay on a desktop window with
 * CustomLookAndFeel, hosting either an InputDialog or an AboutDialog. The tests cover centring,
 * showing versus installing, closing on an outside press, and keeping one child at a time. They
 * also cover the dimming fill, coming to the front on paint, and what a null or deleted dialog
 * changes. Clicks go through the real window, so hit-testing decides which component receives each
 * press.
 */
#include "tests/ui/ThemedComponent.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/InputDialog.h"
#include "ui/ModalOverlay.h"

namespace
{
// The editor's arrangement: an overlay over the whole window, hosting the
// about box or the save prompt.
struct Overlay : public ::testing::Test
{
    // The overlay is added hidden, and each test makes it visible through showContent. The
    // look-and-feel is set on the window's content, so the overlay and its dialogs pick it up from
    // their parent.
    Overlay()
    {
        window.content().setLookAndFeel (&lookAndFeel);
        overlay.setBounds (0, 0, 1062, 897);
        window.content().addChildComponent (overlay);
        aboutDialog.setBounds (0, 0, 550, 180);
        inputDialog.setContent ("Save Preset", { "Save", "Cancel" }, [] (std::string, int) {});
    }

    // Runs before any member is destroyed, so the overlay leaves the window and the look-and-feel
    // is cleared while both still exist.
    ~Overlay() override
    {
        window.content().removeChildComponent (&overlay);
        window.content().setLookAndFeel (nullptr);
    }

    CustomLookAndFeel lookAndFeel;
    UiTest::DesktopWindow window{ 1062, 897 };
    ModalOverlay overlay;
    InputDialog inputDialog;
    AboutDialog aboutDialog;
};
} // namespace

TEST_F (Overlay, ShowsTheDialogCentred)
{
    overlay.showContent (&inputDialog);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (inputDialog.isVisible());
    EXPECT_EQ (overlay.getContent(), &inputDialog);
    EXPECT_EQ (inputDialog.getParentComponent(), &overlay);
    // A 1062 by 897 overlay puts the centre at (531, 448.5). After resizing to 800 by 600, the
    // dialog must follow to (400, 300), so the overlay re-centres its content whenever it is
    // resized.
    EXPECT_NEAR (inputDialog.getBounds().getCentreX(), 531, 1);
    EXPECT_NEAR (inputDialog.getBounds().getCentreY(), 448, 1);

    overlay.setBounds (0, 0, 800, 600);
    EXPECT_NEAR (inputDialog.getBounds().getCentreX(), 400, 1);
    EXPECT_NEAR (inputDialog.getBounds().getCentreY(), 300, 1);
}

TEST_F (Overlay, InstallingLeavesTheOverlayHidden)
{
    // installContent parents and shows the dialog but, unlike showContent, leaves the overlay
    // itself hidden.
    overlay.installContent (&aboutDialog);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (aboutDialog.isVisible());
    EXPECT_EQ (aboutDialog.getParentComponent(), &overlay);
}

TEST_F (Overlay, PressOutsideTheDialogHidesIt)
{
    overlay.showContent (&inputDialog);
    // (20, 20) lies outside the centred dialog, so the press lands on the overlay itself.
    window.click ({ 20.0f, 20.0f });
    EXPECT_FALSE (overlay.isVisible());

    // Hiding keeps the dialog as content.
    EXPECT_EQ (overlay.getContent(), &inputDialog);
    EXPECT_EQ (inputDialog.getParentComponent(), &overlay);
}

TEST_F (Overlay, PressInsideTheDialogKeepsItShown)
{
    overlay.showContent (&inputDialog);
    const auto dialog = inputDialog.getBounds().toFloat();

    window.click (dialog.getCentre());                                                                  // the panel
    window.click (dialog.getTopLeft() + inputDialog.getTextEditor().getBounds().getCentre().toFloat()); // the text field
    // Clicks the second button's centre, offset into window coordinates by the dialog's top-left
    // corner. A press on any of the dialog's children must not close the overlay either.
    window.click (dialog.getTopLeft() + inputDialog.getButtons()[1]->getBounds().getCentre().toFloat());
    EXPECT_TRUE (overlay.isVisible());
}

TEST_F (Overlay, StaysShownWhenClosingOnClickIsOff)
{
    overlay.closeOnClick = false;
    overlay.showContent (&aboutDialog);
    window.click ({ 20.0f, 20.0f });
    EXPECT_TRUE (overlay.isVisible());
}

TEST_F (Overlay, HostsOneDialogAtATime)
{
    overlay.showContent (&aboutDialog);
    // Showing the same dialog twice must not add it twice. Showing another dialog removes the
    // previous one from the overlay and leaves that one's parent null.
    overlay.showContent (&aboutDialog);
    EXPECT_EQ (overlay.getNumChildComponents(), 1);
    EXPECT_EQ (overlay.getChildComponent (0), &aboutDialog);

    overlay.showContent (&inputDialog);
    EXPECT_EQ (overlay.getNumChildComponents(), 1);
    EXPECT_EQ (overlay.getChildComponent (0), &inputDialog);
    EXPECT_EQ (aboutDialog.getParentComponent(), nullptr);

    overlay.showContent (&aboutDialog);
    EXPECT_EQ (overlay.getNumChildComponents(), 1);
    EXPECT_EQ (inputDialog.getParentComponent(), nullptr);
}

TEST_F (Overlay, DimsEverythingUnderIt)
{
    overlay.setSize (100, 100);
    overlay.showContent (&aboutDialog);
    // The dialog is removed after showing, so the render contains only the overlay's own fill.
    // That fill must be black at alpha 0xB2 at both the centre and the corner.
    overlay.removeChildComponent (&aboutDialog);
    const auto image = UiTest::render (overlay);
    EXPECT_TRUE (UiTest::colourIs (image, 50, 50, juce::Colour (0xB2000000)));
    EXPECT_TRUE (UiTest::colourIs (image, 0, 0, juce::Colour (0xB2000000)));
}

TEST_F (Overlay, ComesToTheFrontWhenPainted)
{
    juce::Component sibling;
    sibling.setBounds (0, 0, 10, 10);
    window.content().addAndMakeVisible (sibling);
    overlay.showContent (&aboutDialog);
    // The sibling is added after the overlay, so it sits at index 1, above the overlay. Painting
    // the overlay must move the overlay back to the top.
    ASSERT_EQ (window.content().getChildComponent (1), &sibling);

    UiTest::render (overlay);
    EXPECT_EQ (window.content().getChildComponent (1), &overlay);
    window.content().removeChildComponent (&sibling);
}

TEST_F (Overlay, NullDialogChangesNothing)
{
    overlay.showContent (&aboutDialog);
    overlay.setVisible (false);
    // A null dialog leaves both the overlay's visibility and its current content untouched.
    overlay.showContent (nullptr);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getContent(), &aboutDialog);
}

TEST_F (Overlay, ForgetsADialogItsOwnerDeleted)
{
    auto dialog = std::make_unique<InputDialog>();
    overlay.showContent (dialog.get());
    dialog.reset();
    // Deleting a dialog the overlay still holds must clear both the content pointer and the child
    // list. The later resize and show then work on an empty overlay.
    EXPECT_EQ (overlay.getContent(), nullptr);
    EXPECT_EQ (overlay.getNumChildComponents(), 0);

    overlay.setBounds (0, 0, 800, 600); // re-centres nothing
    overlay.showContent (&aboutDialog);
    EXPECT_EQ (overlay.getNumChildComponents(), 1);
}
