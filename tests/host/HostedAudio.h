#pragma once

#include "tests/support/FiniteSamples.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>
#include <utility>

// What a DAW does with a hosted instance around its audio: find parameters by
// the names it shows, play audio through it in blocks, look at the result.
namespace HostedAudio
{
// The instance's parameter whose name is `name`, or null.
juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& instance, const juce::String& name);

// Sets each named parameter to its normalised value, as a host's automation
// or a user at the host's generic controls does. Fails the calling test for
// a name that the instance does not have.
void setParameters (juce::AudioProcessor& instance, std::initializer_list<std::pair<const char*, float>> values);

// A setting that makes every part of the reverb audible: the wet signal up,
// a long decay, both shimmer voices and modulation.
void makeAudible (juce::AudioProcessor& instance);

// Deterministic two-channel noise, different on each channel.
juce::AudioBuffer<float> noise (int numSamples, int seed = 1);

// Plays `audio` through the instance in place, in blocks of `blockSize`
// samples (the last block may be shorter). The instance must be prepared.
void process (juce::AudioProcessor& instance, juce::AudioBuffer<float>& audio, int blockSize);

// Prepares the instance at `sampleRate`, plays a copy of `input` through it in
// blocks and releases it again, as a DAW's play and stop do. The shimmer's
// grains draw from the process-wide rand(), which instances in one process
// share: each run starts it from the same seed, so that two instances in the
// same state draw the same numbers.
juce::AudioBuffer<float> play (juce::AudioProcessor& instance, const juce::AudioBuffer<float>& input, double sampleRate = 48000.0, int blockSize = 512);

// The state the host saves with its project, and its restore.
juce::MemoryBlock hostState (juce::AudioProcessor& instance);
void restore (juce::AudioProcessor& instance, const juce::MemoryBlock& state);

using TestSupport::allFinite;

// The largest absolute difference between two buffers of the same size.
float maximumDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

} // namespace HostedAudio
