// One libFuzzer target: the reader of outside data that TESSARY_FUZZ_TARGET
// names (Fuzz::Target::state, preset, settings or folder).
#include "tests/fuzz/FuzzProcess.h"
#include "tests/fuzz/TimeBudget.h"

#include <chrono>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::prepareProcess (TESSARY_FUZZ_TARGET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto start = std::chrono::steady_clock::now();
    auto findings = Fuzz::check (TESSARY_FUZZ_TARGET, data, size);

    if (const auto late = Fuzz::checkTime (TESSARY_FUZZ_TARGET, size, std::chrono::steady_clock::now() - start))
        findings.push_back (*late);

    Fuzz::stopOnFindings (TESSARY_FUZZ_TARGET, findings);
    return 0;
}
