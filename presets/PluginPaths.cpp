/*
 * Builds the per-user folder paths by appending fixed names under the user application data
 * folder. Each path extends the one before, and EnsureDirs creates them in that order.
 */
#include "presets/PluginPaths.h"

juce::String PluginPaths::getManufacturerDir()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName() + "/Brakewell";
}

juce::String PluginPaths::getPluginResourceDir() { return getManufacturerDir() + "/Tessary"; }

juce::String PluginPaths::getPresetsDir() { return getPluginResourceDir() + "/Presets"; }

juce::String PluginPaths::getSettingsFile() { return getPluginResourceDir() + "/Settings.json"; }

void PluginPaths::EnsureDirs()
{
    // Parents come before children, so each folder's parent already exists when it is created.
    for (const auto& path : { getManufacturerDir(), getPluginResourceDir(), getPresetsDir() })
    {
        const juce::File folder (path);

        // A file standing where a folder belongs is left alone.
        if (!folder.exists())
            folder.createDirectory();
    }
}
