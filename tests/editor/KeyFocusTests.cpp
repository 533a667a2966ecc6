// Keys belong to the host (Return and Space are transport keys in many): a
// click on any part of the window must leave no control with the keyboard,
// so that a later key can change nothing. Only the save prompt's text field
// takes keys, while the prompt is open.
#include "tests/editor/EditorTestSupport.h"

#include "ui/LabelButton.h"

#include <stdexcept>
#include <typeinfo>

using namespace EditorTest;

namespace
{
const juce::KeyPress hostKeys[] = {
    juce::KeyPress (juce::KeyPress::returnKey),
    juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys(), ' '),
    juce::KeyPress (juce::KeyPress::upKey),
};

juce::String keyName (const juce::KeyPress& key) { return key.getTextDescription(); }

struct ClickCase
{
    const char* what;
    std::function<void (DesktopHost&)> click;
};

struct KeyFocus : public EditorFixture
{
    KeyFocus()
    {
        // The link would open a browser; counting its clicks is enough here.
        aboutLink().onClick = [this] { ++linkClicks; };
    }

    juce::Button& aboutLink()
    {
        for (auto* c : overlay().getContent()->getChildren())
            if (auto* link = dynamic_cast<LabelButton*> (c))
                return *link;

        throw std::logic_error ("the about box has no link");
    }

    // Everything a key that reached the plug-in could change, as text.
    juce::String state()
    {
        juce::String s;
        for (int i = 0; i < numParameters; ++i)
            s << ParameterLabel[i] << " " << parameterValue (i) << ", ";
        s << "preset " << processor->getProgramName (0) << ", link clicks " << linkClicks;
        return s << (overlay().isVisible() ? ", overlay shown" : ", overlay hidden");
    }

    // The part of the window that has the keyboard, by its class; empty for none.
    juce::String focusedPartOfTheWindow()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused == nullptr || (focused != editor.get() && !editor->isParentOf (focused)))
            return {};

        return typeid (*focused).name();
    }

    // Presses each host key in turn and expects it to reach nothing.
    void expectKeysChangeNothing (DesktopHost& host)
    {
        EXPECT_EQ (focusedPartOfTheWindow(), juce::String()) << "after the click";

        for (const auto& key : hostKeys)
        {
            SCOPED_TRACE (keyName (key));
            const auto before = state();
            host.pressKey (key);
            dispatchMessagesUntil ([] { return false; }, 20);
            EXPECT_EQ (state(), before);
            EXPECT_EQ (focusedPartOfTheWindow(), juce::String());
        }
    }

    // A click on each part of the window, as the user's mouse makes it.
    std::vector<ClickCase> clickCases()
    {
        std::vector<ClickCase> cases;

        for (int i = 0; i < EditorLayout::numKnobs; ++i)
            cases.push_back ({ ParameterLabel[i], [this, i] (DesktopHost& host) { host.clickOn (knob (i)); } });

        const std::pair<const char*, int> children[] = {
            { "Stages spinner", stagesChild },
            { "Shimmer spinner", shimmerChild },
            { "Saturate spinner", saturateChild },
            { "Stereo", stereoChild },
            { "Freeze", freezeChild },
            { "previous preset", prevArrowChild },
            { "next preset", nextArrowChild },
        };
        for (const auto& [what, index] : children)
            cases.push_back ({ what, [this, index = index] (DesktopHost& host) { host.clickOn (child (index)); } });

        cases.push_back ({ "preset name", [this] (DesktopHost& host) {
                              host.clickOn (presetName());
                              juce::PopupMenu::dismissAllActiveMenus();
                              dispatchMessagesUntil ([] { return false; }, 50);
                          } });
        cases.push_back ({ "window background", [] (DesktopHost& host) { host.click ({ 520.0f, 150.0f }); } });
        cases.push_back ({ "size corner", [] (DesktopHost& host) { host.click ({ 1052.0f, 890.0f }); } });
        cases.push_back ({ "logo, then the about box's link", [this] (DesktopHost& host) {
                              host.click ({ 60.0f, 50.0f });
                              dispatchMessagesUntil ([] { return false; }, 50);
                              host.clickOn (aboutLink());
                          } });
        cases.push_back ({ "the dimmed area around the about box", [] (DesktopHost& host) {
                              host.click ({ 60.0f, 50.0f });
                              dispatchMessagesUntil ([] { return false; }, 50);
                              host.click ({ 20.0f, 800.0f });
                          } });
        return cases;
    }

    int linkClicks = 0;
};
} // namespace

TEST_F (KeyFocus, NoClickLeavesTheKeyboardWithAControl)
{
    // Presets for the arrows to step through.
    savePresets (*processor, { "Air", "bright" });

    DesktopHost host (*editor);
    dispatchMessagesUntil ([] { return false; }, 50);

    for (const auto& c : clickCases())
    {
        SCOPED_TRACE (c.what);
        overlay().setVisible (false);
        c.click (host);
        expectKeysChangeNothing (host);
    }
}

TEST_F (KeyFocus, TheWindowGainingTheKeyboardHandsItToNoControl)
{
    DesktopHost host (*editor);
    host.clickOn (child (freezeChild));

    // As when the user comes back to the plug-in's window from another one.
    editor->getPeer()->handleFocusLoss();
    editor->getPeer()->handleFocusGain();
    expectKeysChangeNothing (host);
}

TEST_F (KeyFocus, TheSavePromptTakesTypingWhileOpenAndGivesTheKeysBack)
{
    DesktopHost host (*editor);
    tessaryEditor->savePreset();
    auto& dialog = dynamic_cast<InputDialog&> (*overlay().getContent());
    auto& field = dialog.getTextEditor();

    // The prompt is ready for typing as soon as it shows, without a click.
    ASSERT_TRUE (dispatchMessagesUntil ([&field] { return field.hasKeyboardFocus (false); }));

    for (const auto character : juce::String ("Hall 2"))
        host.pressKey (juce::KeyPress ((int) character, juce::ModifierKeys(), character));
    host.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (field.getText(), "Hall 2");
    EXPECT_TRUE (overlay().isVisible()) << "Return is not a choice";

    // Cancel closes the prompt and hands the keys back.
    host.clickOn (*dialog.getButtons()[1]);
    EXPECT_FALSE (overlay().isVisible());
    expectKeysChangeNothing (host);

    tessaryEditor->savePreset();
    ASSERT_TRUE (dispatchMessagesUntil ([&field] { return field.hasKeyboardFocus (false); }));
    host.pressKey (juce::KeyPress ('x', juce::ModifierKeys(), 'x'));
    EXPECT_EQ (field.getText(), "x");

    host.clickOn (*dialog.getButtons()[0]);
    EXPECT_EQ (processor->getProgramName (0), "x");
    expectKeysChangeNothing (host);
}
