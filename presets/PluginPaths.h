#pragma once

#include <juce_core/juce_core.h>

// The per-user folder tree: <application data>/Brakewell/Tessary, holding
// "Settings.json" and the folder "Presets".
struct PluginPaths
{
    static juce::String getManufacturerDir();
    static juce::String getPluginResourceDir();
    static juce::String getPresetsDir();
    static juce::String getSettingsFile();

    // Creates the maker, product and presets folders where nothing stands yet.
    static void EnsureDirs();
};
