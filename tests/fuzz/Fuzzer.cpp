// One libFuzzer target: the reader of outside data that TESSARY_FUZZ_TARGET
// names (Fuzz::Target::state, preset, settings or folder).
#include "tests/fuzz/FuzzProcess.h"
#include "tests/fuzz/TimeBudget.h"

#include <chrono>

namespace
{
Fuzz::Findings timedCheck (const std::uint8_t* data, std::size_t size, std::chrono::steady_clock::duration& elapsed)
{
    const auto start = std::chrono::steady_clock::now();
    auto findings = Fuzz::check (TESSARY_FUZZ_TARGET, data, size);
    elapsed = std::chrono::steady_clock::now() - start;
    return findings;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::prepareProcess (TESSARY_FUZZ_TARGET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::chrono::steady_clock::duration elapsed;
    auto findings = timedCheck (data, size, elapsed);

    // A machine shared with other work stalls now and then for a few hundred
    // milliseconds; work that grows too fast with the input is slow every
    // time. So an input past its budget counts only when it is again.
    if (findings.empty() && Fuzz::checkTime (TESSARY_FUZZ_TARGET, size, elapsed))
    {
        findings = timedCheck (data, size, elapsed);

        if (const auto late = Fuzz::checkTime (TESSARY_FUZZ_TARGET, size, elapsed))
            findings.push_back (*late + ", twice in a row");
    }

    Fuzz::stopOnFindings (TESSARY_FUZZ_TARGET, findings);
    return 0;
}
