// Bytes as a preset file in the presets folder, loaded by its name.
#include "tests/fuzz/FuzzProcess.h"

namespace
{
Fuzz::RestoreHarness* harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::prepareProcess();
    harness = new Fuzz::RestoreHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Fuzz::stopOnFindings (Fuzz::Target::preset, harness->loadPreset (data, size));
    return 0;
}
