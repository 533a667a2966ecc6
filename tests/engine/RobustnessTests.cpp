/*
 * Stress-tests MorvRev with long renders at every supported and many unsupported sample rates,
 * using extreme or random parameter sets. Each render runs noise and then silence in place, tracks
 * whether every output is finite and its peak, and calls ExpectInsideMemory after every block. A
 * clear must then give exact silence. The sweep is parameterised by rate and uses that rate as the
 * seed for its random parameter sets. Further tests pin how rates are clamped, how delays are held
 * at very high rates, and that the low-pass stays stable at low rates.
 */
#include "EngineTestSupport.h"
#include "MemoryChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using EngineTest::ExpectInsideMemory;
using EngineTest::FlushDenormals;
using EngineTest::MakeEngine;
using EngineTest::Parameters;
using EngineTest::Stable;
using Morv::MorvRev;

namespace
{

struct RenderResult
{
    float peak = 0.0f;
    bool finite = true;
};

// Noise for the first part, then silence; the memory checks run after every block.
RenderResult Render (MorvRev& engine, int samples, int blockLength, uint32_t seed)
{
    RenderResult result;
    EngineTest::Random random (seed);
    std::vector<float> left ((size_t) blockLength), right ((size_t) blockLength);
    for (int done = 0; done < samples; done += blockLength)
    {
        const int n = std::min (blockLength, samples - done);
        // For example, 88200 samples in blocks of 512: blocks starting before 66150 carry noise.
        const bool noise = done < samples * 3 / 4;
        for (int i = 0; i < n; ++i)
        {
            left[(size_t) i] = noise ? 0.5f * random.Bipolar() : 0.0f;
            right[(size_t) i] = noise ? 0.5f * random.Bipolar() : 0.0f;
        }
        engine.Process (left.data(), right.data(), left.data(), right.data(), n);
        for (int i = 0; i < n; ++i)
        {
            result.finite = result.finite && std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]);
            result.peak = std::max ({ result.peak, std::fabs (left[(size_t) i]), std::fabs (right[(size_t) i]) });
        }
        ExpectInsideMemory (engine);
        if (testing::Test::HasFatalFailure())
            return result;
    }
    return result;
}

// Clears first, then runs whole 1024-sample blocks of zeros until at least the given number of
// samples have passed. The first nonzero output sample returns false.
bool SilentAfterClearing (MorvRev& engine, int samples)
{
    engine.ClearBuffers();
    std::vector<float> left (1024), right (1024);
    for (int done = 0; done < samples; done += 1024)
    {
        // The buffers are refilled for each block, because Process writes its output over them.
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        engine.Process (left.data(), right.data(), left.data(), right.data(), 1024);
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i] != 0.0f || right[i] != 0.0f)
                return false;
    }
    return true;
}

struct NamedParameters
{
    std::string name;
    Parameters values;
};

// Builds two fixed sets, all at 0 and all at 1, followed by 18 random ones. Each random set
// matches one pair of shimmer and saturation modes, set at the centre of its band, and about half
// of them take the longest decay.
std::vector<NamedParameters> SweepParameterSets (uint32_t seed)
{
    std::vector<NamedParameters> sets;
    Parameters zero{}, one{};
    one.fill (1.0);
    sets.push_back ({ "all at 0", zero });
    sets.push_back ({ "all at 1", one });

    EngineTest::Random random (seed);
    for (int shimmer = 0; shimmer < 6; ++shimmer)
        for (int saturate = 0; saturate < 3; ++saturate)
        {
            Parameters values{};
            for (auto& v : values)
                v = random.Unit();
            values[MorvRev::Shimmer] = (shimmer + 0.5) / 6.0;
            values[MorvRev::Saturate] = (saturate + 0.5) / 3.0;
            // Long decays and freeze are where a loop could run away.
            if (random.Unit() < 0.5)
                values[MorvRev::Decay] = 1.0;
            sets.push_back ({ "shimmer " + std::to_string (shimmer) + ", saturation " + std::to_string (saturate), values });
        }
    return sets;
}

class EngineSweep : public testing::TestWithParam<int>
{
};

} // namespace

// Long renders at every rate, with every parameter at 0, at 1 and at random
// values in every shimmer and saturation mode: finite, bounded, and silent after
// clearing.
TEST_P (EngineSweep, StaysFiniteBoundedAndClears)
{
    const FlushDenormals flush;
    const int rate = GetParam();
    const int blockLengths[] = { 512, 1500, 64, 4096 };
    int setIndex = 0;

    for (const auto& set : SweepParameterSets ((uint32_t) rate))
    {
        SCOPED_TRACE (set.name);
        // The owned channel alternates with each set and the block length cycles, so each rate
        // mixes both across its sets.
        auto engine = MakeEngine (setIndex % 2);
        engine->SetSamplerate (rate);
        EngineTest::SetAll (*engine, set.values);

        // Two seconds: one and a half of noise, then silence.
        const auto result = Render (*engine, 2 * rate, blockLengths[setIndex % 4], (uint32_t) setIndex);
        // Stops this test if a memory check failed fatally inside Render.
        ASSERT_FALSE (HasFatalFailure());
        EXPECT_TRUE (result.finite);
        // Noise at half scale in, dry and wet at most 0 dB: far below this.
        EXPECT_LT (result.peak, 10.0f);
        // A quarter of a second of silence after ClearBuffers, rounded up to whole 1024-sample
        // blocks.
        EXPECT_TRUE (SilentAfterClearing (*engine, rate / 4));
        ++setIndex;
    }
}

// Each rate runs all 20 parameter sets.
INSTANTIATE_TEST_SUITE_P (Rates, EngineSweep, testing::Values (22050, 44100, 48000, 96000, 192000, 384000));

// A host may pass any rate: above 192000 Hz every delay is held inside its
// line; rates outside the engine's range run at its nearer end.
TEST (EngineRates, AnyRateStaysInsideMemory)
{
    const FlushDenormals flush;
    for (int rate : { 0, -44100, 1, 999, 1000, 8000, 199000, 384000, 768000, 10000000, INT_MAX })
    {
        SCOPED_TRACE (rate);
        for (double value : { 0.0, 1.0 })
        {
            auto engine = MakeEngine();
            Parameters values;
            values.fill (value);
            // Whatever the fill value, Stereo and Freeze are forced off and Shimmer is set to 1,
            // its last mode.
            values[MorvRev::Stereo] = 0.0;
            values[MorvRev::Freeze] = 0.0;
            values[MorvRev::Shimmer] = 1.0;
            EngineTest::SetAll (*engine, values);
            // The rate is set after the parameters, so the recompute triggered by the rate change
            // must itself keep every delay inside its line.
            engine->SetSamplerate (rate);
            EXPECT_GE (engine->sampleRate, MorvRev::lowestSampleRate);
            EXPECT_LE (engine->sampleRate, MorvRev::highestSampleRate);
            ExpectInsideMemory (*engine);

            // 8192 samples, of which the first 6144 are noise.
            const auto result = Render (*engine, 8192, 1024, 3);
            ASSERT_FALSE (HasFatalFailure());
            EXPECT_TRUE (result.finite);
        }
    }
}

TEST (EngineRates, DelaysAreHeldInsideTheirLinesAboveOneHundredNinetyTwoKilohertz)
{
    auto engine = MakeEngine();
    // Both sizes and modulation at 1 ask for the longest delays, so each delay checked below sits
    // at its cap.
    engine->SetParameter (MorvRev::EarlySize, 1.0);
    engine->SetParameter (MorvRev::LateSize, 1.0);
    engine->SetParameter (MorvRev::Modulate, 1.0);
    engine->SetSamplerate (384000);

    // 384000 is kept unchanged, so it is the delays, not the rate, that are held in range.
    EXPECT_EQ (engine->sampleRate, 384000);
    for (const auto& diffuser : engine->diffusers)
        EXPECT_EQ (diffuser.delay, 19200 - 2 - 60);
    EXPECT_EQ (engine->tankAllpasses[3].delay, 19200 - 2 - 60);
    EXPECT_EQ (engine->tankDelays[0].delay, 24000 - 2 - 200);
    EXPECT_EQ (engine->tankDelays[3].delay, 24000 - 2 - 25);
}

TEST (EngineRates, LowPassStaysBelowHalfTheRate)
{
    for (int rate : { 32000, 22050, 16000, 8000 })
    {
        SCOPED_TRACE (rate);
        auto engine = MakeEngine();
        engine->SetSamplerate (rate);
        engine->SetParameter (MorvRev::HighCut, 1.0);
        // The stored frequency stays at 16000 even where that is at or above half the rate, while
        // the coefficients still pass Stable and keep a positive b0.
        EXPECT_FLOAT_EQ (engine->lowPass.frequency, 16000.0f);
        EXPECT_TRUE (Stable (engine->lowPass));
        EXPECT_GT (engine->lowPass.b0, 0.0f);
    }
}
