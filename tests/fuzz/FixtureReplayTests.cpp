#include "tests/fuzz/FuzzOracles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>

// Every input that ever broke a fuzz target's checks (fixtures/<target>/)
// must now pass them, and so must every seed of the fuzz corpus
// (corpus/<target>/), which must moreover be what the program itself writes
// (for states and preset files). The fuzz targets' oracle on time is not
// applied here: these tests are never timed.
namespace
{
struct KeptInput
{
    Fuzz::Target target;
    juce::File file;
};

// Names the input in test listings (the test's name comes from testName).
void PrintTo (const KeptInput& input, std::ostream* out)
{
    *out << Fuzz::nameOf (input.target) << "/" << input.file.getFileName();
}

std::vector<KeptInput> keptInputs (const char* folder)
{
    std::vector<KeptInput> inputs;

    for (const auto target : { Fuzz::Target::state, Fuzz::Target::preset, Fuzz::Target::settings, Fuzz::Target::folder })
    {
        const auto directory = juce::File (TESSARY_FUZZ_DIR).getChildFile (folder).getChildFile (Fuzz::nameOf (target));
        auto files = directory.findChildFiles (juce::File::findFiles, false, "*");
        files.sort();

        for (const auto& file : files)
            inputs.push_back ({ target, file });
    }

    return inputs;
}

std::string testName (const testing::TestParamInfo<KeptInput>& info)
{
    auto name = std::string (Fuzz::nameOf (info.param.target)) + "_" + info.param.file.getFileName().toStdString();

    for (auto& c : name)
        if (!std::isalnum ((unsigned char) c))
            c = '_';

    return name;
}

// One processor per test program: each kept input runs as a test program of its own.
Fuzz::RestoreHarness& harness()
{
    static const auto made = std::make_unique<Fuzz::RestoreHarness>();
    return *made;
}

Fuzz::Findings replay (const KeptInput& input, juce::MemoryBlock& bytes)
{
    EXPECT_TRUE (input.file.loadFileAsData (bytes)) << input.file.getFullPathName();

    switch (input.target)
    {
        case Fuzz::Target::state:
            return harness().restoreState (bytes.getData(), bytes.getSize());
        case Fuzz::Target::preset:
            return harness().loadPreset (bytes.getData(), bytes.getSize());
        case Fuzz::Target::settings:
            return Fuzz::loadSettings (bytes.getData(), bytes.getSize());
        case Fuzz::Target::folder:
            return harness().useFolder (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
    }

    return {};
}

std::string listed (const Fuzz::Findings& findings)
{
    std::string text;

    for (const auto& finding : findings)
        text += "\n  - " + finding;

    return text;
}

class KeptFuzzInput : public testing::TestWithParam<KeptInput>
{
};

TEST_P (KeptFuzzInput, PassesEveryCheck)
{
    juce::MemoryBlock bytes;
    const auto findings = replay (GetParam(), bytes);
    EXPECT_TRUE (findings.empty()) << GetParam().file.getFileName() << " broke:" << listed (findings);
}

INSTANTIATE_TEST_SUITE_P (Fixtures, KeptFuzzInput, testing::ValuesIn (keptInputs ("fixtures")), testName);

class FuzzSeed : public testing::TestWithParam<KeptInput>
{
};

TEST_P (FuzzSeed, PassesEveryCheckAndIsWhatTheProgramWrites)
{
    juce::MemoryBlock bytes;
    const auto findings = replay (GetParam(), bytes);
    ASSERT_TRUE (findings.empty()) << GetParam().file.getFileName() << " broke:" << listed (findings);

    // A settings file and a folder input are not states.
    if (GetParam().target == Fuzz::Target::settings || GetParam().target == Fuzz::Target::folder)
        return;

    // A state is saved as it was restored; a preset file is a saved state's
    // text, without the 8-byte header and the closing zero byte.
    juce::MemoryBlock saved;
    harness().processor().getStateInformation (saved);
    const auto* savedBytes = static_cast<const char*> (saved.getData());
    const bool isState = GetParam().target == Fuzz::Target::state;
    const auto written = isState ? std::string (savedBytes, saved.getSize()) : std::string (savedBytes + 8, saved.getSize() - 9);
    EXPECT_EQ (written, std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()));
}

INSTANTIATE_TEST_SUITE_P (Corpus, FuzzSeed, testing::ValuesIn (keptInputs ("corpus")), testName);
} // namespace
