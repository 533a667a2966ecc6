/*
 * Tests the two clickable areas of the editor's own face, the logo that opens the about box and
 * the corner that toggles the large size, and the scale the editor takes in each size. scaleFor is
 * checked against fixed display areas; the other tests send mouse events to the editor directly or
 * click in a desktop window, then read the transform, the overlay and the saved settings. The
 * edges of both areas are probed one pixel either side, for clicks and for the cursor alike.
 */
#include "tests/editor/EditorTestSupport.h"

#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"

using namespace EditorTest;

namespace
{
// One display case: the size chosen, the display's user area and the scale expected.
struct ScaleCase
{
    bool largeGui;
    juce::Rectangle<int> userArea;
    float scale;
};

// In the large cases the scale is the smaller of (width − 50) / 1062 and (height − 50) / 897, held
// between 0.5 and 0.8003; the small size is always 0.66. For 1024 × 600, 974 / 1062 = 0.917 and
// 550 / 897 = 0.613, so the height decides.
const ScaleCase scaleCases[] = {
    { true, { 0, 0, 1440, 875 }, 0.8003f },          // b = 825 / 897 = 0.9197, held at the top
    { true, { 0, 25, 1024, 600 }, 550.0f / 897.0f }, // the height decides: 0.61315
    { true, { 0, 0, 800, 450 }, 0.5f },              // b = 400 / 897 = 0.4459, held at the bottom
    { true, { 0, 0, 600, 2000 }, 550.0f / 1062.0f }, // the width decides
    { false, { 0, 0, 1440, 875 }, 0.66f },
    { false, { 0, 0, 800, 450 }, 0.66f },
};

// mat00 is the horizontal scale of the affine transform, which equals the scale when it is
// uniform.
float editorScale (juce::Component& editor) { return editor.getTransform().mat00; }

// The large scale expected on the machine running the tests, or 0.66 where there is no primary
// display.
float largeScaleOnThisDisplay()
{
    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return primary == nullptr ? 0.66f : MorvReverbAudioProcessorEditor::scaleFor (true, primary->userArea);
}

// The settings file is read as text, so the tests see what was written to disk, not only the value
// in memory.
juce::String settingsText() { return juce::File (PluginPaths::getSettingsFile()).loadFileAsString(); }

using WindowAreas = EditorFixture;
} // namespace

TEST (WindowScale, FitsTheFaceToTheDisplayInTheLargeSizeOnly)
{
    for (const auto& c : scaleCases)
    {
        SCOPED_TRACE (c.userArea.toString() + (c.largeGui ? " large" : " small"));
        EXPECT_FLOAT_EQ (MorvReverbAudioProcessorEditor::scaleFor (c.largeGui, c.userArea), c.scale);
    }
}

// Showing and hiding both apply the scale; the bounds stay at the full 1062 × 897 face, so only
// the transform changes.
TEST_F (WindowAreas, TheScaleIsAppliedWhenTheEditorIsShownOrHidden)
{
    // The constructor sets no scale; showing the editor does.
    EXPECT_FLOAT_EQ (editorScale (*editor), 1.0f);

    editor->setVisible (true);
    EXPECT_FLOAT_EQ (editorScale (*editor), 0.66f);

    PluginSettings::settings.LargeGui = true;
    editor->setVisible (false);
    EXPECT_FLOAT_EQ (editorScale (*editor), largeScaleOnThisDisplay());
    EXPECT_EQ (editor->getWidth(), 1062);
    EXPECT_EQ (editor->getHeight(), 897);
}

// The logo area is inclusive up to 319 across and 100 down: 320 or 101 falls outside.
TEST_F (WindowAreas, TheLogoAreaOpensTheAboutBoxUpToItsEdges)
{
    const struct
    {
        juce::Point<int> position;
        bool opens;
    } cases[] = { { { 319, 100 }, true }, { { 0, 0 }, true }, { { 320, 100 }, false }, { { 319, 101 }, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position.toString());
        // The overlay is hidden before each press, so each case shows only what that press does.
        overlay().setVisible (false);
        editor->mouseDown (mouseEventAt (*editor, c.position));
        EXPECT_EQ (overlay().isVisible(), c.opens);
        // The overlay holds the about box even when it stays hidden.
        EXPECT_NE (dynamic_cast<AboutDialog*> (overlay().getContent()), nullptr);
    }
}

// The corner starts at 895 down, and a press there toggles the size, saves it to the settings file
// and rescales at once, without showing the overlay; a second press at 1061, 896 switches back.
TEST_F (WindowAreas, TheSizeCornerTogglesAndSavesTheLargeSize)
{
    editor->setVisible (true);

    editor->mouseDown (mouseEventAt (*editor, { 1040, 894 }));
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
    EXPECT_FLOAT_EQ (editorScale (*editor), 0.66f);

    editor->mouseDown (mouseEventAt (*editor, { 1040, 895 }));
    EXPECT_TRUE (PluginSettings::settings.LargeGui);
    EXPECT_TRUE (settingsText().contains ("\"LargeGui\": true"));
    EXPECT_FLOAT_EQ (editorScale (*editor), largeScaleOnThisDisplay());
    EXPECT_FALSE (overlay().isVisible());

    editor->mouseDown (mouseEventAt (*editor, { 1061, 896 }));
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
    EXPECT_TRUE (settingsText().contains ("\"LargeGui\": false"));
    EXPECT_FLOAT_EQ (editorScale (*editor), 0.66f);
}

// The pointing cursor covers exactly the same pixels as the click areas; 531, 448 is the middle of
// the face and shows the normal cursor.
TEST_F (WindowAreas, TheCursorShowsBothAreasWithTheSameEdges)
{
    const struct
    {
        juce::Point<int> position;
        bool pointing;
    } cases[] = { { { 319, 100 }, true }, { { 320, 100 }, false }, { { 319, 101 }, false }, { { 1040, 895 }, true }, { { 1040, 894 }, false }, { { 531, 448 }, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position.toString());
        editor->mouseMove (mouseEventAt (*editor, c.position));
        EXPECT_TRUE (editor->getMouseCursor() == (c.pointing ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor));
    }

    // A move reported for a child, even at a position inside an area, changes nothing.
    editor->mouseMove (mouseEventAt (*editor, { 10, 10 }));
    // The move reported for knob 0 leaves the pointing cursor from the 10, 10 move in place.
    editor->mouseMove (mouseEventAt (knob (0), { 1040, 895 }));
    EXPECT_TRUE (editor->getMouseCursor() == juce::MouseCursor::PointingHandCursor);
}

TEST_F (WindowAreas, ClicksOnControlsNeitherOpenTheAboutBoxNorToggleTheSize)
{
    // Read first, so the end of the test can check that the two toggles below leave the file as it
    // was.
    const auto settingsBefore = settingsText();

    // Events that reach the editor as a listener of its controls, at local
    // positions that would lie in either area if they were the editor's own.
    for (int i = 0; i < overlayChild; ++i)
    {
        // The preset name is skipped because a press on it opens the preset menu.
        if (i == presetNameChild)
            continue;

        // 5, 5 and 1040, 895 are local to the child; taken as the editor's own, they would lie in
        // the logo and the corner.
        editor->mouseDown (mouseEventAt (child (i), { 5, 5 }));
        editor->mouseDown (mouseEventAt (child (i), { 1040, 895 }));
    }

    EXPECT_FALSE (overlay().isVisible());
    EXPECT_FALSE (PluginSettings::settings.LargeGui);

    // Real clicks in the middle of every control, through a window on the desktop.
    {
        DesktopHost host (*editor);

        // Children before overlayChild are the controls; the overlay itself is left out.
        for (int i = 0; i < overlayChild; ++i)
            if (i != presetNameChild)
                host.click (child (i).getBounds().getCentre().toFloat());

        EXPECT_FALSE (overlay().isVisible());
        EXPECT_FALSE (PluginSettings::settings.LargeGui);

        // The same window does reach both areas.
        host.click ({ 1055.0f, 890.0f });
        EXPECT_TRUE (PluginSettings::settings.LargeGui);
        host.click ({ 1055.0f, 890.0f });
        EXPECT_FALSE (PluginSettings::settings.LargeGui);
        host.click ({ 100.0f, 50.0f });
        EXPECT_TRUE (overlay().isVisible());
    }

    EXPECT_EQ (settingsText(), settingsBefore);
}

// A real click on the logo opens the about box; a corner click is then taken by the overlay, which
// hides without toggling the size.
TEST_F (WindowAreas, WhileTheOverlayIsShownTheAreasDoNotAct)
{
    DesktopHost host (*editor);
    host.click ({ 100.0f, 50.0f });
    ASSERT_TRUE (overlay().isVisible());

    // The dimmed overlay takes the corner click and hides itself.
    host.click ({ 1055.0f, 890.0f });
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}
