#include "presets/PluginSettings.h"

#include "presets/BoundedFileRead.h"
#include "presets/FileReplace.h"
#include "presets/JsonGate.h"
#include "presets/PluginPaths.h"

PluginSettings::Record PluginSettings::settings;

namespace
{
// The file this program writes is 25 bytes at most; anything far larger is
// not a settings file.
constexpr size_t largestSettingsFile = 64 * 1024;

// The settings text as JUCE reads it, or void when it is not text that JUCE
// may be given.
juce::var parseSettings (std::string text)
{
    // A UTF-8 byte-order mark is allowed before JSON text and skipped by readers.
    if (text.compare (0, 3, "\xef\xbb\xbf") == 0)
        text.erase (0, 3);

    if (!JsonGate::admits (text))
        return {};

    return juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()));
}
} // namespace

void PluginSettings::Save()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("LargeGui", settings.LargeGui.load());
    const auto text = juce::JSON::toString (juce::var (object), false);

    PluginPaths::EnsureDirs();
    replaceFileContent (juce::File (PluginPaths::getSettingsFile()), text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void PluginSettings::Load()
{
    PluginPaths::EnsureDirs();
    auto content = BoundedFileRead::read (juce::File (PluginPaths::getSettingsFile()), largestSettingsFile);

    if (content.kind == BoundedFileRead::Content::Kind::notAFile)
    {
        Save();
        return;
    }

    // Anything there that cannot be read counts as unparseable; it is not rewritten.
    PluginPaths::EnsureDirs();
    const auto parsed = content.kind == BoundedFileRead::Content::Kind::read ? parseSettings (std::move (content.bytes)) : juce::var();
    settings.LargeGui = (bool) parsed.getProperty ("LargeGui", false);
}
