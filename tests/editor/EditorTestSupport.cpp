#include "tests/editor/EditorTestSupport.h"

#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "presets/Presets.h"

namespace juce
{
// JUCE's own step of its message loop (defined in juce_events); tests
// need it because modal loops are switched off in this build.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace EditorTest
{
EditorFixture::EditorFixture()
{
    emptyPresetsFolder();
    PluginSettings::settings.LargeGui = false;
    PluginSettings::Save();

    processor = std::make_unique<MorvReverbAudioProcessor>();
    editor.reset (processor->createEditorIfNeeded());
    tessaryEditor = dynamic_cast<MorvReverbAudioProcessorEditor*> (editor.get());
}

EditorFixture::~EditorFixture()
{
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
    const auto name = processor.getProgramName (0);

    for (const auto& preset : names)
        EXPECT_TRUE (Presets::savePreset (processor, preset)) << preset;

    processor.changeProgramName (0, name);
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position)
{
    const auto now = juce::Time::getCurrentTime();
    const auto where = position.toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             where,
             juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             where,
             now,
             1,
             false };
}

bool dispatchMessagesUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::dispatchNextMessageOnSystemQueue (true);
        juce::Thread::sleep (1);
    }

    return true;
}

DesktopHost::DesktopHost (juce::Component& editorToHost)
    : editor (editorToHost)
{
    // Room for the editor at any scale up to 1.
    window.setBounds (0, 0, MorvReverbAudioProcessorEditor::logicalWidth, MorvReverbAudioProcessorEditor::logicalHeight);
    window.addAndMakeVisible (editor);
    window.addToDesktop (0);
    window.setVisible (true);
}

DesktopHost::~DesktopHost()
{
    window.removeFromDesktop();
    window.removeChildComponent (&editor);
}

void DesktopHost::moveTo (juce::Point<float> logicalPosition)
{
    send (logicalPosition, {});
}

void DesktopHost::click (juce::Point<float> logicalPosition)
{
    send (logicalPosition, {});
    send (logicalPosition, juce::ModifierKeys::leftButtonModifier);
    send (logicalPosition, {});
}

void DesktopHost::send (juce::Point<float> logicalPosition, juce::ModifierKeys buttons)
{
    // Each event a little later than the last, so no two look like one.
    time += 100;
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                        window.getLocalPoint (&editor, logicalPosition),
                                        buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        time);
}
} // namespace EditorTest
