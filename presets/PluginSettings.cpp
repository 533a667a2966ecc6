#include "presets/PluginSettings.h"

#include "outside/BoundedFileRead.h"
#include "outside/FileReplace.h"
#include "outside/JsonGate.h"
#include "presets/PluginPaths.h"

PluginSettings::Record PluginSettings::settings;

namespace
{
// The file this program writes is 25 bytes at most; anything far larger is
// not a settings file.
constexpr size_t largestSettingsFile = 4 * 1024;

// True when the settings text says "LargeGui" is on. JUCE never parses it:
// only the one key is read.
bool readsLargeGui (std::string_view text)
{
    // A UTF-8 byte-order mark is allowed before JSON text and skipped by readers.
    if (text.substr (0, 3) == "\xef\xbb\xbf")
        text.remove_prefix (3);

    return JsonGate::readsAsTrue (text, "LargeGui");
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
    settings.LargeGui = content.kind == BoundedFileRead::Content::Kind::read && readsLargeGui (content.bytes);
}
