/*
 * Checks that processBlock allocates no heap memory, using AllocationCounter on the calling thread
 * around each call. allocationsIn starts the count, runs one block and returns the number seen.
 * The counter itself is first shown to see a new/delete pair. The processor is then run across
 * input layouts, stereo on and off, several block lengths and a restore. Finally it runs for a
 * second while two other threads change parameters and restore state.
 */
#include "tests/plugin/AllocationCounter.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace TestSupport;

namespace
{
int allocationsIn (MorvReverbAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    AllocationCounter::startCountingOnThisThread();
    processor.processBlock (buffer, midi);
    return AllocationCounter::stopCountingOnThisThread();
}

TEST (AllocationCounter, SeesAnAllocation)
{
    AllocationCounter::startCountingOnThisThread();
    // The volatile pointer keeps the new and delete from being removed by the compiler; the
    // expected 2 counts both.
    auto* volatile value = new int (3);
    delete value;
    EXPECT_EQ (AllocationCounter::stopCountingOnThisThread(), 2);
}

TEST (Realtime, ProcessBlockAllocatesNothing)
{
    auto processor = makeProcessor();

    for (const bool mono : { false, true })
    {
        useMonoInput (*processor, mono);

        for (const float stereo : { 0.0f, 1.0f })
        {
            for (int index = 0; index < numParameters; ++index)
                setParameter (*processor, index, index == 14 ? stereo : 0.6f);

            // Lengths run from a single sample to 10000, which the routing cases treat as longer
            // than the scratch block.
            for (const int length : { 1, 64, 512, 1500, 8192, 10000 })
            {
                auto buffer = testSignal (length, length);
                EXPECT_EQ (allocationsIn (*processor, buffer), 0) << "mono " << mono << ", stereo " << stereo << ", length " << length;
            }

            // The first block after a restore applies all values and clears.
            const auto state = stateOf (*processor);
            processor->setStateInformation (state.getData(), (int) state.getSize());
            auto buffer = testSignal (256, 1);
            EXPECT_EQ (allocationsIn (*processor, buffer), 0);
        }
    }
}

TEST (Realtime, ProcessBlockAllocatesNothingWhileOtherThreadsChangeThings)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    const auto state = stateOf (*processor);

    std::atomic<bool> running{ true };
    std::thread automation ([&] {
        juce::Random random (5);
        while (running)
            setParameter (*processor, random.nextInt (numParameters), random.nextFloat());
    });
    std::thread host ([&] {
        while (running)
            processor->setStateInformation (state.getData(), (int) state.getSize());
    });

    int allocations = 0;
    auto buffer = testSignal (512, 2);
    // The loop runs for about one second of wall clock, so the number of blocks it counts varies
    // from machine to machine.
    const auto end = juce::Time::getMillisecondCounter() + 1000;

    while (juce::Time::getMillisecondCounter() < end)
        allocations += allocationsIn (*processor, buffer);

    // running is atomic, so both threads see it turn false and leave their loops before the joins.
    running = false;
    automation.join();
    host.join();
    EXPECT_EQ (allocations, 0);
}
} // namespace
