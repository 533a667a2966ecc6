#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

namespace
{
enum class Input
{
    noiseThenSilence,
    dcLevel
};

// Half a second: the first eighth noise then silence, or a steady DC level.
juce::AudioBuffer<float> inputAt (double sampleRate, Input input)
{
    const int length = (int) sampleRate / 2;
    if (input == Input::dcLevel)
    {
        juce::AudioBuffer<float> audio (2, length);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 0.5f, length);
        return audio;
    }
    auto audio = HostedAudio::noise (length);
    audio.clear (length / 8, length - length / 8);
    return audio;
}
} // namespace

// Host rates above 192000 Hz put the Low Cut filter's lowest corners at a tiny
// part of the rate. With Low Cut at and near 0, bounded input gives bounded,
// finite output, which dies away once the input stops or settles.
TEST (HostHighRates, LowestLowCutGivesBoundedOutput)
{
    constexpr int blockSize = 512;
    for (const double sampleRate : { 384000.0, 768000.0 })
        for (const float lowCut : { 0.0f, 0.0004f, 0.003f })
            for (const Input input : { Input::noiseThenSilence, Input::dcLevel })
            {
                SCOPED_TRACE (juce::String (sampleRate) + " Hz, Low Cut " + juce::String (lowCut)
                              + (input == Input::dcLevel ? ", DC level" : ", noise then silence"));
                const auto instance = HostedTessary::createInstance (sampleRate, blockSize);
                ASSERT_NE (instance, nullptr);
                // The wet signal alone with the shortest tail, no shelf cut in the tank.
                HostedAudio::setParameters (*instance,
                                            { { "Dry", 0.0f },
                                              { "Wet", 1.0f },
                                              { "Decay", 0.0f },
                                              { "Diffuse", 1.0f },
                                              { "Early Size", 0.0f },
                                              { "Late Size", 0.0f },
                                              { "Low Cut", lowCut },
                                              { "High Cut", 1.0f },
                                              { "Lows", 1.0f },
                                              { "Highs", 1.0f },
                                              { "Stages", 0.0f } });
                instance->prepareToPlay (sampleRate, blockSize);
                auto audio = inputAt (sampleRate, input);
                HostedAudio::process (*instance, audio, blockSize);
                instance->releaseResources();

                ASSERT_TRUE (HostedAudio::allFinite (audio));
                const int quarter = audio.getNumSamples() / 4;
                EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), 4.0f);
                EXPECT_LT (audio.getMagnitude (3 * quarter, quarter), 0.2f * audio.getMagnitude (2 * quarter, quarter));
            }
}
