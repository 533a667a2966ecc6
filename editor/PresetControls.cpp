// The preset name with its menu, the previous and next arrows and the save prompt.
#include "editor/PluginEditor.h"

#include "presets/Presets.h"

namespace
{
constexpr int saveChoice = 0;

// Positions in a list of `count` names, from the current one (-1 when unlisted).
int nextPosition (int current, int count)
{
    return current < 0 || current == count - 1 ? 0 : current + 1;
}

int previousPosition (int current, int count)
{
    if (current < 0)
        return 0;

    return current == 0 ? count - 1 : current - 1;
}
} // namespace

void MorvReverbAudioProcessorEditor::reloadPresetName()
{
    presetNameLabel.setText (audioProcessor.getProgramName (0).toUpperCase(), juce::sendNotification);
}

void MorvReverbAudioProcessorEditor::showPresetMenu()
{
    // The window wrapper dismisses open menus before it deletes the editor;
    // the safe pointers keep a menu that outlives it some other way harmless.
    const juce::Component::SafePointer<MorvReverbAudioProcessorEditor> editor (this);

    Presets::showPresetMenu (
        &audioProcessor,
        &customLookAndFeel,
        [editor] {
            if (editor != nullptr)
                editor->reloadPresetName();
        },
        [editor] {
            if (editor != nullptr)
                editor->savePreset();
        });
}

void MorvReverbAudioProcessorEditor::savePreset()
{
    // Filling the dialog empties its text field, so every prompt starts empty.
    inputDialog.setContent ("Save Preset", { "Save", "Cancel" }, [this] (std::string name, int buttonIndex) {
        savePresetCallback (name, buttonIndex);
    });
    overlay.showContent (&inputDialog);
}

void MorvReverbAudioProcessorEditor::savePresetCallback (const std::string& name, int buttonIndex)
{
    if (buttonIndex == saveChoice)
    {
        // A save that cannot write its file keeps the previous name, so the
        // label never shows a preset that was not saved.
        Presets::savePreset (audioProcessor, juce::String::fromUTF8 (name.data(), (int) name.size()));
        reloadPresetName();
    }

    overlay.setVisible (false);
}

void MorvReverbAudioProcessorEditor::loadNextPreset() { loadPresetAt (nextPosition); }

void MorvReverbAudioProcessorEditor::loadPreviousPreset() { loadPresetAt (previousPosition); }

void MorvReverbAudioProcessorEditor::loadPresetAt (int (*choose) (int current, int count))
{
    // The list ignores case when it sorts, the search does not: Bright is
    // not bright.xml, and an unlisted name starts again from the first preset.
    // The load's restore refreshes the label.
    const auto list = Presets::getPresets();
    const int current = list.indexOf (audioProcessor.getProgramName (0));

    Presets::loadPreset (&audioProcessor, list.isEmpty() ? juce::String() : list[choose (current, list.size())]);
}
