// UpdateAll derives again only what changed inputs feed, and SetParameter looks
// only at what its parameter feeds. After any sequence of parameter changes,
// rate changes and processing (which can limit depths), every derived value
// must be what a fresh engine given the same settings derives.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using Morv::MorvRev;

namespace
{

void ExpectSameDerivedValues (const MorvRev& engine, const MorvRev& fresh)
{
    using EngineTest::Bits;
    EXPECT_EQ (Bits (engine.feedbackGain), Bits (fresh.feedbackGain));
    const Morv::Biquad* filters[] = { &engine.lowPass, &engine.highPass, &engine.lowShelf, &engine.highShelf };
    const Morv::Biquad* freshFilters[] = { &fresh.lowPass, &fresh.highPass, &fresh.lowShelf, &fresh.highShelf };
    for (int f = 0; f < 4; ++f)
    {
        SCOPED_TRACE (f);
        EXPECT_EQ (Bits (filters[f]->b0), Bits (freshFilters[f]->b0));
        EXPECT_EQ (Bits (filters[f]->b1), Bits (freshFilters[f]->b1));
        EXPECT_EQ (Bits (filters[f]->b2), Bits (freshFilters[f]->b2));
        EXPECT_EQ (Bits (filters[f]->a1), Bits (freshFilters[f]->a1));
        EXPECT_EQ (Bits (filters[f]->a2), Bits (freshFilters[f]->a2));
    }
    const auto expectSameAllpass = [] (const MorvRev::Allpass& a, const MorvRev::Allpass& b) {
        EXPECT_EQ (Bits (a.gain), Bits (b.gain));
        EXPECT_EQ (Bits (a.rate), Bits (b.rate));
        EXPECT_EQ (Bits (a.depth), Bits (b.depth));
        EXPECT_EQ (a.delay, b.delay);
        EXPECT_EQ (a.interpolate, b.interpolate);
    };
    for (int i = 0; i < MorvRev::diffuserCount; ++i)
        expectSameAllpass (engine.diffusers[i], fresh.diffusers[i]);
    for (int j = 0; j < 2 * MorvRev::tankBranchCount; ++j)
        expectSameAllpass (engine.tankAllpasses[j], fresh.tankAllpasses[j]);
    for (int k = 0; k < MorvRev::tankBranchCount; ++k)
    {
        EXPECT_EQ (engine.tankDelays[k].rate, fresh.tankDelays[k].rate);
        EXPECT_EQ (engine.tankDelays[k].depth, fresh.tankDelays[k].depth);
        EXPECT_EQ (engine.tankDelays[k].delay, fresh.tankDelays[k].delay);
    }
}

} // namespace

TEST (EngineDerivedValues, AfterAnySequenceTheyAreWhatAFreshEngineDerives)
{
    // At 2000 Hz, small and with deep modulation, the diffuser delays are
    // shorter than the modulation depth: processing limits the depths, and
    // parameter changes must set them again.
    for (int rate : { 48000, 2000 })
    {
        SCOPED_TRACE (rate);
        auto engine = EngineTest::MakeEngine();
        engine->SetSamplerate (rate);
        EngineTest::Parameters values = EngineTest::AudibleParameters();
        values[MorvRev::EarlySize] = 0.0;
        values[MorvRev::Modulate] = 1.0;
        EngineTest::SetAll (*engine, values);
        EngineTest::Random random ((uint32_t) rate);
        const auto input = EngineTest::Noise (256, 3);
        std::vector<float> left (256), right (256);
        int currentRate = rate;

        for (int step = 0; step < 400; ++step)
        {
            const uint32_t what = random.Next() % 10;
            if (what < 6)
            {
                const int index = (int) (random.Next() % MorvRev::parameterCount);
                values[(size_t) index] = random.Unit();
                engine->SetParameter (index, values[(size_t) index]);
            }
            else if (what < 9)
            {
                engine->Process (input.data(), input.data(), left.data(), right.data(), 1 + (int) (random.Next() % 256));
                // Any parameter, even one that feeds nothing, sets the depths again.
                engine->SetParameter (MorvRev::Freeze, values[MorvRev::Freeze]);
            }
            else
            {
                currentRate = currentRate == rate ? 44100 : rate;
                engine->SetSamplerate (currentRate);
            }

            auto fresh = EngineTest::MakeEngine();
            fresh->SetSamplerate (currentRate);
            EngineTest::SetAll (*fresh, values);
            ExpectSameDerivedValues (*engine, *fresh);
            if (testing::Test::HasFailure())
                return;
        }
    }
}
