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
} // namespace
