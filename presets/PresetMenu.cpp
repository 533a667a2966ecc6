/*
 * Builds the preset popup and acts on the chosen item. showPresetMenu bundles the callbacks,
 * processor and a snapshot of the preset list into a context. The async callback takes that
 * context by move, so it outlives this call, and handlePresetMenuResult maps the chosen id back to
 * an action.
 */
#include "presets/PresetMenu.h"

#include "presets/Presets.h"

namespace
{
// An empty std::function is skipped here, since calling one would throw.
void runIfSet (const std::function<void()>& callback)
{
    if (callback)
        callback();
}
} // namespace

juce::PopupMenu PresetMenu::build (const juce::StringArray& presets, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);

    menu.addItem (saveItemId, "Save Preset");
    menu.addItem (deleteItemId, "Delete Preset");
    menu.addSeparator();

    // Preset i gets id firstPresetItemId + i, and the result handler subtracts the same base to
    // find its name.
    for (int i = 0; i < presets.size(); ++i)
        menu.addItem (firstPresetItemId + i, presets[i]);

    return menu;
}

void Presets::showPresetMenu (juce::AudioProcessor* processor,
                              juce::LookAndFeel* lookAndFeel,
                              std::function<void()> onPresetChanged,
                              std::function<void()> onSavePreset)
{
    // The list is taken once here, so the ids in the shown menu still match the names it holds
    // when the result arrives, even if presets change meanwhile.
    PresetMenu::Context context{ std::move (onPresetChanged), getPresets(), std::move (onSavePreset), processor };
    auto menu = PresetMenu::build (context.snapshot, lookAndFeel);

    menu.showMenuAsync (juce::PopupMenu::Options(),
                        [context = std::move (context)] (int itemId) { handlePresetMenuResult (context, itemId); });
}

void handlePresetMenuResult (const PresetMenu::Context& context, int itemId)
{
    if (itemId == PresetMenu::saveItemId)
    {
        runIfSet (context.onSavePreset);
    }
    else if (itemId == PresetMenu::deleteItemId)
    {
        // The onPresetChanged callback runs after the delete so the editor shows what is current
        // afterwards.
        Presets::deleteCurrentPreset (context.processor);
        runIfSet (context.onPresetChanged);
    }
    else if (itemId >= PresetMenu::firstPresetItemId)
    {
        // The name comes from the list the menu showed (the empty name past
        // its end), and its file is read now: one removed meanwhile loads nothing.
        Presets::loadPreset (context.processor, context.snapshot[itemId - PresetMenu::firstPresetItemId]);
        runIfSet (context.onPresetChanged);
    }
}
