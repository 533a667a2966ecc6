#pragma once

// The engines as the processor drives them, for the benchmark and the profiling
// driver: a fixed audible setting, noise input, one second of warm-up.
#include "engine/EnginePair.h"
#include "engine/MorvRev.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace EngineRig
{

using Morv::MorvRev;
using Parameters = std::array<double, MorvRev::parameterCount>;

constexpr int sampleRate = 48000;

// An audible reverb with every stage in use.
//                                Dry  Wet  Decay Diff Early Late LowC HighC Mod  Rate Lows Highs Stages Shim Stereo Sat Freeze
constexpr Parameters audible = { 1.0, 0.8, 0.5, 0.5, 0.5, 0.6, 0.2, 0.7, 0.4, 0.3, 0.8, 0.6, 0.6, 0.0, 0.0, 0.0, 0.0 };

constexpr double shimmerUpAndDown = 5.5 / 6.0;

enum class Routing
{
    monoSum,    // Stereo off: engine 0 alone, in place on both channels
    twoEngines, // Stereo on: engine 0 left, engine 1 right, zeroed scratch for the other side
};

enum class Automation
{
    none,
    allParameters, // all 17 parameters change before every block, Stereo included
    allButStereo,  // the 16 that do not clear the memories
};

// What an automated parameter set to `base` is sent at block `block`: small
// steps around it, staying on its side of 0.5 (so Stereo stays as it is).
inline double AutomatedValue (double base, int64_t block)
{
    const double step = 0.002 * (double) (block % 32);
    return base > 0.5 ? base - step : base + step;
}

// A benchmark case: how the engines run, and at which host block lengths.
struct Case
{
    const char* name;
    Routing routing;
    double shimmer;
    Automation automation;
    std::vector<int> blockLengths;
};

class Noise
{
public:
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return (float) (int32_t) state * 0x1p-33f;
    }

private:
    uint32_t state = 12345u;
};

struct Rig
{
    explicit Rig (Routing how, double shimmer, int blockLength)
        : routing (how)
        , left ((size_t) blockLength)
        , right ((size_t) blockLength)
        , silence ((size_t) blockLength)
        , scratch ((size_t) blockLength)
    {
        parameters = audible;
        parameters[MorvRev::Shimmer] = shimmer;
        parameters[MorvRev::Stereo] = routing == Routing::twoEngines ? 1.0 : 0.0;
        for (auto* engine : { engine0.get(), engine1.get() })
        {
            engine->SetSamplerate (sampleRate);
            for (int i = 0; i < MorvRev::parameterCount; ++i)
                engine->SetParameter (i, parameters[(size_t) i]);
        }
        input.resize ((size_t) sampleRate * 2);
        for (auto& sample : input)
            sample = noise.Next();

        // One second to fill the tank and set the grains running.
        for (int done = 0; done < sampleRate; done += blockLength)
        {
            Fill();
            Process (blockLength);
        }
    }

    void Fill()
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = input[position];
            right[i] = input[(position + input.size() / 2) % input.size()];
            position = (position + 1) % input.size();
        }
    }

    void Automate (Automation automation, int64_t block)
    {
        if (automation == Automation::none)
            return;
        double values[MorvRev::parameterCount];
        uint32_t changed = 0;
        for (int i = 0; i < MorvRev::parameterCount; ++i)
        {
            values[i] = AutomatedValue (parameters[(size_t) i], block);
            if (i != MorvRev::Stereo || automation != Automation::allButStereo)
                changed |= 1u << i;
        }
        // As the processor hands changes to its engines.
        engines.SetParameters (*engine0, *engine1, changed, values);
    }

    void Process (int n)
    {
        if (routing == Routing::monoSum)
        {
            engine0->Process (left.data(), right.data(), left.data(), right.data(), n);
        }
        else
        {
            engine0->Process (left.data(), silence.data(), left.data(), scratch.data(), n);
            engine1->Process (silence.data(), right.data(), scratch.data(), right.data(), n);
        }
    }

    Routing routing;
    Parameters parameters{};
    std::unique_ptr<MorvRev> engine0 = std::make_unique<MorvRev> (0);
    std::unique_ptr<MorvRev> engine1 = std::make_unique<MorvRev> (1);
    Morv::EnginePair engines;
    std::vector<float> left, right, silence, scratch, input;
    size_t position = 0;
    Noise noise;
};

} // namespace EngineRig
