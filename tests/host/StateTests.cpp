#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"
#include "tests/support/SameSamples.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;

using HostedAudio::hostState;
using HostedAudio::play;
using HostedAudio::restore;

bool isBypassed (juce::AudioProcessor& instance)
{
    return instance.getBypassParameter() != nullptr && instance.getBypassParameter()->getValue() >= 0.5f;
}
} // namespace

// A DAW saves a project with the plug-in in it and opens it again: the
// reopened instance sounds exactly like the one that was saved.
TEST (HostState, ASecondInstanceRestoredFromTheHostStateSoundsTheSame)
{
    const auto saved = HostedTessary::createInstance();
    ASSERT_NE (saved, nullptr);
    HostedAudio::makeAudible (*saved);
    HostedAudio::setParameters (*saved, { { "Low Cut", 0.3f }, { "Lows", 0.4f }, { "Highs", 0.6f }, { "Stereo", 1.0f }, { "Saturate", 0.5f } });

    const auto state = hostState (*saved);

    const auto reopened = HostedTessary::createInstance();
    ASSERT_NE (reopened, nullptr);
    restore (*reopened, state);

    // The saved instance's host still shows the values it sent; the plug-in
    // keeps them on its 0.0001 grid, and that is what the reopened one shows.
    constexpr float halfAGridStep = 0.00005f;
    const auto& savedParameters = saved->getParameters();
    const auto& reopenedParameters = reopened->getParameters();
    ASSERT_EQ (savedParameters.size(), reopenedParameters.size());
    for (int i = 0; i < savedParameters.size(); ++i)
        EXPECT_NEAR (reopenedParameters[i]->getValue(), savedParameters[i]->getValue(), halfAGridStep) << savedParameters[i]->getName (1024);

    const auto input = HostedAudio::noise (2 * (int) sampleRate);
    const auto fromSaved = play (*saved, input);
    const auto fromReopened = play (*reopened, input);

    ASSERT_TRUE (HostedAudio::allFinite (fromSaved));
    EXPECT_GT (HostedAudio::maximumDifference (fromSaved, input), 1.0e-2f) << "the saved instance does not reverberate";
    EXPECT_TRUE (TestSupport::sameSamples (fromSaved, fromReopened))
        << "largest difference " << HostedAudio::maximumDifference (fromSaved, fromReopened);
}

TEST (HostState, WithBypassOnTheOutputIsTheInput)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    HostedAudio::makeAudible (*instance);
    ASSERT_NE (instance->getBypassParameter(), nullptr);

    const auto input = HostedAudio::noise ((int) sampleRate);

    instance->getBypassParameter()->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (TestSupport::sameSamples (play (*instance, input), input));

    instance->getBypassParameter()->setValueNotifyingHost (0.0f);
    EXPECT_GT (HostedAudio::maximumDifference (play (*instance, input), input), 1.0e-2f);
}

// The bypass switch is the wrapper's own; its state travels in the wrapper's
// block of the host's state, both ways.
TEST (HostState, TheBypassTravelsInTheHostState)
{
    // Long enough for the reverb to reach the output: until it does, the dry
    // signal at 0 dB is the input itself.
    const auto input = HostedAudio::noise ((int) sampleRate);

    for (const auto bypassed : { true, false })
    {
        SCOPED_TRACE (bypassed ? "saved bypassed" : "saved playing");

        const auto saved = HostedTessary::createInstance();
        ASSERT_NE (saved, nullptr);
        HostedAudio::makeAudible (*saved);
        ASSERT_NE (saved->getBypassParameter(), nullptr);
        saved->getBypassParameter()->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        play (*saved, input);
        const auto state = hostState (*saved);

        const auto reopened = HostedTessary::createInstance();
        ASSERT_NE (reopened, nullptr);
        ASSERT_NE (reopened->getBypassParameter(), nullptr);
        reopened->getBypassParameter()->setValueNotifyingHost (bypassed ? 0.0f : 1.0f);
        play (*reopened, input);

        restore (*reopened, state);

        EXPECT_EQ (isBypassed (*reopened), bypassed);
        EXPECT_EQ (TestSupport::sameSamples (play (*reopened, input), input), bypassed);
    }
}
