#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"
#include "tests/support/MemoryAllowance.h"
#include "tests/support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
// A HOME of its own for one test, holding the plug-in's per-user folders;
// the test program's HOME comes back afterwards.
class OwnHome
{
public:
    OwnHome()
        : previous (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
    {
        char pattern[] = "/tmp/tessary-hostile-home-XXXXXX";
        folder = ::mkdtemp (pattern) != nullptr ? pattern : "";
        ::setenv ("HOME", folder.c_str(), 1);
        presets().createDirectory();
    }

    ~OwnHome()
    {
        ::setenv ("HOME", previous.c_str(), 1);
        if (!folder.empty())
            juce::File (folder).deleteRecursively();
    }

    OwnHome (const OwnHome&) = delete;
    OwnHome& operator= (const OwnHome&) = delete;

    juce::File product() const { return juce::File (folder).getChildFile (".config/Brakewell/Tessary"); }
    juce::File presets() const { return product().getChildFile ("Presets"); }

private:
    std::string previous, folder;
};

// Ends the test program if it is still alive after `seconds`: a plug-in that
// hangs then fails the run instead of blocking it.
class Watchdog
{
public:
    Watchdog (int seconds, std::string what)
        : thread ([this, seconds, what = std::move (what)] {
            std::unique_lock<std::mutex> lock (mutex);
            if (!woken.wait_for (lock, std::chrono::seconds (seconds), [this] { return finished; }))
            {
                std::fprintf (stderr, "%s did not finish within %d s\n", what.c_str(), seconds);
                std::_Exit (1);
            }
        })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }
        woken.notify_one();
        thread.join();
    }

    Watchdog (const Watchdog&) = delete;
    Watchdog& operator= (const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable woken;
    bool finished = false;
    std::thread thread;
};

using TestSupport::HostileFile;

// What stands where the plug-in looks for a file: a special file, or text
// that JUCE's own parsers could not take.
enum class Content
{
    fifo,
    linkToDevZero,
    sparseHuge,
    singleQuoteNesting, // JUCE's JSON parser recursed through it until the stack ran out
    deepXml,
    base64Blob, // JUCE's value trees allocated what its size claimed
};

std::string nameOf (Content content)
{
    switch (content)
    {
        case Content::fifo:
            return "Fifo";
        case Content::linkToDevZero:
            return "LinkToDevZero";
        case Content::sparseHuge:
            return "SparseHuge";
        case Content::singleQuoteNesting:
            return "SingleQuoteNesting";
        case Content::deepXml:
            return "DeepXml";
        case Content::base64Blob:
            return "Base64Blob";
    }

    return "Unknown";
}

bool make (const juce::File& file, Content content)
{
    const auto path = file.getFullPathName();

    switch (content)
    {
        case Content::fifo:
            return TestSupport::makeHostileFile (path, HostileFile::fifo);
        case Content::linkToDevZero:
            return TestSupport::makeHostileFile (path, HostileFile::linkToDevZero);
        case Content::sparseHuge:
            return TestSupport::makeHostileFile (path, HostileFile::sparseHuge);
        case Content::singleQuoteNesting:
            return file.replaceWithText ("['\"'," + juce::String::repeatedString ("[", 100000));
        case Content::deepXml:
            return file.replaceWithText (juce::String::repeatedString ("<Tessary>", 100000));
        case Content::base64Blob:
            return file.replaceWithText ("<Tessary><x base64:blob=\"-1.A\"/></Tessary>");
    }

    return false;
}

std::string describe (const juce::File& file) { return TestSupport::describeFile (file.getFullPathName()); }

struct HostileHome
{
    Content settings, basicReverb;
};

class HostileFiles : public testing::TestWithParam<HostileHome>
{
};

// A user's folder may hold anything where the plug-in looks for its settings
// and its first preset. A DAW opening a project must still get an instance
// at once, and it must play.
TEST_P (HostileFiles, AHostedInstanceStartsInBoundedTimeAndPlays)
{
    const OwnHome home;
    const auto settingsFile = home.product().getChildFile ("Settings.json");
    const auto presetFile = home.presets().getChildFile ("Basic Reverb.xml");
    ASSERT_TRUE (make (settingsFile, GetParam().settings));
    ASSERT_TRUE (make (presetFile, GetParam().basicReverb));
    const auto settingsBefore = describe (settingsFile);
    const auto presetBefore = describe (presetFile);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    {
        const TestSupport::MemoryAllowance allowance;
        const Watchdog watchdog (60, "Creating the plug-in with hostile per-user files");
        instance = HostedTessary::createInstance();
    }
    ASSERT_NE (instance, nullptr);

    HostedAudio::makeAudible (*instance);
    instance->prepareToPlay (48000.0, 512);
    auto audio = HostedAudio::noise (48000);
    HostedAudio::process (*instance, audio, 512);
    instance->releaseResources();

    EXPECT_TRUE (HostedAudio::allFinite (audio));
    EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-3f);
    EXPECT_EQ (describe (settingsFile), settingsBefore);
    EXPECT_EQ (describe (presetFile), presetBefore);
}

INSTANTIATE_TEST_SUITE_P (Homes,
                          HostileFiles,
                          testing::Values (HostileHome{ Content::singleQuoteNesting, Content::fifo },
                                           HostileHome{ Content::fifo, Content::singleQuoteNesting },
                                           HostileHome{ Content::linkToDevZero, Content::deepXml },
                                           HostileHome{ Content::sparseHuge, Content::linkToDevZero },
                                           HostileHome{ Content::singleQuoteNesting, Content::sparseHuge },
                                           HostileHome{ Content::fifo, Content::base64Blob }),
                          [] (const testing::TestParamInfo<HostileHome>& home) {
                              return "Settings" + nameOf (home.param.settings) + "Preset" + nameOf (home.param.basicReverb);
                          });
} // namespace
