/*
 * Builds the editor tests' fixture and the helpers around it. The constructor resets the presets
 * folder and settings before it creates the processor and editor, and the destructor tears down in
 * reverse. The helpers give access to parameters and the read-out. The editor is hosted in a
 * desktop window whose peer delivers keys.
 */
#include "tests/editor/EditorTestSupport.h"

#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "presets/Presets.h"

namespace EditorTest
{
EditorFixture::EditorFixture()
{
    // The settings are saved before the processor exists, so the new editor starts at the small
    // size.
    emptyPresetsFolder();
    PluginSettings::settings.LargeGui = false;
    PluginSettings::Save();

    processor = std::make_unique<MorvReverbAudioProcessor>();
    editor.reset (processor->createEditorIfNeeded());
    tessaryEditor = dynamic_cast<MorvReverbAudioProcessorEditor*> (editor.get());
}

EditorFixture::~EditorFixture()
{
    // Menus are dismissed and the editor closed first. The message loop then runs briefly with a
    // condition that never holds, so queued callbacks finish before the processor goes.
    juce::PopupMenu::dismissAllActiveMenus();
    closeEditor();
    dispatchMessagesUntil ([] { return false; }, 20);
    processor.reset();
}

void EditorFixture::closeEditor()
{
    editor.reset();
    tessaryEditor = nullptr;
}

juce::Component& EditorFixture::controlFor (int parameterIndex)
{
    // Parameters 12 to 16 are not knobs, and their children do not follow parameter order:
    // parameter 14 is stereoChild (19) but 15 is saturateChild (18).
    switch (parameterIndex)
    {
        case 12:
            return child (stagesChild);
        case 13:
            return child (shimmerChild);
        case 14:
            return child (stereoChild);
        case 15:
            return child (saturateChild);
        case 16:
            return child (freezeChild);
        default:
            return knob (parameterIndex);
    }
}

float EditorFixture::parameterValue (int index)
{
    return processor->parameters.getParameter (ParameterIds[index])->getValue();
}

void EditorFixture::setParameter (int index, float value)
{
    processor->parameters.getParameter (ParameterIds[index])->setValueNotifyingHost (value);
}

juce::String EditorFixture::readoutAfterTick()
{
    // Calling the timer callback directly updates the read-out without waiting for a real tick.
    tessaryEditor->timerCallback();
    return readout().getText();
}

juce::File presetsFolder() { return juce::File (PluginPaths::getPresetsDir()); }

juce::File emptyPresetsFolder()
{
    const auto folder = presetsFolder();
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

void savePresets (MorvReverbAudioProcessor& processor, const juce::StringArray& names)
{
    // Each save makes its preset the program name, so the original name is put back after the
    // loop.
    const auto name = processor.getProgramName (0);

    for (const auto& preset : names)
        EXPECT_TRUE (Presets::savePreset (processor, preset)) << preset;

    processor.changeProgramName (0, name);
}

DesktopHost::DesktopHost (juce::Component& editorToHost)
    : editor (editorToHost)
{
    window.content().addAndMakeVisible (editor);
}

DesktopHost::~DesktopHost()
{
    // The editor is only borrowed, so it is detached before the window is destroyed.
    window.content().removeChildComponent (&editor);
}

void DesktopHost::pressKey (const juce::KeyPress& key)
{
    auto* peer = window.content().getPeer();
    peer->handleKeyUpOrDown (true);
    peer->handleKeyPress (key);
    peer->handleKeyUpOrDown (false);
}

} // namespace EditorTest
