#pragma once

#include "engine/MorvRev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <xmmintrin.h>

namespace EngineTest
{

// The processor runs the engine with denormals flushed to zero; so do renders
// that check the engine's limits.
class FlushDenormals
{
public:
    FlushDenormals()
        : saved (_mm_getcsr())
    {
        _mm_setcsr (saved | 0x8040);
    }
    ~FlushDenormals() { _mm_setcsr (saved); }

private:
    unsigned saved;
};

// The larger magnitude of the two poles of z^2 + a1 z + a2, in double.
inline double LargestPoleRadius (const Morv::Biquad& filter)
{
    const double a1 = filter.a1, a2 = filter.a2;
    const double discriminant = a1 * a1 - 4.0 * a2;
    if (discriminant <= 0.0)
        return std::sqrt (a2);
    return (std::fabs (a1) + std::sqrt (discriminant)) / 2.0;
}

// Finite coefficients and both poles strictly inside the unit circle: every
// bounded input gives a bounded output, and the response to a step dies away.
inline bool Stable (const Morv::Biquad& filter)
{
    return std::isfinite (filter.b0) && std::isfinite (filter.b1) && std::isfinite (filter.b2)
           && std::isfinite (filter.a1) && std::isfinite (filter.a2) && LargestPoleRadius (filter) < 1.0;
}

// Every delay with its full modulation swing stays inside its line, every tap
// inside its block, and every filter is stable.
inline void ExpectInsideMemory (const Morv::MorvRev& engine)
{
    using Morv::MorvRev;
    for (const auto* group : { engine.diffusers, engine.tankAllpasses })
        for (int i = 0; i < (group == engine.diffusers ? MorvRev::diffuserCount : 2 * MorvRev::tankBranchCount); ++i)
        {
            const auto& allpass = group[i];
            ASSERT_GE (allpass.delay, 1);
            ASSERT_TRUE (std::isfinite (allpass.depth));
            ASSERT_LE (allpass.delay + (int) std::ceil (allpass.depth), MorvRev::Allpass::lineLength - 2);
            ASSERT_GE (allpass.offset0, 0);
            ASSERT_LE (allpass.offset1, MorvRev::Allpass::lineLength);
        }
    for (const auto& line : engine.tankDelays)
    {
        ASSERT_GE (line.delay, 1);
        ASSERT_TRUE (std::isfinite (line.depth));
        ASSERT_LE (line.delay + (int) std::ceil (line.depth), Morv::ModulatedDelay::lineLength - 2);
        ASSERT_GE (line.readIndex0, 0);
        ASSERT_LT (line.readIndex0, Morv::ModulatedDelay::lineLength);
        ASSERT_GE (line.readIndex1, 0);
        ASSERT_LT (line.readIndex1, Morv::ModulatedDelay::lineLength);
    }
    ASSERT_GE (engine.stages, 1);
    ASSERT_LE (engine.stages, MorvRev::diffuserCount);
    ASSERT_GE (engine.shimmerMode, 0);
    ASSERT_LE (engine.shimmerMode, 5);
    ASSERT_GE (engine.saturateMode, 0);
    ASSERT_LE (engine.saturateMode, 2);
    for (const Morv::Biquad* filter : { &engine.lowPass, &engine.highPass, &engine.lowShelf, &engine.highShelf })
        ASSERT_TRUE (Stable (*filter));
}

} // namespace EngineTest
