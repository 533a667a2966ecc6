#pragma once

#include "tests/fuzz/FuzzOracles.h"

#include <cstddef>
#include <cstdint>

// The two functions that libFuzzer's main calls; each target defines both.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// What every fuzz target does once, in LLVMFuzzerInitialize, before JUCE
// looks up any per-user folder: HOME at a fresh temporary folder (removed at
// exit) and JUCE's message manager, which the processor's parameter state
// and preset-name refresh use. No X display is needed. The target's
// processor, if it has one, is made here too.
namespace Fuzz
{
void prepareProcess (Target target);

// Reads `data` as the target's kind of outside data: a saved state restored
// as a host restores a project, a preset file in the presets folder loaded by
// its name, the settings file read as a processor or an editor reads it, or
// a presets folder with a user's actions on it. All but settings share one
// processor.
Findings check (Target target, const std::uint8_t* data, std::size_t size);

// Prints the findings and aborts, so that libFuzzer keeps the input, when
// there are any.
void stopOnFindings (Target target, const Findings& findings);
} // namespace Fuzz
