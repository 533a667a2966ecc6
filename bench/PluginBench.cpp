// The whole plug-in as a DAW runs it: the Tessary.vst3 bundle of the build tree
// loaded through JUCE's VST3 hosting, processing 32-bit stereo blocks at 48 kHz,
// its parameters set as a host sets them. The cases are those of
// engine_bench, so the two show what the plug-in adds to the engines. Run a
// Release build, e.g.
//   plugin_bench --benchmark_repetitions=5
// Each case is measured as Throughput/... and as BlockCost/... (BlockTimes.h).
#include "BlockTimes.h"
#include "EngineRig.h"
#include "plugin/ParameterNames.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using EngineRig::Automation;
using EngineRig::Case;
using EngineRig::Parameters;
using EngineRig::Routing;

const std::vector<Case> cases = {
    { "MonoSumShimmerOff", Routing::monoSum, 0.0, Automation::none, { 64, 512, 4096 } },
    { "StereoShimmerUpDown", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::none, { 64, 512, 4096 } },
    // Automation as a DAW's lanes send it: every block, each of the 17 hosted
    // parameters is set. This includes the host's and the wrapper's own work
    // for each change (JUCE's hosting hands it to the plug-in's controller and
    // its processor), which is most of the figure.
    { "HostAutomatesAll17ParametersEveryBlock", Routing::monoSum, 0.0, Automation::allParameters, { 64 } },
};

std::unique_ptr<juce::AudioPluginInstance> CreateInstance (int blockLength)
{
    static juce::VST3PluginFormat format;
    static const auto description = [] {
        juce::OwnedArray<juce::PluginDescription> types;
        // Tessary.vst3/Contents/x86_64-linux/Tessary.so
        format.findAllTypesForFile (types, juce::File (TESSARY_MODULE_FILE).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName());
        return types.isEmpty() ? juce::PluginDescription() : *types.getFirst();
    }();

    juce::String error;
    auto instance = format.createInstanceFromDescription (description, EngineRig::sampleRate, blockLength, error);
    if (instance == nullptr)
    {
        std::fprintf (stderr, "the host could not create the plug-in: %s\n", error.toRawUTF8());
        std::exit (1);
    }
    return instance;
}

// A hosted instance playing noise, set as the engine benchmark sets its engines.
struct HostedRig
{
    HostedRig (const Case& c, int blockLength)
        : instance (CreateInstance (blockLength))
        , audio (2, blockLength)
    {
        instance->setPlayConfigDetails (2, 2, EngineRig::sampleRate, blockLength);
        instance->prepareToPlay (EngineRig::sampleRate, blockLength);

        parameters = EngineRig::audible;
        parameters[Morv::MorvRev::Shimmer] = c.shimmer;
        parameters[Morv::MorvRev::Stereo] = c.routing == Routing::twoEngines ? 1.0 : 0.0;
        for (int i = 0; i < numParameters; ++i)
        {
            for (auto* parameter : instance->getParameters())
                if (parameter->getName (64) == ParameterLabel[i])
                    hosted[(size_t) i] = parameter;
            if (hosted[(size_t) i] == nullptr)
            {
                std::fprintf (stderr, "the plug-in has no parameter named %s\n", ParameterLabel[i]);
                std::exit (1);
            }
            hosted[(size_t) i]->setValue ((float) parameters[(size_t) i]);
        }

        // One second to fill the tank and set the grains running.
        for (int done = 0; done < EngineRig::sampleRate; done += blockLength)
        {
            Fill();
            instance->processBlock (audio, midi);
        }
    }

    ~HostedRig() { instance->releaseResources(); }

    void Fill()
    {
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            audio.setSample (0, i, noise.Next());
            audio.setSample (1, i, noise.Next());
        }
    }

    void Automate (Automation automation, int64_t block)
    {
        if (automation == Automation::none)
            return;
        for (int i = 0; i < numParameters; ++i)
            hosted[(size_t) i]->setValue ((float) EngineRig::AutomatedValue (parameters[(size_t) i], block));
    }

    double TimeBlock (Automation automation, int64_t block)
    {
        Fill();
        return BlockTimes::Time ([&] {
            Automate (automation, block);
            instance->processBlock (audio, midi);
        });
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    Parameters parameters{};
    std::array<juce::AudioProcessorParameter*, numParameters> hosted{};
    EngineRig::Noise noise;
};

void RegisterCases()
{
    BlockTimes::RegisterCases (
        cases,
        [] (const Case& c, int blockLength) { return std::make_unique<HostedRig> (c, blockLength); },
        [] (HostedRig& rig, const Case& c, int64_t block, int) { return rig.TimeBlock (c.automation, block); });
}

} // namespace

int main (int argc, char** argv)
{
    // The plug-in reads its settings and presets from the per-user folder: a
    // folder of its own keeps the user's out of the figures.
    char home[] = "/tmp/tessary-bench-XXXXXX";
    if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0)
        return 1;

    const juce::ScopedJuceInitialiser_GUI juce;
    RegisterCases();
    const int result = BlockTimes::RunRegistered (argc, argv);
    juce::File (home).deleteRecursively();
    return result;
}
