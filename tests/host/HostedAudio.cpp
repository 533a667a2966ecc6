/*
 * Drives a hosted instance through the AudioProcessor interface the way a host does. Parameters
 * are found by display name and set through setValueNotifyingHost. Audio goes through processBlock
 * in consecutive blocks that point into the caller's buffer, so output replaces input in place.
 * State leaves and returns as the opaque block that getStateInformation produces.
 */
#include "tests/host/HostedAudio.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace HostedAudio
{
// A linear scan on every call that returns the first match in parameter order. Names are compared
// at up to 1024 characters.
juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

void setParameters (juce::AudioProcessor& instance, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [name, value] : values)
    {
        auto* parameter = parameterNamed (instance, name);
        // A missing name records a non-fatal failure, and the remaining names are still set.
        EXPECT_NE (parameter, nullptr) << "no parameter named " << name;
        if (parameter != nullptr)
            parameter->setValueNotifyingHost (value);
    }
}

void makeAudible (juce::AudioProcessor& instance)
{
    setParameters (instance,
                   { { "Dry", 1.0f },
                     { "Wet", 0.9f },
                     { "Decay", 0.7f },
                     { "Diffuse", 0.8f },
                     { "Early Size", 0.6f },
                     { "Late Size", 0.7f },
                     { "High Cut", 0.8f },
                     { "Modulate", 0.8f },
                     { "Mod Rate", 0.5f },
                     { "Stages", 0.5f },
                     { "Shimmer", 0.95f } });
}

// The same seed gives the same buffer. Values lie in [-0.25, 0.25), and the channels are drawn one
// after the other from one generator, so channel 1 continues the sequence.
juce::AudioBuffer<float> noise (int numSamples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (channel, i, 0.5f * (random.nextFloat() - 0.5f));
    return audio;
}

void process (juce::AudioProcessor& instance, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    // For example, 1200 samples in blocks of 512 are processed as blocks of 512, 512 and 176.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto length = std::min (blockSize, audio.getNumSamples() - start);
        // The block points at the caller's channel data from `start` on, so processBlock writes
        // straight into `audio`. The empty MIDI buffer is shared by every block.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        instance.processBlock (block, midi);
    }
}

juce::AudioBuffer<float> play (juce::AudioProcessor& instance, const juce::AudioBuffer<float>& input, double sampleRate, int blockSize)
{
    // Works on a copy, so `input` can be played through several instances unchanged.
    auto audio = input;
    instance.prepareToPlay (sampleRate, blockSize);
    // Seeded after prepareToPlay and before the first block, so each run's draws begin at the same
    // point.
    std::srand (12345);
    process (instance, audio, blockSize);
    instance.releaseResources();
    return audio;
}

juce::MemoryBlock hostState (juce::AudioProcessor& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}

void restore (juce::AudioProcessor& instance, const juce::MemoryBlock& state)
{
    // The size is passed as int, as setStateInformation takes it.
    instance.setStateInformation (state.getData(), (int) state.getSize());
}

float maximumDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    // Starts at 0, so identical or empty buffers give 0.
    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}

} // namespace HostedAudio
