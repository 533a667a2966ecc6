#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Long enough for a few blocks of every size and for the reverb to build up.
int lengthFor (int blockSize) { return std::max (4 * blockSize, 4096); }
} // namespace

// Every sample rate a DAW may run at, with block sizes from one sample to more
// than the plug-in's own largest chunk, odd ones among them.
TEST (HostProcessing, EverySampleRateAndBlockSizeGivesFiniteOutput)
{
    const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 };
    const int blockSizes[] = { 1, 7, 64, 512, 1024, 1500, 8192, 10000 };

    for (const auto sampleRate : sampleRates)
    {
        const auto instance = HostedTessary::createInstance (sampleRate, 512);
        ASSERT_NE (instance, nullptr);
        HostedAudio::makeAudible (*instance);

        for (const auto blockSize : blockSizes)
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, blocks of " + juce::String (blockSize));
            instance->prepareToPlay (sampleRate, blockSize);
            auto audio = HostedAudio::noise (lengthFor (blockSize));
            HostedAudio::process (*instance, audio, blockSize);
            instance->releaseResources();

            EXPECT_TRUE (HostedAudio::allFinite (audio));
            EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-3f);
            EXPECT_GT (audio.getRMSLevel (1, 0, audio.getNumSamples()), 1.0e-3f);
        }
    }
}

// Host automation that changes every few samples, as pluginval does: the host
// sends the changes with each small block.
TEST (HostProcessing, AutomationInSmallSubBlocks)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    HostedAudio::makeAudible (*instance);

    constexpr double sampleRate = 48000.0;
    constexpr int subBlock = 32;
    instance->prepareToPlay (sampleRate, subBlock);

    auto* wet = HostedAudio::parameterNamed (*instance, "Wet");
    auto* decay = HostedAudio::parameterNamed (*instance, "Decay");
    auto* shimmer = HostedAudio::parameterNamed (*instance, "Shimmer");
    auto* stereo = HostedAudio::parameterNamed (*instance, "Stereo");
    auto* freeze = HostedAudio::parameterNamed (*instance, "Freeze");
    auto* stages = HostedAudio::parameterNamed (*instance, "Stages");
    ASSERT_TRUE (wet && decay && shimmer && stereo && freeze && stages);

    auto audio = HostedAudio::noise (2 * (int) sampleRate);
    juce::MidiBuffer midi;
    const auto numBlocks = audio.getNumSamples() / subBlock;

    for (int b = 0; b < numBlocks; ++b)
    {
        const auto position = (float) b / (float) numBlocks;
        wet->setValueNotifyingHost (0.5f + 0.5f * std::sin (position * 40.0f));
        decay->setValueNotifyingHost (position);
        shimmer->setValueNotifyingHost ((float) (b % 6) / 5.0f);
        stages->setValueNotifyingHost (1.0f - position);
        stereo->setValueNotifyingHost ((b / 200) % 2 == 0 ? 0.0f : 1.0f);
        freeze->setValueNotifyingHost ((b / 333) % 2 == 0 ? 0.0f : 1.0f);

        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, b * subBlock, subBlock);
        instance->processBlock (block, midi);
    }

    instance->releaseResources();
    EXPECT_TRUE (HostedAudio::allFinite (audio));
    EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-3f);
}

// While the audio thread plays, another thread writes parameters (a control
// surface, a script) and the message thread loads saved states (the user
// picks a preset in the DAW). The audio stays finite throughout.
TEST (HostProcessing, ParameterWritesAndStateLoadsWhileAudioRuns)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    HostedAudio::makeAudible (*instance);

    juce::MemoryBlock audibleState;
    instance->getStateInformation (audibleState);

    constexpr int blockSize = 256;
    instance->prepareToPlay (48000.0, blockSize);

    const auto parameters = instance->getParameters();
    std::atomic<bool> running{ true };
    std::atomic<int> blocksPlayed{ 0 };
    std::atomic<int> nonFiniteBlocks{ 0 };

    std::thread audioThread ([&] {
        auto source = HostedAudio::noise (blockSize * 64);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        while (running)
        {
            const auto offset = (blocksPlayed % 64) * blockSize;
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, source, channel, offset, blockSize);

            instance->processBlock (block, midi);

            if (!HostedAudio::allFinite (block))
                ++nonFiniteBlocks;
            ++blocksPlayed;
        }
    });

    std::thread writerThread ([&] {
        juce::Random random (3);
        while (running)
        {
            // Every parameter but the host's bypass, at random values.
            auto* parameter = parameters[random.nextInt (parameters.size() - 1)];
            parameter->setValueNotifyingHost (random.nextFloat());
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // At least a second and a few hundred blocks, however slow the machine.
    constexpr int minimumBlocks = 300;
    const auto start = juce::Time::getMillisecondCounter();
    const auto elapsed = [start] { return juce::Time::getMillisecondCounter() - start; };

    while ((elapsed() < 1000 || blocksPlayed < minimumBlocks) && elapsed() < 30000)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        instance->setStateInformation (audibleState.getData(), (int) audibleState.getSize());

        juce::MemoryBlock current;
        instance->getStateInformation (current);
    }

    running = false;
    writerThread.join();
    audioThread.join();
    instance->releaseResources();

    EXPECT_GE (blocksPlayed.load(), minimumBlocks);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
}
