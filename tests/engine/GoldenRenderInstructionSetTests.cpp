#include "GoldenRenders.h"
#include "engine/InstructionSet.h"

#include <gtest/gtest.h>

#include <fstream>

// The engine's group paths run AVX2 and FMA where the processor has them and
// the x86-64 baseline elsewhere; both must give the stored renders to the bit.
TEST (GoldenRenderInstructionSets, BaselineAndWidePathsBothGiveTheStoredRenders)
{
    std::ifstream file (TESSARY_GOLDEN_FIXTURE);
    const auto fixture = GoldenRenders::ReadFixture (file);
    const bool wideWasInUse = Morv::Simd::WideInUse();

    for (bool wide : { false, true })
    {
        if (wide && !Morv::Simd::WideAvailable())
            continue;
        Morv::Simd::UseWide (wide);
        for (const auto& c : GoldenRenders::Cases())
        {
            const auto stored = fixture.find (c.name);
            ASSERT_NE (stored, fixture.end()) << c.name;
            EXPECT_EQ (GoldenRenders::Render (c).checksum, stored->second.checksum) << c.name << (wide ? " (AVX2 and FMA)" : " (baseline)");
        }
    }
    Morv::Simd::UseWide (wideWasInUse);
}
