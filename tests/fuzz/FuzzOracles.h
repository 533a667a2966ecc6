#pragma once

#include "plugin/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the plug-in promises for any bytes that reach it from outside, checked
// on its own code: by the fuzz targets (clang, libFuzzer, sanitizers) and by
// the replay of kept inputs in the normal test build. HOME must already point
// at a folder of the caller's own, since the processor reads and writes its
// per-user files.
namespace Fuzz
{
// The readers that the fuzz targets drive; each kept input belongs to one.
enum class Target
{
    state,
    preset,
    settings,
    folder
};

const char* nameOf (Target target);

// Each entry is one broken promise, in words; empty when all checks passed.
using Findings = std::vector<std::string>;

// One prepared processor, reused for every input (constructing one costs far
// more than a restore). Each input starts from the same audible state, so
// that what an input does depends on nothing run before it.
class RestoreHarness
{
public:
    RestoreHarness();
    ~RestoreHarness();

    // The bytes as a host's saved state, given to setStateInformation.
    Findings restoreState (const void* data, size_t size);

    // The bytes as a preset file in the presets folder, loaded by name.
    Findings loadPreset (const void* data, size_t size);

    // The bytes as a presets folder and what a user does with it
    // (tests/fuzz/FolderInput.h): the folder is laid out anew, the actions
    // run one by one, each followed by the checks of FolderChecks.h.
    Findings useFolder (const std::uint8_t* data, size_t size);

    MorvReverbAudioProcessor& processor() { return *plugin; }

private:
    void startFromBaseline();
    Findings checkAfterRestore();

    std::unique_ptr<MorvReverbAudioProcessor> plugin;
    juce::MemoryBlock baseline;
};

// The bytes as "Settings.json", read by PluginSettings::Load: it must come
// back (the fuzz targets stop on a hang) and leave an existing file as it was.
Findings loadSettings (const void* data, size_t size);

// The processor's state at the end of a restore. The values must lie in
// 0..1 and be finite; saving, restoring that and saving again must give the
// same bytes; and a block of noise must come out finite.
Findings checkRestoredProcessor (MorvReverbAudioProcessor& processor);

// The file that the preset target writes and loads.
juce::File fuzzedPresetFile();

// Valid UTF-8 (no overlong forms, surrogates or code points above U+10FFFF)
// holding only characters that XML 1.0 allows. Written apart from the
// program's own check, so that the two do not share a mistake.
bool isXmlText (const char* text, size_t size);

// Bytes as readable text for a finding: printable ASCII kept, the rest as
// \xNN, cut after `limit` bytes.
std::string printable (const char* bytes, size_t size, size_t limit = 240);
} // namespace Fuzz
