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

// No pole outside the unit circle. At the highest rates the 20 Hz high-pass
// puts one pole on z = 1, where its numerator's double zero cancels it.
inline bool Stable (const Morv::Biquad& filter)
{
    const double a1 = filter.a1, a2 = filter.a2;
    return std::isfinite (filter.b0) && std::isfinite (filter.b1) && std::isfinite (filter.b2)
           && std::isfinite (a1) && std::fabs (a2) < 1.0 && 1.0 + a1 + a2 >= 0.0 && 1.0 - a1 + a2 > 0.0;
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
