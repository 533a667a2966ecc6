#include "presets/PluginSettings.h"

#include "presets/FileReplace.h"
#include "presets/PluginPaths.h"

PluginSettings::Record PluginSettings::settings;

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
    const auto parsed = juce::JSON::parse (file.loadFileAsString());
    settings.LargeGui = (bool) parsed.getProperty ("LargeGui", false);
}
