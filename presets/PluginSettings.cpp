#include "presets/PluginSettings.h"

#include "presets/FileReplace.h"
#include "presets/PluginPaths.h"

PluginSettings::Record PluginSettings::settings;

namespace
{
// JUCE's JSON parser recurses once per level of nesting; text nested far
// deeper than any settings file is read as unparseable instead.
bool nestsTooDeep (const juce::String& text)
{
    constexpr int deepestExpected = 32;
    int depth = 0;
    bool inString = false, escaped = false;

    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > deepestExpected)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }

    return false;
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
    const juce::File file (PluginPaths::getSettingsFile());

    if (!file.existsAsFile())
    {
        Save();
        return;
    }

    PluginPaths::EnsureDirs();
    const auto text = file.loadFileAsString();
    const auto parsed = nestsTooDeep (text) ? juce::var() : juce::JSON::parse (text);
    settings.LargeGui = (bool) parsed.getProperty ("LargeGui", false);
}
