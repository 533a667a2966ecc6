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

    // Made once and kept for the whole run, like JUCE itself.
    RestoreHarness& harness()
    {
        static auto* const made = new RestoreHarness();
        return *made;
    }
} // namespace

void prepareProcess (Target target)
{
    TestSupport::useTemporaryHome();
    std::atexit (removeTemporaryHome);
    juceForTheRun = new juce::ScopedJuceInitialiser_GUI();

    // Made before the first input, whose time would otherwise include it.
    if (target != Target::settings)
        harness();
}

Findings check (Target target, const std::uint8_t* data, std::size_t size)
{
    switch (target)
    {
        case Target::settings:
            return loadSettings (data, size);
        case Target::state:
            return harness().restoreState (data, size);
        case Target::preset:
            return harness().loadPreset (data, size);
        case Target::folder:
            return harness().useFolder (data, size);
    }

    return {};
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
