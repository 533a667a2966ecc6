#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace TestSupport;

namespace
{
juce::MemoryBlock stateWith (float value, bool stereo, const juce::String& name)
{
    auto source = makeProcessor();
    for (int index = 0; index < numParameters; ++index)
        setParameter (*source, index, index == 14 ? (stereo ? 1.0f : 0.0f) : value);
    source->changeProgramName (0, name);
    return stateOf (*source);
}

// One thread processes without pause while a host thread automates
// parameters and another restores and saves states. The engines must only
// ever see whole changes: no data race (the ThreadSanitizer build checks),
// finite output, and the last change wins once the others stop.
TEST (Concurrency, ProcessingWhileParametersChangeAndStatesAreRestored)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);

    std::vector<juce::MemoryBlock> states = { stateWith (0.3f, false, "A"), stateWith (0.6f, true, "B"), stateWith (0.9f, false, "C"), blockAround ("not a state") };

    std::atomic<bool> running{ true };
    std::atomic<bool> finite{ true };
    std::atomic<int> blocks{ 0 }, changes{ 0 }, restores{ 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        int seed = 0;

        while (running)
        {
            buffer = testSignal (256, seed++ % 16);
            processor->processBlock (buffer, midi);
            finite = finite && allFinite (buffer);
            ++blocks;
        }
    });

    std::thread automation ([&] {
        juce::Random random (2);

        while (running)
        {
            setParameter (*processor, random.nextInt (numParameters), random.nextFloat());
            ++changes;
        }
    });

    std::thread host ([&] {
        for (size_t k = 0; running; ++k)
        {
            const auto& state = states[k % states.size()];
            processor->setStateInformation (state.getData(), (int) state.getSize());
            juce::MemoryBlock saved;
            processor->getStateInformation (saved);
            ++restores;
        }
    });

    std::this_thread::sleep_for (std::chrono::seconds (3));
    running = false;
    audio.join();
    automation.join();
    host.join();

    EXPECT_TRUE (finite);
    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (changes.load(), 10);
    EXPECT_GT (restores.load(), 10);

    // The last restore wins: dry and wet muted, memories cleared, so silence.
    const auto muted = stateWith (0.0f, false, "Muted");
    processor->setStateInformation (muted.getData(), (int) muted.getSize());
    const auto output = process (*processor, testSignal (1024, 3));
    EXPECT_EQ (output.getMagnitude (0, 1024), 0.0f);
    EXPECT_EQ (processor->getProgramName (0), "Muted");
}
// Values that are not numbers, sent while audio runs and states are saved:
// the parameters put them back at once, so the engines play finite audio and
// no saved state holds one.
TEST (Concurrency, ValuesThatAreNotNumbersNeverReachTheEnginesOrASavedState)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);

    std::atomic<bool> running{ true };
    std::atomic<bool> finite{ true }, savedFinite{ true };
    std::atomic<int> blocks{ 0 }, saves{ 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int seed = 0; running; ++seed)
        {
            buffer = testSignal (256, seed % 16);
            processor->processBlock (buffer, midi);
            finite = finite && allFinite (buffer);
            ++blocks;
        }
    });

    std::thread automation ([&] {
        juce::Random random (3);
        const float notNumbers[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

        while (running)
        {
            const int index = random.nextInt (numParameters);
            setParameter (*processor, index, random.nextBool() ? notNumbers[random.nextInt (3)] : random.nextFloat());
        }
    });

    std::thread host ([&] {
        while (running)
        {
            const auto xml = juce::parseXML (stateText (*processor));

            for (auto* element : xml->getChildIterator())
                if (element->hasAttribute ("value") && !std::isfinite (element->getDoubleAttribute ("value")))
                    savedFinite = false;

            ++saves;
        }
    });

    std::this_thread::sleep_for (std::chrono::seconds (2));
    running = false;
    audio.join();
    automation.join();
    host.join();

    EXPECT_TRUE (finite);
    EXPECT_TRUE (savedFinite);
    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (saves.load(), 10);

    for (const auto value : parameterValues (*processor))
        EXPECT_TRUE (std::isfinite (value));
}

// The value of parameter `index` in a saved state, as a host would restore it.
float savedValue (MorvReverbAudioProcessor& processor, int index)
{
    const auto xml = juce::parseXML (stateText (processor));
    const auto* element = xml->getChildByAttribute ("id", ParameterIds[index]);
    return element != nullptr ? (float) element->getDoubleAttribute ("value", -1.0) : -1.0f;
}

// Holds the notification of a value that is not a number, once armed, until
// another thread has written the parameter: a thread can be held up there.
struct HoldNotANumber : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float value) override
    {
        if (!std::isfinite (value) && armed.exchange (false))
        {
            arrived = true;
            while (!othersWrote)
                std::this_thread::yield();
        }
    }

    void parameterGestureChanged (int, bool) override {}

    std::atomic<bool> armed{ false }, arrived{ false }, othersWrote{ false };
};

// Host automation (which sets a value, then processes a block) and a control
// on the message thread write one parameter at the same moments, the
// automation now and then with a value that is not a number. However their
// notifications interleave, the engines, the parameter and the saved state
// end on one value. Each round ends with the control's write landing while
// the automation's value that is not a number is still being put back, so
// the control's notification comes last but the parameter holds the value
// put back. The engines are checked through their sound: no audio runs
// during the writes (the blocks are empty), so engines driven directly with
// the parameter's values must give the same samples.
class TwoWriters : public testing::TestWithParam<int>
{
};

TEST_P (TwoWriters, EndWithTheEnginesTheParameterAndTheSavedStateAgreeing)
{
    const int index = GetParam();
    constexpr int rounds = 20;
    constexpr int writesPerRound = 200;
    // Short delays, so that the tank is heard within the block checked.
    const float audible[numParameters] = { 0.5f, 0.8f, 0.6f, 0.5f, 0.0f, 0.0f, 0.1f, 0.8f, 0.3f, 0.4f, 0.7f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    juce::Random random (index);

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        HoldNotANumber hold;
        auto processor = makeProcessor();
        processor->prepareToPlay (48000.0, 256);
        for (int other = 0; other < numParameters; ++other)
            setParameter (*processor, other, audible[other]);
        auto& written = parameter (*processor, index);
        written.addListener (&hold);

        std::vector<float> fromAutomation, fromControl;
        for (int k = 0; k < writesPerRound; ++k)
        {
            fromAutomation.push_back (k % 3 == 2 || k == writesPerRound - 1 ? std::numeric_limits<float>::quiet_NaN() : random.nextFloat());
            fromControl.push_back (random.nextFloat());
        }

        // Both writers wait for each other before every write, so that their
        // writes and notifications overlap as closely as threads allow.
        std::atomic<int> arrived{ 0 };
        const auto meet = [&arrived] (int k) {
            arrived.fetch_add (1);
            while (arrived.load() < 2 * (k + 1))
                std::this_thread::yield();
        };

        std::thread audio ([&] {
            juce::AudioBuffer<float> empty (2, 0);
            juce::MidiBuffer midi;

            for (int k = 0; k < writesPerRound; ++k)
            {
                meet (k);
                hold.armed = k == writesPerRound - 1;
                setParameter (*processor, index, fromAutomation[(size_t) k]);
                processor->processBlock (empty, midi);
            }
        });

        for (int k = 0; k < writesPerRound - 1; ++k)
        {
            meet (k);
            setParameter (*processor, index, fromControl[(size_t) k]);
        }

        // The last write, as setValueNotifyingHost makes it, in two steps
        // around the held notification.
        meet (writesPerRound - 1);
        while (!hold.arrived)
            std::this_thread::yield();
        written.setValue (fromControl.back());
        hold.othersWrote = true;
        written.sendValueChangedMessageToListeners (fromControl.back());
        audio.join();
        written.removeListener (&hold);

        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        processor->processBlock (empty, midi);

        const float held = written.getValue();
        ASSERT_TRUE (std::isfinite (held));
        EXPECT_EQ (savedValue (*processor, index), held);

        const auto values = parameterValues (*processor);
        auto engine0 = makeEngine (0, values);
        auto engine1 = makeEngine (1, values);
        auto expected = testSignal (4096, round);
        processLikeProcessor (*engine0, *engine1, expected, false);
        const auto output = process (*processor, testSignal (4096, round));
        ASSERT_TRUE (sameSamples (output, expected)) << ParameterIds[index] << " holds " << held;
    }
}

// A level, a value every engine setting derives from, and Stereo, whose
// every write clears the engines' memories.
INSTANTIATE_TEST_SUITE_P (Parameters, TwoWriters, testing::Values ((int) Morv::MorvRev::Wet, (int) Morv::MorvRev::Decay, (int) Morv::MorvRev::Stereo), [] (const auto& caseInfo) { return std::string (ParameterIds[caseInfo.param]); });
} // namespace
