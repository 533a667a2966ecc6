#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The settings that ring longest: the longest decay and sizes, the strongest
// tank all-passes without modulation, nothing filtered, the wet signal alone.
void ringLongest (juce::AudioProcessor& instance)
{
    HostedAudio::setParameters (instance, { { "Dry", 0.0f }, { "Wet", 1.0f }, { "Decay", 1.0f }, { "Diffuse", 0.0f }, { "Early Size", 1.0f }, { "Late Size", 1.0f }, { "Low Cut", 0.0f }, { "High Cut", 1.0f }, { "Modulate", 0.0f }, { "Mod Rate", 0.0f }, { "Lows", 1.0f }, { "Highs", 1.0f }, { "Stages", 1.0f }, { "Shimmer", 0.0f }, { "Stereo", 0.0f }, { "Saturate", 0.0f }, { "Freeze", 0.0f } });
}

// Plays a full-scale impulse and then silence for `seconds` in blocks of
// 1024; returns the time of the last sample not 96 dB below full scale.
double lastLoudSecond (juce::AudioProcessor& instance, double sampleRate, double seconds)
{
    constexpr int blockSize = 1024;
    const float quiet = std::pow (10.0f, -96.0f / 20.0f);
    const auto total = (juce::int64) (seconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::int64 lastLoud = -1;

    for (juce::int64 start = 0; start < total; start += blockSize)
    {
        buffer.clear();
        if (start == 0)
        {
            buffer.setSample (0, 0, 1.0f);
            buffer.setSample (1, 0, 1.0f);
        }

        instance.processBlock (buffer, midi);

        for (int i = 0; i < blockSize; ++i)
            if (std::abs (buffer.getSample (0, i)) > quiet || std::abs (buffer.getSample (1, i)) > quiet)
                lastLoud = start + i;
    }

    return (double) lastLoud / sampleRate;
}
} // namespace

// What the host reads as the tail (through the VST3 tail in samples): at least
// as long as the longest settings ring, which the host hears for a tenth longer
// than the tail; and without end while Freeze is on.
TEST (HostTail, CoversTheLongestRingAndIsInfiniteWhileFrozen)
{
    constexpr double sampleRate = 22050.0;
    const auto instance = HostedTessary::createInstance (sampleRate, 1024);
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (sampleRate, 1024);
    ringLongest (*instance);

    HostedAudio::setParameters (*instance, { { "Freeze", 1.0f } });
    EXPECT_EQ (instance->getTailLengthSeconds(), std::numeric_limits<double>::infinity());

    HostedAudio::setParameters (*instance, { { "Freeze", 0.0f } });
    const double tail = instance->getTailLengthSeconds();
    ASSERT_TRUE (std::isfinite (tail));

    // A block with Freeze off reaches the processor before the impulse does.
    juce::AudioBuffer<float> silence (2, 1024);
    silence.clear();
    HostedAudio::process (*instance, silence, 1024);

    const double ring = lastLoudSecond (*instance, sampleRate, tail * 1.1);
    std::printf ("The host hears %.1f s of ring; the tail it reads is %.1f s\n", ring, tail);
    EXPECT_GT (ring, 300.0);
    EXPECT_GE (tail, ring);
    instance->releaseResources();
}
