#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the Tessary.vst3 bundle of the build tree through JUCE's VST3 hosting,
// as a DAW does: scan the bundle for its plug-in types, then create instances
// from the description that the scan gave.
namespace HostedTessary
{
// The plug-in's shared library inside the bundle (Contents/x86_64-linux/Tessary.so).
juce::File moduleFile();

// The Tessary.vst3 bundle folder.
juce::File bundle();

// Every plug-in type that the host finds in the bundle.
juce::OwnedArray<juce::PluginDescription> scanBundle();

// The one plug-in type in the bundle, as the host describes it. Fails the
// calling test (and returns an empty description) if the scan finds none
// or more than one.
juce::PluginDescription describe();

// A new instance, created synchronously on the message thread as a DAW does
// when it opens a project; its buses are as the plug-in offers them. Null,
// with the host's message in `error`, if creation fails.
std::unique_ptr<juce::AudioPluginInstance> createInstance (juce::String& error, double sampleRate = 48000.0, int blockSize = 512);
std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0, int blockSize = 512);
} // namespace HostedTessary
