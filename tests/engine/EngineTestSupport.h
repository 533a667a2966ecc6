#pragma once

#include "engine/InstructionSet.h"
#include "engine/MorvRev.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace EngineTest
{

using Parameters = std::array<double, Morv::MorvRev::parameterCount>;

// The engine is about 2 MB: too large for a test's stack.
inline std::unique_ptr<Morv::MorvRev> MakeEngine (int channel = 0)
{
    return std::make_unique<Morv::MorvRev> (channel);
}

inline void SetAll (Morv::MorvRev& engine, const Parameters& values)
{
    for (int i = 0; i < Morv::MorvRev::parameterCount; ++i)
        engine.SetParameter (i, values[(size_t) i]);
}

// Runs a test body once with the baseline paths and once with the wide ones
// (where the processor has them), restoring the default afterwards.
template <typename Body>
void ForEachInstructionSet (Body body)
{
    const bool wideWasInUse = Morv::Simd::WideInUse();
    for (bool wide : { false, true })
    {
        if (wide && !Morv::Simd::WideAvailable())
            continue;
        SCOPED_TRACE (wide ? "AVX2 and FMA" : "baseline");
        Morv::Simd::UseWide (wide);
        body();
    }
    Morv::Simd::UseWide (wideWasInUse);
}

// An audible reverb: every stage in use, moderate levels.
inline Parameters AudibleParameters()
{
    //       Dry  Wet  Decay Diff Early Late LowC HighC Mod  Rate Lows Highs Stages Shim Stereo Sat Freeze
    return { 1.0, 0.8, 0.5, 0.5, 0.5, 0.6, 0.2, 0.7, 0.4, 0.3, 0.8, 0.6, 0.6, 0.0, 0.0, 0.0, 0.0 };
}

// A small deterministic generator, independent of rand() (which the shifters use).
class Random
{
public:
    explicit Random (uint32_t seed)
        : state (seed * 2654435761u + 1u)
    {}

    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [0, 1).
    double Unit() { return (double) (Next() >> 8) / 16777216.0; }

    // Uniform in [-1, 1).
    float Bipolar() { return (float) (2.0 * Unit() - 1.0); }

private:
    uint32_t state;
};

inline std::vector<float> Noise (size_t n, uint32_t seed, float level = 0.5f)
{
    Random random (seed);
    std::vector<float> samples (n);
    for (auto& sample : samples)
        sample = level * random.Bipolar();
    return samples;
}

inline uint32_t Bits (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

inline bool BitIdentical (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

} // namespace EngineTest
