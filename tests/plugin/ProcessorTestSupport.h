#pragma once

#include "engine/MorvRev.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"
#include "tests/support/FiniteSamples.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SameSamples.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Helpers shared by the processor tests. The processor and the engines hold
// megabytes inline, so they always live on the heap here.
namespace TestSupport
{
std::unique_ptr<MorvReverbAudioProcessor> makeProcessor();

juce::RangedAudioParameter& parameter (MorvReverbAudioProcessor& processor, int index);

// Sets a parameter as a host or a control would, listeners notified.
void setParameter (MorvReverbAudioProcessor& processor, int index, float value);

std::vector<float> parameterValues (MorvReverbAudioProcessor& processor);

// Makes the processor's main input mono (true) or stereo (false) and prepares it.
void useMonoInput (MorvReverbAudioProcessor& processor, bool mono, double sampleRate = 48000.0);

// A two-channel block of reproducible noise with a few clicks in it.
juce::AudioBuffer<float> testSignal (int numSamples, int seed);

// process and processLikeProcessor both restart the C library's random
// sequence, which the shimmer's grains draw from, at the same point, so
// that their results compare sample for sample.
juce::AudioBuffer<float> process (MorvReverbAudioProcessor& processor, const juce::AudioBuffer<float>& input);

// An engine that has had every value sent to it, as the processor's own would.
std::unique_ptr<Morv::MorvRev> makeEngine (int channel, const std::vector<float>& values, int sampleRate = 48000);

// What the processor must produce from `buffer` through engines driven
// directly (denormals flushed, as the processor runs them).
void processLikeProcessor (Morv::MorvRev& engine0,
                           Morv::MorvRev& engine1,
                           juce::AudioBuffer<float>& buffer,
                           bool monoInput);

// A prepared processor whose values and preset name ("Before") differ from
// those of the states that the state tests restore.
std::unique_ptr<MorvReverbAudioProcessor> processorBefore();

juce::MemoryBlock stateOf (juce::AudioProcessor& processor);
juce::String stateText (juce::AudioProcessor& processor);

// A saved-state block around `text`: magic, length, text, zero byte.
juce::MemoryBlock blockAround (const juce::String& text);

} // namespace TestSupport
