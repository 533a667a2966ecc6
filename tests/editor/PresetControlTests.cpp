/*
 * Tests the editor's preset controls: the previous and next arrows, which step through the saved
 * presets and load one, and the save prompt, which writes a preset file under the typed name. The
 * arrow tests drive the arrows through the shared editor fixture, either by calling their click
 * handlers or by real clicks in a desktop window, then check the processor's program name, the
 * upper-cased label and a parameter value. The save prompt tests open the dialog in the overlay,
 * answer it as a user would, and check the presets folder, the current name and the overlay
 * afterwards.
 */
#include "tests/editor/EditorTestSupport.h"

#include "presets/Presets.h"

using namespace EditorTest;

namespace
{
using PresetArrows = EditorFixture;

// Adds helpers that open and answer the save dialog, so each test goes through the same action the
// editor itself runs to save.
struct SavePrompt : public EditorFixture
{
    InputDialog& openPrompt()
    {
        // The dialog is read back from the overlay's content, so the test works on the same object
        // a user would see.
        tessaryEditor->savePreset();
        auto* dialog = dynamic_cast<InputDialog*> (overlay().getContent());
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    // Types the name and presses the choice, as the user does.
    void answer (InputDialog& dialog, const juce::String& name, int choice)
    {
        dialog.getTextEditor().setText (name);
        // Buttons are picked by position: the first test below checks that 0 is Save and 1 is
        // Cancel. Calling onClick runs the button's handler without any mouse event.
        dialog.getButtons()[(size_t) choice]->onClick();
    }

    // Each preset is one XML file named after it in the presets folder, as the save test reads
    // back.
    juce::File presetFile (const juce::String& name) { return presetsFolder().getChildFile (name + ".xml"); }
};
} // namespace

TEST_F (PresetArrows, StepThroughTheListWrappingAtBothEnds)
{
    // The cases show the arrows walking Air, bright, Warm, not the order saved here: from Warm the
    // next arrow wraps to Air, and from Air the previous arrow wraps to Warm.
    savePresets (*processor, { "Warm", "bright", "Air" });

    // Each case sets the current name, presses one arrow and names the preset that must be loaded.
    const struct
    {
        const char* current;
        int arrow;
        const char* loaded;
    } cases[] = {
        { "bright", nextArrowChild, "Warm" },
        { "bright", prevArrowChild, "Air" },
        { "Warm", nextArrowChild, "Air" },
        { "Air", prevArrowChild, "Warm" },
        { "Air", nextArrowChild, "bright" },
        // Names that are not listed, compared case by case, start from the first preset.
        { "-----", nextArrowChild, "Air" },
        { "-----", prevArrowChild, "Air" },
        { "Bright", nextArrowChild, "Air" },
        { "Bright", prevArrowChild, "Air" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + (c.arrow == nextArrowChild ? " next" : " previous"));
        // Setting the program name is enough to choose the position the arrow steps from.
        processor->changeProgramName (0, c.current);
        arrow (c.arrow).onClick();
        EXPECT_EQ (processor->getProgramName (0), c.loaded);
        // The label shows the loaded name upper-cased, so bright appears as BRIGHT.
        EXPECT_EQ (presetName().getText(), juce::String (c.loaded).toUpperCase());
    }
}

// The default name is not listed, so the first real click on next loads Air, the first preset;
// previous from Air wraps to bright, the last of two.
TEST_F (PresetArrows, AClickOnAnArrowInTheWindowLoads)
{
    savePresets (*processor, { "Air", "bright" });

    DesktopHost host (*editor);
    host.click (child (nextArrowChild).getBounds().getCentre().toFloat());
    EXPECT_EQ (presetName().getText(), "AIR");
    host.click (child (prevArrowChild).getBounds().getCentre().toFloat());
    EXPECT_EQ (presetName().getText(), "BRIGHT");
}

// With an empty folder both arrows leave the name at its default and do not touch the parameter
// set before.
TEST_F (PresetArrows, WithNoPresetsNothingChanges)
{
    setParameter (0, 0.3f);

    arrow (nextArrowChild).onClick();
    arrow (prevArrowChild).onClick();

    EXPECT_EQ (processor->getProgramName (0), "-----");
    EXPECT_EQ (presetName().getText(), "-----");
    EXPECT_FLOAT_EQ (parameterValue (0), 0.3f);
}

// The preset stores 0.5; moving the parameter to 0.9 before each click shows that the arrow
// reloads the file rather than skipping it.
TEST_F (PresetArrows, TheOnlyPresetIsReloadedByBothArrows)
{
    setParameter (0, 0.5f);
    savePresets (*processor, { "Solo" });
    processor->changeProgramName (0, "Solo");

    for (int arrowChild : { nextArrowChild, prevArrowChild })
    {
        setParameter (0, 0.9f);
        arrow (arrowChild).onClick();
        EXPECT_FLOAT_EQ (parameterValue (0), 0.5f);
        EXPECT_EQ (processor->getProgramName (0), "Solo");
    }
}

TEST_F (PresetArrows, ADuplicatedNameIsLoadedAgainAndAgain)
{
    setParameter (0, 0.5f);
    savePresets (*processor, { "a" });
    // A second file with the same base name but another extension, which the comment below shows
    // is listed as a second a.
    presetsFolder().getChildFile ("a.txt").replaceWithText ("not a preset");
    processor->changeProgramName (0, "a");

    // From a, the next entry is the same name; the previous one is the last entry, also a.
    for (int arrowChild : { nextArrowChild, nextArrowChild, prevArrowChild })
    {
        setParameter (0, 0.9f);
        arrow (arrowChild).onClick();
        EXPECT_FLOAT_EQ (parameterValue (0), 0.5f);
        EXPECT_EQ (processor->getProgramName (0), "a");
    }
}

// The prompt has exactly two buttons, Save first; after Save the file holds the name in a
// PresetName element, the processor and label take it, and the overlay closes.
TEST_F (SavePrompt, SaveWritesThePresetAndShowsItsName)
{
    auto& dialog = openPrompt();
    EXPECT_TRUE (overlay().isVisible());
    EXPECT_EQ (dialog.getTitle(), "Save Preset");
    ASSERT_EQ (dialog.getButtons().size(), 2u);
    EXPECT_EQ (dialog.getButtons()[0]->getButtonText(), "Save");
    EXPECT_EQ (dialog.getButtons()[1]->getButtonText(), "Cancel");

    answer (dialog, "Hall2", 0);

    const auto file = presetFile ("Hall2");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.loadFileAsString().contains ("<PresetName>Hall2</PresetName>"));
    EXPECT_EQ (processor->getProgramName (0), "Hall2");
    EXPECT_EQ (presetName().getText(), "HALL2");
    EXPECT_FALSE (overlay().isVisible());
}

// Cancel leaves the folder empty and the default name in place, and still closes the overlay.
TEST_F (SavePrompt, CancelSavesNothing)
{
    answer (openPrompt(), "Hall2", 1);

    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (processor->getProgramName (0), "-----");
    EXPECT_EQ (presetName().getText(), "-----");
    EXPECT_FALSE (overlay().isVisible());
}

// The text field is cleared each time the prompt opens, after a cancel and after a successful save
// alike.
TEST_F (SavePrompt, StartsEmptyEveryTime)
{
    auto& dialog = openPrompt();
    dialog.getTextEditor().setText ("typed, then cancelled");
    answer (dialog, "typed, then cancelled", 1);

    EXPECT_EQ (openPrompt().getTextEditor().getText(), "");
    answer (openPrompt(), "Room", 0);
    EXPECT_EQ (openPrompt().getTextEditor().getText(), "");
}

// Both names fail to write; the current name, the label and the list of presets stay as they were,
// and the overlay closes as after a normal answer.
TEST_F (SavePrompt, AFailedSaveKeepsThePreviousName)
{
    savePresets (*processor, { "Air" });
    processor->changeProgramName (0, "Air");

    // Names the file system refuses: one too long for a file name, one
    // whose folder would have to be an existing file.
    for (const auto& name : { juce::String::repeatedString ("x", 300), juce::String ("Air.xml/Hall") })
    {
        SCOPED_TRACE (name);
        answer (openPrompt(), name, 0);

        EXPECT_EQ (processor->getProgramName (0), "Air");
        EXPECT_EQ (presetName().getText(), "AIR");
        EXPECT_FALSE (overlay().isVisible());
        EXPECT_EQ (Presets::getPresets(), juce::StringArray ("Air"));
    }
}

// After the prompt is cancelled, a press in the logo corner shows the about box as the overlay's
// only child, so the prompt is replaced rather than stacked under it.
TEST_F (SavePrompt, TheLogoPutsTheAboutBoxBackInTheOverlay)
{
    answer (openPrompt(), "", 1);
    editor->mouseDown (mouseEventAt (*editor, { 10, 10 }));

    EXPECT_TRUE (overlay().isVisible());
    EXPECT_NE (dynamic_cast<AboutDialog*> (overlay().getContent()), nullptr);
    EXPECT_EQ (overlay().getNumChildComponents(), 1);
}

// A real click at 20, 20 lands on the overlay outside the dialog; the typed name is dropped and no
// file appears.
TEST_F (SavePrompt, APressOnTheDimmedAreaClosesItWithoutSaving)
{
    openPrompt().getTextEditor().setText ("Hall2");

    DesktopHost host (*editor);
    host.click ({ 20.0f, 20.0f });

    EXPECT_FALSE (overlay().isVisible());
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// dismissAllActiveMenus returns true only if some menu was open, which proves the press opened the
// preset menu.
TEST_F (PresetArrows, APressOnThePresetNameOpensTheMenu)
{
    editor->mouseDown (mouseEventAt (presetName(), { 300, 25 }));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    // Nothing else happens for that press.
    EXPECT_FALSE (overlay().isVisible());
    // The default name shows that the press did not load a preset either.
    EXPECT_EQ (processor->getProgramName (0), "-----");
}
