/*
 * Finds and instantiates the plug-in through one shared VST3PluginFormat. describe scans the
 * bundle and expects exactly one type. createInstance keeps the description from its first call,
 * so the scan runs once per test process and later instances skip it.
 */
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

namespace HostedTessary
{
namespace
{
    juce::VST3PluginFormat& format()
    {
        // Built on first use and shared by every helper here.
        static juce::VST3PluginFormat vst3;
        return vst3;
    }
} // namespace

juce::File moduleFile() { return juce::File (TESSARY_MODULE_FILE); }

juce::File bundle()
{
    // Tessary.vst3/Contents/x86_64-linux/Tessary.so
    return moduleFile().getParentDirectory().getParentDirectory().getParentDirectory();
}

juce::OwnedArray<juce::PluginDescription> scanBundle()
{
    juce::OwnedArray<juce::PluginDescription> types;
    format().findAllTypesForFile (types, bundle().getFullPathName());
    return types;
}

juce::PluginDescription describe()
{
    const auto types = scanBundle();
    EXPECT_EQ (types.size(), 1) << "plug-in types found in " << bundle().getFullPathName();
    return types.isEmpty() ? juce::PluginDescription() : *types.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> createInstance (juce::String& error, double sampleRate, int blockSize)
{
    // Initialised once. If that first describe finds no type, the empty description stays for the
    // rest of the process.
    static const auto description = describe();
    return format().createInstanceFromDescription (description, sampleRate, blockSize, error);
}

std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = createInstance (error, sampleRate, blockSize);
    // The failure is non-fatal, so callers still check the result for null.
    EXPECT_NE (instance, nullptr) << "the host could not create the plug-in: " << error;
    return instance;
}
} // namespace HostedTessary
