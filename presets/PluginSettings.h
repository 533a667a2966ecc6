#pragma once

#include <atomic>

// The process-wide settings record and its file "Settings.json".
struct PluginSettings
{
    struct Record
    {
        // The editor's large, display-fitted scale. Atomic because processors
        // (host thread) and editors (message thread) both load and save it.
        std::atomic<bool> LargeGui{ true };
    };

    static Record settings;

    // Writes `settings` to the settings file (whole, through a temporary file).
    static void Save();

    // Reads the settings file into `settings`, or writes it when it is missing.
    static void Load();
};
