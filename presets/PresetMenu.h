#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The preset menu that Presets::showPresetMenu opens, and what its choice does.
namespace PresetMenu
{
constexpr int saveItemId = 1;
constexpr int deleteItemId = 2;
constexpr int firstPresetItemId = 10000; // + the preset's position in the list

// What the menu's result handler keeps while the menu is open.
struct Context
{
    std::function<void()> onPresetChanged;
    juce::StringArray snapshot; // the list the preset items were made from
    std::function<void()> onSavePreset;
    juce::AudioProcessor* processor = nullptr;
};

// The menu for the listed presets, drawn with lookAndFeel.
juce::PopupMenu build (const juce::StringArray& presets, juce::LookAndFeel* lookAndFeel);
} // namespace PresetMenu

// Acts on the menu's result, itemId (0 when it closed without a choice):
// Save Preset runs onSavePreset; Delete Preset deletes the current preset's
// file and loads the first one left; a preset item loads the snapshot's name
// at its position. Both of the last two then run onPresetChanged. Other ids
// do nothing.
void handlePresetMenuResult (const PresetMenu::Context& context, int itemId);
