/*
 * Checks how MorvRev turns normalised parameter values, set by index through SetParameter, into
 * the internal fields its audio code reads. A table drives one fresh engine per case and compares
 * a chosen member against an expected figure, either exactly or within a tolerance. Further tests
 * pin the all-zero state and the silence it gives, the feedback gain derived from decay and late
 * size, and the clamping of out-of-range shelf values. They also cover unknown indices, and filter
 * changes that recompute coefficients without touching filter memory.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using EngineTest::MakeEngine;
using Morv::MorvRev;

namespace
{

// One table row holds the parameter index and normalised value to set, a reader that pulls the
// affected member from the engine, and the figure that member must then hold.
struct MapCase
{
    // Passed to SCOPED_TRACE, so a failing row names itself.
    const char* name;
    int index;
    double value;
    // Returns double so that float, int and bool members share one comparison; bools read as 1 or
    // 0.
    std::function<double (const MorvRev&)> member;
    double expected;
    double tolerance; // 0: exactly
};

} // namespace

TEST (ParameterMap, MapsNormalisedValuesToInternalSettings)
{
    const auto dry = [] (const MorvRev& e) { return (double) e.dryGain; };
    const auto wet = [] (const MorvRev& e) { return (double) e.wetGain; };
    const auto decay = [] (const MorvRev& e) { return (double) e.decaySeconds; };
    // The names cross over: LowCut sets the high-pass filter's frequency and HighCut sets the
    // low-pass filter's.
    const auto lowCut = [] (const MorvRev& e) { return (double) e.highPass.frequency; };
    const auto highCut = [] (const MorvRev& e) { return (double) e.lowPass.frequency; };
    // Stages runs from 1 to 12 across the range, with 6 at the midpoint.
    const auto stages = [] (const MorvRev& e) { return (double) e.stages; };
    const auto shimmer = [] (const MorvRev& e) { return (double) e.shimmerMode; };
    const auto saturate = [] (const MorvRev& e) { return (double) e.saturateMode; };
    // Stereo and Freeze switch on only strictly above 0.5, so 0.5 reads as off and 0.5001 as on.
    const auto stereo = [] (const MorvRev& e) { return e.stereo ? 1.0 : 0.0; };
    const auto freeze = [] (const MorvRev& e) { return e.freeze ? 1.0 : 0.0; };
    const auto lows = [] (const MorvRev& e) { return (double) e.lowShelf.gainDb; };
    const auto highs = [] (const MorvRev& e) { return (double) e.highShelf.gainDb; };

    // The rows pin the ends and midpoints of each curve. Dry and Wet at 0.5 give 0.1778279, not
    // 0.5, so the gain curve is far from linear. Figures written as (double) 0.05f compare exactly
    // against a float member widened to double, where a plain 0.05 would not match.
    const MapCase cases[] = {
        { "Dry 0 is off", MorvRev::Dry, 0.0, dry, 0.0, 0 },
        { "Dry 0.5", MorvRev::Dry, 0.5, dry, 0.1778279, 1e-7 },
        { "Dry 1", MorvRev::Dry, 1.0, dry, 1.0, 0 },
        { "Wet 0 is off", MorvRev::Wet, 0.0, wet, 0.0, 0 },
        { "Wet 0.5", MorvRev::Wet, 0.5, wet, 0.1778279, 1e-7 },
        { "Wet 1", MorvRev::Wet, 1.0, wet, 1.0, 0 },
        { "Decay 0", MorvRev::Decay, 0.0, decay, (double) 0.05f, 0 },
        { "Decay 0.5", MorvRev::Decay, 0.5, decay, 1.8877, 1e-4 },
        { "Decay 1", MorvRev::Decay, 1.0, decay, 60.0, 0 },
        { "Diffuse 0", MorvRev::Diffuse, 0.0, [] (const MorvRev& e) { return (double) e.tankAllpassCoef; }, (double) 0.97f, 0 },
        { "Diffuse 1", MorvRev::Diffuse, 1.0, [] (const MorvRev& e) { return (double) e.tankAllpassCoef; }, 0.5, 0 },
        { "EarlySize 0", MorvRev::EarlySize, 0.0, [] (const MorvRev& e) { return (double) e.earlySize; }, (double) 0.1f, 0 },
        { "EarlySize 1", MorvRev::EarlySize, 1.0, [] (const MorvRev& e) { return (double) e.earlySize; }, 1.0, 0 },
        { "LateSize 0", MorvRev::LateSize, 0.0, [] (const MorvRev& e) { return (double) e.lateSize; }, (double) 0.1f, 0 },
        { "LateSize 0 all-passes", MorvRev::LateSize, 0.0, [] (const MorvRev& e) { return (double) e.lateAllpassScale; }, (double) 0.28f, 0 },
        { "LateSize 1", MorvRev::LateSize, 1.0, [] (const MorvRev& e) { return (double) e.lateSize; }, 1.0, 0 },
        { "LateSize 1 all-passes", MorvRev::LateSize, 1.0, [] (const MorvRev& e) { return (double) e.lateAllpassScale; }, 1.0, 0 },
        { "LowCut 0", MorvRev::LowCut, 0.0, lowCut, 20.0, 0 },
        { "LowCut 0.5", MorvRev::LowCut, 0.5, lowCut, 416.0, 1e-4 },
        { "LowCut 1", MorvRev::LowCut, 1.0, lowCut, 2000.0, 1e-3 },
        { "HighCut 0", MorvRev::HighCut, 0.0, highCut, 200.0, 0 },
        { "HighCut 0.5", MorvRev::HighCut, 0.5, highCut, 3360.0, 1e-3 },
        { "HighCut 1", MorvRev::HighCut, 1.0, highCut, 16000.0, 2e-3 },
        { "Modulate", MorvRev::Modulate, 0.3, [] (const MorvRev& e) { return (double) e.modDepth; }, (double) 0.3f, 0 },
        { "ModRate", MorvRev::ModRate, 0.3, [] (const MorvRev& e) { return (double) e.modRate; }, (double) 0.6f, 0 },
        { "Lows 0", MorvRev::Lows, 0.0, lows, -10.0, 0 },
        { "Lows 1", MorvRev::Lows, 1.0, lows, 0.0, 0 },
        { "Highs 0", MorvRev::Highs, 0.0, highs, -10.0, 0 },
        { "Highs 0.5", MorvRev::Highs, 0.5, highs, -5.0, 0 },
        { "Stages 0", MorvRev::Stages, 0.0, stages, 1, 0 },
        { "Stages 0.5", MorvRev::Stages, 0.5, stages, 6, 0 },
        { "Stages 1", MorvRev::Stages, 1.0, stages, 12, 0 },
        { "Shimmer 0.5", MorvRev::Shimmer, 0.5, shimmer, 2, 0 },
        { "Shimmer 0.8", MorvRev::Shimmer, 0.8, shimmer, 4, 0 },
        { "Shimmer 1", MorvRev::Shimmer, 1.0, shimmer, 5, 0 },
        { "Saturate 0.5", MorvRev::Saturate, 0.5, saturate, 1, 0 },
        { "Saturate 1", MorvRev::Saturate, 1.0, saturate, 2, 0 },
        { "Stereo at 0.5 is off", MorvRev::Stereo, 0.5, stereo, 0, 0 },
        { "Stereo above 0.5 is on", MorvRev::Stereo, 0.5001, stereo, 1, 0 },
        { "Freeze at 0.5 is off", MorvRev::Freeze, 0.5, freeze, 0, 0 },
        { "Freeze above 0.5 is on", MorvRev::Freeze, 0.5001, freeze, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh engine per row means each row sees only its own parameter change on top of the
        // constructed defaults.
        auto engine = MakeEngine();
        engine->SetParameter (c.index, c.value);
        // Rows with tolerance 0 use EXPECT_EQ and the rest use EXPECT_NEAR; the bounds widen for
        // the larger frequency figures.
        if (c.tolerance == 0)
            EXPECT_EQ (c.member (*engine), c.expected);
        else
            EXPECT_NEAR (c.member (*engine), c.expected, c.tolerance);
    }
}

// The processor's state right after construction when no preset is loaded.
TEST (ParameterMap, EveryParameterAtZero)
{
    auto engine = MakeEngine();
    // An empty initialiser list makes SetAll set every parameter to 0.
    EngineTest::SetAll (*engine, {});

    EXPECT_EQ (engine->dryGain, 0.0f);
    EXPECT_EQ (engine->wetGain, 0.0f);
    EXPECT_EQ (engine->decaySeconds, 0.05f);
    // At a 0.05 s decay the per-loop feedback gain is about 0.0014, so the tank loses nearly
    // everything on each pass.
    EXPECT_NEAR (engine->feedbackGain, 0.0014254, 5e-8);
    EXPECT_EQ (engine->tankAllpassCoef, 0.97f);
    EXPECT_EQ (engine->earlySize, 0.1f);
    EXPECT_EQ (engine->lateSize, 0.1f);
    EXPECT_EQ (engine->lateAllpassScale, 0.28f);
    EXPECT_EQ (engine->lowPass.frequency, 200.0f);
    EXPECT_EQ (engine->highPass.frequency, 20.0f);
    EXPECT_EQ (engine->lowShelf.gainDb, -10.0f);
    EXPECT_EQ (engine->highShelf.gainDb, -10.0f);
    EXPECT_EQ (engine->modDepth, 0.0f);
    EXPECT_EQ (engine->modRate, 0.0f);
    EXPECT_EQ (engine->stages, 1);
    EXPECT_EQ (engine->shimmerMode, 0);
    EXPECT_FALSE (engine->stereo);
    EXPECT_EQ (engine->saturateMode, 0);
    EXPECT_FALSE (engine->freeze);

    // Both gains at zero: silence whatever comes in.
    auto left = EngineTest::Noise (3000, 1);
    auto right = EngineTest::Noise (3000, 2);
    // Input and output are the same buffers, so any sample that is not overwritten with zero would
    // still hold noise and fail the check.
    engine->Process (left.data(), right.data(), left.data(), right.data(), 3000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        // ASSERT stops at the first nonzero sample instead of reporting thousands.
        ASSERT_EQ (left[i], 0.0f);
        ASSERT_EQ (right[i], 0.0f);
    }
}

TEST (ParameterMap, FeedbackGainLowersSixtyDecibelsOverTheDecayTime)
{
    // The figures are given to seven digits: within half a unit of the last.
    auto engine = MakeEngine();
    // A freshly made engine, before any SetParameter call, already holds a feedback gain of about
    // 0.937.
    EXPECT_NEAR (engine->feedbackGain, 0.9365684, 5e-8);

    engine->SetParameter (MorvRev::Decay, 1.0);
    engine->SetParameter (MorvRev::LateSize, 1.0);
    // A 60 s decay with the largest late size gives a gain nearer 1: the longer the decay, the
    // less the loop loses on each pass.
    EXPECT_NEAR (engine->feedbackGain, 0.9828789, 5e-8);
}

// A value outside 0 to 1 counts as the nearer end: the shelves stay within
// -10 to 0 dB, where a boost can never make the tank's loop run away.
TEST (ParameterMap, ShelfGainOutsideTheRangeTakesTheNearerEnd)
{
    auto engine = MakeEngine();
    // Here -10 takes the 0 end, which is -10 dB, and 8 takes the 1 end, which is 0 dB.
    engine->SetParameter (MorvRev::Lows, -10.0);
    EXPECT_EQ (engine->lowShelf.gainDb, -10.0f);
    engine->SetParameter (MorvRev::Highs, 8.0);
    EXPECT_EQ (engine->highShelf.gainDb, 0.0f);
}

// An index outside 0 to 16 changes no setting but still recomputes everything.
TEST (ParameterMap, UnknownIndexOnlyRecomputes)
{
    for (int index : { 17, -1 })
    {
        SCOPED_TRACE (index);
        auto engine = MakeEngine();
        // The audible parameters differ from the defaults, so an unwanted change to any of them
        // would show.
        EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
        const float dry = engine->dryGain, wet = engine->wetGain, decay = engine->decaySeconds;
        const int stages = engine->stages;

        // Written directly, without SetParameter. The checks below expect it to survive the
        // unknown index and to feed the recompute.
        engine->earlySize = 1.0f;
        engine->SetParameter (index, 0.77);

        EXPECT_EQ (engine->dryGain, dry);
        EXPECT_EQ (engine->wetGain, wet);
        EXPECT_EQ (engine->decaySeconds, decay);
        EXPECT_EQ (engine->stages, stages);
        EXPECT_EQ (engine->earlySize, 1.0f);
        // The last diffuser's delay is expected to reflect a recompute that used the earlySize
        // written above.
        EXPECT_EQ (engine->diffusers[11].delay, 4617);
    }
}

TEST (ParameterMap, FilterSettingsTakeEffectThroughTheirCoefficients)
{
    auto engine = MakeEngine();
    const float b0 = engine->lowPass.b0;
    // A made-up filter state: recomputing the coefficients must leave the filter's running memory
    // as it is.
    engine->lowPass.x1 = 0.25f;
    engine->SetParameter (MorvRev::HighCut, 0.5);
    EXPECT_NE (engine->lowPass.b0, b0);
    EXPECT_EQ (engine->lowPass.x1, 0.25f);

    const float shelfB0 = engine->lowShelf.b0;
    // Lows at 0 means -10 dB, which differs from the constructed shelf gain, so the shelf's b0
    // must move.
    engine->SetParameter (MorvRev::Lows, 0.0);
    EXPECT_NE (engine->lowShelf.b0, shelfB0);
}
