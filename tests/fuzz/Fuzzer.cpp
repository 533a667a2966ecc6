// One libFuzzer target: the reader of outside data that TESSARY_FUZZ_TARGET
// names (Fuzz::Target::state, preset or settings).
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Fuzz::stopOnFindings (TESSARY_FUZZ_TARGET, Fuzz::check (TESSARY_FUZZ_TARGET, data, size));
    return 0;
}
