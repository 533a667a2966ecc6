#include "presets/Presets.h"

#include "outside/BoundedFileRead.h"
#include "outside/FileReplace.h"
#include "outside/FolderCreation.h"
#include "outside/FolderListing.h"
#include "outside/SavedState.h"
#include "outside/Utf8Text.h"
#include "outside/XmlGate.h"
#include "presets/PluginPaths.h"

#include <cstring>

namespace
{
// A preset file holds a saved state's text; anything larger is not one.
constexpr size_t largestPresetFile = XmlGate::maximumTextSize;

// The saved-state block around a preset file's text. A file that could not
// be read gives no text: the length field, which counts the text that
// follows, is then 0 (as for an empty file), whatever size the file claims.
juce::MemoryBlock savedStateAround (const BoundedFileRead::Content& content)
{
    const bool hasText = content.kind == BoundedFileRead::Content::Kind::read;
    const auto textSize = hasText ? content.bytes.size() : 0;

    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) SavedState::magic);
        out.writeInt ((int) (juce::uint32) textSize);
        out.write (content.bytes.data(), textSize);
        out.writeByte (0);
    }
    return block;
}

bool sameText (const juce::String& a, const juce::String& b) { return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0; }

// True when the file reads back as the preset `name`: a restore of it would
// apply exactly this name.
bool holdsPreset (const juce::File& file, const juce::String& name)
{
    const auto content = BoundedFileRead::read (file, largestPresetFile);

    if (content.kind != BoundedFileRead::Content::Kind::read)
        return false;

    const auto block = savedStateAround (content);
    const auto document = SavedState::read (block.getData(), (int) block.getSize());
    return document && sameText (SavedState::presetNameOf (*document), name);
}

// True when loading the state's text gives the name back and every
// parameter element a readable value: the text passes the gate within its
// bounds, so the preset loads as it was saved.
bool comesBackUnchanged (const juce::MemoryBlock& state, const juce::String& name)
{
    const auto document = SavedState::read (state.getData(), (int) state.getSize());

    if (!document || !sameText (SavedState::presetNameOf (*document), name))
        return false;

    for (const auto& parameter : document->parameters)
        if (!parameter.value || !SavedState::isReadableValue (*parameter.value))
            return false;

    return true;
}

bool writePresetFile (const juce::File& file, const juce::MemoryBlock& state)
{
    FolderCreation folders (file.getParentDirectory());

    if (!folders.succeeded()
        || !replaceFileContent (file, static_cast<const char*> (state.getData()) + SavedState::headerSize, state.getSize() - SavedState::headerSize - 1))
        return false;

    folders.keep();
    return true;
}
} // namespace

juce::File Presets::getPresetFile (const juce::String& name)
{
    // A juce::String keeps any bytes it is given (a host's state, a user's
    // typing), and JUCE's path clean-up steps through ill-formed UTF-8
    // inconsistently and can loop for ever: such a name never becomes a path.
    // (Up to the terminating zero: JUCE's own byte count can run past it.)
    if (!Utf8Text::isWellFormed (name.toRawUTF8()))
        return {};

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

    for (const auto& fileName : FolderListing::regularFileNames (PluginPaths::getPresetsDir().toStdString()))
    {
        // Up to the last ".", unless that is the first character.
        const auto dot = fileName.rfind ('.');
        const auto length = dot == std::string::npos || dot == 0 ? fileName.size() : dot;

        // The listing gives only well-formed UTF-8.
        names.add (juce::String::fromUTF8 (fileName.data(), (int) length));
    }

    names.sort (true);
    return names;
}

void Presets::loadPreset (juce::AudioProcessor* processor, juce::String name)
{
    const auto file = getPresetFile (name);

    if (processor == nullptr || file == juce::File())
        return;

    const auto content = BoundedFileRead::read (file, largestPresetFile);

    if (content.kind == BoundedFileRead::Content::Kind::notAFile)
        return;

    const auto block = savedStateAround (content);
    processor->setStateInformation (block.getData(), (int) block.getSize());
}

bool Presets::deleteCurrentPreset (juce::AudioProcessor* processor)
{
    if (processor == nullptr)
        return false;

    const auto name = processor->getProgramName (0);
    const auto file = getPresetFile (name);

    // Only the file that reads back as this very name is the current
    // preset's. The empty name never is: every unreadable restore leaves it,
    // and names that JUCE reads back changed (whitespace only) become it.
    if (name.isEmpty() || file == juce::File() || !holdsPreset (file, name))
        return false;

    const bool deleted = file.deleteFile();
    const auto remaining = getPresets();
    loadPreset (processor, remaining.isEmpty() ? juce::String() : remaining[0]);
    return deleted;
}

bool Presets::savePreset (juce::AudioProcessor& processor, const juce::String& name)
{
    // The empty name's file, ".xml", would be a preset that no restore names.
    if (name.isEmpty() || !SavedState::carriesNameUnchanged (name))
        return false;

    const auto file = getPresetFile (name);

    if (file == juce::File())
        return false;

    const auto previousName = processor.getProgramName (0);
    processor.changeProgramName (0, name);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // A preset that would not load back as it was saved is not written.
    const bool saved = state.getSize() > SavedState::headerSize + 1
                       && comesBackUnchanged (state, name)
                       && writePresetFile (file, state);

    // A name without its file must not look saved.
    processor.changeProgramName (0, saved ? name : previousName);
    return saved;
}
