/*
 * Tests the preset menu in two halves: PresetMenu::build, which lays out the items, and
 * handlePresetMenuResult, which acts on the id the menu returns. The item tests read a built menu
 * back through MenuItemIterator. The result tests feed ids straight to the handler with a Context
 * holding a processor, a snapshot of the preset list and two callbacks that record their calls.
 * Whether a preset was loaded is read from the Dry parameter, which every saved preset holds at
 * 0.5 while the live value is 0.9.
 */
#include "tests/editor/EditorTestSupport.h"

#include "presets/PresetMenu.h"
#include "presets/Presets.h"

using namespace EditorTest;

namespace
{
// A plain copy of the item fields the tests compare, so results can be checked by index.
struct MenuItem
{
    int id;
    juce::String text;
    bool separator;
};

// Walks only the top level; each item must be enabled, unticked and without a submenu, so the menu
// is expected to be flat.
std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        EXPECT_EQ (item.subMenu, nullptr);
        items.push_back ({ item.itemID, item.text, item.isSeparator });
    }

    return items;
}

// A processor with the presets Air, bright and Warm, Dry at 0.5 in each,
// and a record of the menu's callbacks.
struct MenuResult : public ::testing::Test
{
    // The order matters: Dry is 0.5 while the presets are saved, then 0.9, so that a load is told
    // apart by the value returning to 0.5. The snapshot is taken after saving, so it lists the
    // three names in the order getPresets gives them.
    MenuResult()
    {
        emptyPresetsFolder();
        processor = std::make_unique<MorvReverbAudioProcessor>();
        processor->parameters.getParameter ("Dry")->setValueNotifyingHost (0.5f);
        savePresets (*processor, { "Air", "bright", "Warm" });
        processor->parameters.getParameter ("Dry")->setValueNotifyingHost (0.9f);

        context.onPresetChanged = [this] { calls.add ("changed"); };
        context.onSavePreset = [this] { calls.add ("save"); };
        context.snapshot = Presets::getPresets();
        context.processor = processor.get();
    }

    float dry() { return processor->parameters.getParameter ("Dry")->getValue(); }
    // An exact comparison, since a load is expected to set the saved value itself.
    bool loaded() { return dry() == 0.5f; }

    std::unique_ptr<MorvReverbAudioProcessor> processor;
    PresetMenu::Context context;
    juce::StringArray calls;
};
} // namespace

// Save is id 1, Delete id 2, then a separator, then each name gets 10000 plus its index; the
// repeated Air keeps its own item and id 10003. An empty list leaves only the first three items.
TEST (PresetMenuItems, SaveDeleteSeparatorThenThePresetsInListOrder)
{
    CustomLookAndFeel lookAndFeel;
    const auto items = itemsOf (PresetMenu::build ({ "Air", "bright", "Warm", "Air" }, &lookAndFeel));

    ASSERT_EQ (items.size(), 7u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Save Preset");
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (items[1].text, "Delete Preset");
    EXPECT_TRUE (items[2].separator);

    const char* names[] = { "Air", "bright", "Warm", "Air" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[(size_t) i + 3].id, 10000 + i);
        EXPECT_EQ (items[(size_t) i + 3].text, names[i]);
    }

    EXPECT_EQ (itemsOf (PresetMenu::build ({}, &lookAndFeel)).size(), 3u);
}

TEST_F (MenuResult, ClosedWithoutAChoiceOrAnUnknownIdNothingHappens)
{
    // 0 is a menu closed without a choice; the other ids belong to no item, including 3, just past
    // Delete, and 9999, just below the first preset.
    for (int id : { 0, 3, 42, 9999, -1, -10000 })
    {
        handlePresetMenuResult (context, id);
        EXPECT_TRUE (calls.isEmpty()) << id;
        EXPECT_FALSE (loaded()) << id;
    }

    // No id deleted a preset either.
    EXPECT_EQ (Presets::getPresets().size(), 3);
}

TEST_F (MenuResult, SavePresetRunsOnlyTheSaveCallback)
{
    handlePresetMenuResult (context, 1);
    EXPECT_EQ (calls, juce::StringArray ("save"));
    EXPECT_FALSE (loaded());
}

// Dry is moved back to 0.9 before each id so every pass proves a fresh load; item 10000 plus i
// loads snapshot entry i and calls onPresetChanged once.
TEST_F (MenuResult, APresetItemLoadsTheSnapshotsName)
{
    for (int i = 0; i < 3; ++i)
    {
        processor->parameters.getParameter ("Dry")->setValueNotifyingHost (0.9f);
        handlePresetMenuResult (context, 10000 + i);
        EXPECT_EQ (processor->getProgramName (0), context.snapshot[i]);
        EXPECT_TRUE (loaded());
    }

    EXPECT_EQ (calls, juce::StringArray ("changed", "changed", "changed"));
}

// 10003 lies past the three-name snapshot, and 10002 still names Warm in the snapshot after its
// file is gone; none of these loads, yet each still runs onPresetChanged.
TEST_F (MenuResult, AnItemPastTheSnapshotOrAFileGoneSinceLoadsNothing)
{
    processor->changeProgramName (0, "Mine");

    handlePresetMenuResult (context, 10003);
    handlePresetMenuResult (context, std::numeric_limits<int>::max());
    presetsFolder().getChildFile ("Warm.xml").deleteFile();
    handlePresetMenuResult (context, 10002);

    EXPECT_EQ (processor->getProgramName (0), "Mine");
    EXPECT_FALSE (loaded());
    EXPECT_EQ (calls, juce::StringArray ("changed", "changed", "changed"));
}

// Deleting Air, the current preset, leaves bright first and loads it.
TEST_F (MenuResult, DeleteRemovesTheCurrentPresetAndLoadsTheFirstLeft)
{
    processor->changeProgramName (0, "Air");
    handlePresetMenuResult (context, 2);

    EXPECT_FALSE (presetsFolder().getChildFile ("Air.xml").exists());
    EXPECT_EQ (processor->getProgramName (0), "bright");
    EXPECT_TRUE (loaded());
    EXPECT_EQ (calls, juce::StringArray ("changed"));
}

// With no file for the default name nothing is deleted or loaded, but onPresetChanged still runs
// once.
TEST_F (MenuResult, DeleteWithoutAFileForTheNameDeletesAndLoadsNothing)
{
    processor->changeProgramName (0, "-----");
    handlePresetMenuResult (context, 2);

    EXPECT_EQ (Presets::getPresets().size(), 3);
    EXPECT_EQ (processor->getProgramName (0), "-----");
    EXPECT_FALSE (loaded());
    EXPECT_EQ (calls, juce::StringArray ("changed"));
}

// With both callbacks null the save id and a preset id run without calling them, and the load
// still happens.
TEST_F (MenuResult, EmptyCallbacksAreSkipped)
{
    context.onPresetChanged = nullptr;
    context.onSavePreset = nullptr;

    handlePresetMenuResult (context, 1);
    handlePresetMenuResult (context, 10000);
    EXPECT_TRUE (loaded());
}

TEST_F (MenuResult, TheMenuClosedWithoutAChoiceRunsNoCallback)
{
    CustomLookAndFeel lookAndFeel;
    // showPresetMenu is handed the same recording callbacks, so any result it reports after
    // closing would appear in calls.
    Presets::showPresetMenu (processor.get(), &lookAndFeel, context.onPresetChanged, context.onSavePreset);

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Lets queued messages run so that a result posted when the menu closed would have been
    // handled before the checks.
    dispatchMessagesUntil ([] { return false; }, 100);
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_FALSE (loaded());
}
