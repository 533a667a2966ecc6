// UpdateAll derives again only what changed inputs feed, and SetParameter looks
// only at what its parameter feeds. After any sequence of parameter changes,
// rate changes and processing (which can limit depths), every derived value
// must be what a fresh engine given the same settings derives.
#include "EngineTestSupport.h"
#include "engine/EnginePair.h"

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

// Two engines as the processor runs them, in Stereo mode or mono-sum mode.
struct Pair
{
    std::unique_ptr<MorvRev> left = EngineTest::MakeEngine (0);
    std::unique_ptr<MorvRev> right = EngineTest::MakeEngine (1);

    void SetSamplerate (int rate)
    {
        left->SetSamplerate (rate);
        right->SetSamplerate (rate);
    }

    std::vector<float> Process (const std::vector<float>& input, int n)
    {
        std::vector<float> l (input.begin(), input.begin() + n), r (input.rbegin(), input.rbegin() + n);
        if (left->stereo)
        {
            std::vector<float> silence ((size_t) n), scratch ((size_t) n);
            left->Process (l.data(), silence.data(), l.data(), scratch.data(), n);
            right->Process (silence.data(), r.data(), scratch.data(), r.data(), n);
        }
        else
        {
            left->Process (l.data(), r.data(), l.data(), r.data(), n);
        }
        l.insert (l.end(), r.begin(), r.end());
        return l;
    }
};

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

// Engine 0 derives once per batch of changes; engine 1 takes its settings, or
// waits for them while only engine 0 runs. After any sequence of changes both
// must sound as if each engine had been set call by call, engine 0 must hold
// what those calls give, and so must engine 1 whenever it runs.
TEST (EngineDerivedValues, EnginesSetAsAPairHoldWhatCallByCallSettingGives)
{
    Pair taken, derived;
    Morv::EnginePair handOver;
    EngineTest::Parameters values = EngineTest::AudibleParameters();
    values[MorvRev::Shimmer] = 1.0;
    values[MorvRev::Modulate] = 1.0;
    EngineTest::Random random (7);
    const auto input = EngineTest::Noise (512, 5);
    int rate = 48000;

    for (int step = 0; step < 300; ++step)
    {
        const uint32_t what = random.Next() % 10;
        if (what < 6)
        {
            // One to all parameters at once, Stereo among them at times.
            uint32_t changed = 0;
            double changes[MorvRev::parameterCount] = {};
            for (int count = 1 + (int) (random.Next() % MorvRev::parameterCount); count > 0; --count)
            {
                const int index = (int) (random.Next() % MorvRev::parameterCount);
                values[(size_t) index] = random.Unit();
                changes[index] = values[(size_t) index];
                changed |= 1u << index;
            }
            handOver.SetParameters (*taken.left, *taken.right, changed, changes);
            for (int index = 0; index < MorvRev::parameterCount; ++index)
            {
                if ((changed >> index & 1u) != 0)
                {
                    derived.left->SetParameter (index, changes[index]);
                    derived.right->SetParameter (index, changes[index]);
                }
            }
        }
        else if (what < 9)
        {
            const int n = 1 + (int) (random.Next() % 512);
            std::srand (step);
            const auto a = taken.Process (input, n);
            std::srand (step);
            const auto b = derived.Process (input, n);
            ASSERT_TRUE (EngineTest::BitIdentical (a, b)) << "step " << step;
        }
        else
        {
            rate = rate == 48000 ? 44100 : 48000;
            taken.SetSamplerate (rate);
            derived.SetSamplerate (rate);
        }

        ExpectSameDerivedValues (*taken.left, *derived.left);
        if (taken.left->stereo)
        {
            ExpectSameDerivedValues (*taken.right, *derived.right);
            EXPECT_TRUE (taken.right->stereo);
        }
        if (testing::Test::HasFailure())
            return;
    }
}

// An engine that took settings and is later set on its own derives from what
// it took: a value it once derived itself, set again, is derived again.
TEST (EngineDerivedValues, AnEngineThatTookSettingsDerivesItsOwnAfterwards)
{
    for (int index = 0; index < MorvRev::parameterCount; ++index)
    {
        SCOPED_TRACE (index);
        auto leader = EngineTest::MakeEngine (0);
        auto follower = EngineTest::MakeEngine (1);
        for (auto* engine : { leader.get(), follower.get() })
        {
            EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
            engine->SetParameter (index, 0.25);
        }
        leader->SetParameter (index, 0.75);
        follower->TakeSettingsFrom (*leader);
        follower->SetParameter (index, 0.25);

        auto fresh = EngineTest::MakeEngine (1);
        EngineTest::SetAll (*fresh, EngineTest::AudibleParameters());
        fresh->SetParameter (index, 0.25);
        ExpectSameDerivedValues (*follower, *fresh);
    }
}

// At 2000 Hz with deep modulation processing limits the depths: an engine that
// takes them limited must set them again at its next parameter change.
TEST (EngineDerivedValues, DepthsTakenAfterProcessingAreSetAgainByTheNextChange)
{
    auto leader = EngineTest::MakeEngine (0);
    auto follower = EngineTest::MakeEngine (1);
    EngineTest::Parameters values = EngineTest::AudibleParameters();
    values[MorvRev::EarlySize] = 0.0;
    values[MorvRev::Modulate] = 1.0;
    for (auto* engine : { leader.get(), follower.get() })
    {
        engine->SetSamplerate (2000);
        EngineTest::SetAll (*engine, values);
    }
    const auto input = EngineTest::Noise (64, 1);
    std::vector<float> out (64);
    leader->Process (input.data(), input.data(), out.data(), out.data(), 64);
    ASSERT_LT (leader->diffusers[0].depth, 60.0f) << "processing limits the depth";

    follower->TakeSettingsFrom (*leader);
    follower->SetParameter (MorvRev::Freeze, 0.0);

    auto fresh = EngineTest::MakeEngine (1);
    fresh->SetSamplerate (2000);
    EngineTest::SetAll (*fresh, values);
    ExpectSameDerivedValues (*follower, *fresh);
}

// At another rate engine 1 derives for itself, also what it waited for.
TEST (EngineDerivedValues, AnEngineAtAnotherRateDerivesForItselfWhenItRuns)
{
    auto engine0 = EngineTest::MakeEngine (0);
    auto engine1 = EngineTest::MakeEngine (1);
    engine1->SetSamplerate (96000);
    Morv::EnginePair handOver;
    double values[MorvRev::parameterCount] = {};
    values[MorvRev::EarlySize] = 0.5;
    values[MorvRev::Stereo] = 1.0;
    handOver.SetParameters (*engine0, *engine1, 1u << MorvRev::EarlySize, values);
    handOver.SetParameters (*engine0, *engine1, 1u << MorvRev::Stereo, values);

    auto alone = EngineTest::MakeEngine (1);
    alone->SetSamplerate (96000);
    alone->SetParameter (MorvRev::EarlySize, 0.5);
    alone->SetParameter (MorvRev::Stereo, 1.0);
    ExpectSameDerivedValues (*engine1, *alone);
    EXPECT_TRUE (engine1->stereo);
    EXPECT_EQ (engine1->diffusers[0].delay, 2 * engine0->diffusers[0].delay);
}

TEST (EngineDerivedValues, SettingStereoOnBothEnginesClearsBoth)
{
    auto engine0 = EngineTest::MakeEngine (0);
    auto engine1 = EngineTest::MakeEngine (1);
    const auto input = EngineTest::Noise (256, 9);
    std::vector<float> out (256);
    for (auto* engine : { engine0.get(), engine1.get() })
    {
        EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
        engine->Process (input.data(), input.data(), out.data(), out.data(), 256);
    }

    double values[MorvRev::parameterCount] = {};
    Morv::EnginePair handOver;
    handOver.SetParameters (*engine0, *engine1, 1u << MorvRev::Stereo, values);

    for (const auto* engine : { engine0.get(), engine1.get() })
    {
        for (const auto& diffuser : engine->diffusers)
            for (float sample : diffuser.buffer)
                ASSERT_EQ (sample, 0.0f);
        EXPECT_EQ (engine->lowPass.y1, 0.0f);
    }
}
