#include "presets/Presets.h"

#include "presets/FileReplace.h"
#include "presets/PluginPaths.h"

namespace
{
// Saved-state header around a preset file's text: magic, text length.
constexpr juce::uint32 savedStateMagic = 0x21324356;
constexpr int savedStateHeaderSize = 8;
} // namespace

juce::File Presets::getPresetFile (const juce::String& name)
{
    const auto relativePath = name + ".xml";

    // Names come from users and from host projects: keep every file they
    // name inside the presets folder.
    if (relativePath.startsWithChar ('/'))
        return {};

    for (const auto& step : juce::StringArray::fromTokens (relativePath, "/", ""))
        if (step == "..")
            return {};

    return juce::File (PluginPaths::getPresetsDir() + "/" + relativePath);
}

juce::StringArray Presets::getPresets()
{
    juce::StringArray names;

    for (const auto& file : juce::File (PluginPaths::getPresetsDir()).findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::yes))
        names.add (file.getFileNameWithoutExtension());

    names.sort (true);
    return names;
}

void Presets::loadPreset (juce::AudioProcessor* processor, juce::String name)
{
    const auto file = getPresetFile (name);

    if (processor == nullptr || !file.existsAsFile())
        return;

    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) savedStateMagic);
        out.writeInt ((int) (juce::uint32) file.getSize());
    }
    file.loadFileAsData (block);
    block.append ("", 1);

    processor->setStateInformation (block.getData(), (int) block.getSize());
}

bool Presets::deleteCurrentPreset (juce::AudioProcessor* processor)
{
    if (processor == nullptr)
        return false;

    const auto file = getPresetFile (processor->getProgramName (0));

    if (!file.existsAsFile())
        return false;

    const bool deleted = file.deleteFile();
    const auto remaining = getPresets();
    loadPreset (processor, remaining.isEmpty() ? juce::String() : remaining[0]);
    return deleted;
}

bool Presets::savePreset (juce::AudioProcessor& processor, const juce::String& name)
{
    const auto file = getPresetFile (name);

    if (file == juce::File())
        return false;

    const auto previousName = processor.getProgramName (0);
    processor.changeProgramName (0, name);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    const bool saved = state.getSize() > savedStateHeaderSize + 1
                       && file.getParentDirectory().createDirectory().wasOk()
                       && replaceFileContent (file,
                                              static_cast<const char*> (state.getData()) + savedStateHeaderSize,
                                              state.getSize() - savedStateHeaderSize - 1);

    // A name without its file must not look saved.
    processor.changeProgramName (0, saved ? name : previousName);
    return saved;
}
