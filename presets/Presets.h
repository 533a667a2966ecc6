#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Preset files: one "<name>.xml" per preset in the presets folder, holding the
// XML text of the processor's saved state.
struct Presets
{
    // The names of the files in the presets folder (sub-folders not entered),
    // without extension, sorted ignoring case. Files whose names are not text,
    // and the temporary files of saves, are left out.
    static juce::StringArray getPresets();

    // Restores the preset file of `name` into `processor` through its
    // setStateInformation; does nothing when there is no such file (or a
    // folder). Anything else there that is not a regular file of sane size
    // restores as a file that cannot be opened: no text.
    static void loadPreset (juce::AudioProcessor* processor, juce::String name);

    // Deletes the file of the processor's current preset name, if there is
    // one, then loads the first listed preset. Returns true when a file was
    // deleted. Only a file that reads back as a preset of that very name is
    // its file: nothing is deleted or loaded otherwise, nor for the empty name.
    static bool deleteCurrentPreset (juce::AudioProcessor* processor);

    // Saves the processor's state as the preset `name`, which becomes its
    // program name. Returns true only when the file was written whole; on
    // failure the file system and the program name are as they were. The
    // empty name, and a name that would not come back from the file
    // unchanged (white space only, a CR, characters XML cannot carry,
    // ill-formed text, more than a state carries), are refused.
    static bool savePreset (juce::AudioProcessor& processor, const juce::String& name);

    // Opens the preset menu (Save Preset, Delete Preset, then every listed
    // preset) and returns at once; the choice is handled when the menu
    // closes (presets/PresetMenu.h).
    static void showPresetMenu (juce::AudioProcessor* processor,
                                juce::LookAndFeel* lookAndFeel,
                                std::function<void()> onPresetChanged,
                                std::function<void()> onSavePreset);

    // The file of a preset name: the presets folder, "/", the name, ".xml".
    // A "/" in the name is a sub-folder. Names whose file would lie outside the
    // presets folder (absolute, or with a ".." step) give juce::File().
    static juce::File getPresetFile (const juce::String& name);
};
