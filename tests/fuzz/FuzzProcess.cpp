#include "tests/fuzz/FuzzProcess.h"

#include "tests/support/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Fuzz
{
namespace
{
    // Kept for the whole run: libFuzzer leaves by exit(), and JUCE must outlive
    // the processor that a target keeps.
    juce::ScopedJuceInitialiser_GUI* juceForTheRun = nullptr;

    void removeTemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (TestSupport::temporaryHome(), ignored);
    }
} // namespace

void prepareProcess()
{
    TestSupport::useTemporaryHome();
    std::atexit (removeTemporaryHome);
    juceForTheRun = new juce::ScopedJuceInitialiser_GUI();
}

Findings check (Target target, const std::uint8_t* data, std::size_t size)
{
    if (target == Target::settings)
        return loadSettings (data, size);

    // Made once and kept for the whole run, like JUCE itself.
    static auto* const harness = new RestoreHarness();
    return target == Target::state ? harness->restoreState (data, size) : harness->loadPreset (data, size);
}

void stopOnFindings (Target target, const Findings& findings)
{
    if (findings.empty())
        return;

    std::fprintf (stderr, "\n==== %s target: the input broke %zu promise(s)\n", nameOf (target), findings.size());

    for (const auto& finding : findings)
        std::fprintf (stderr, "  - %s\n", finding.c_str());

    std::fflush (stderr);
    // abort() skips the exit handlers that would remove it.
    removeTemporaryHome();
    std::abort();
}
} // namespace Fuzz
