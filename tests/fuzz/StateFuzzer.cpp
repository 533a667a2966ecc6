// Bytes as a saved state, restored as a host restores a project.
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
    Fuzz::stopOnFindings (Fuzz::Target::state, harness->restoreState (data, size));
    return 0;
}
