// Above 192000 Hz (the engine runs up to 768000 Hz) the lowest filter corners
// are a tiny part of the rate, so small that single-precision coefficients
// could put a pole on or beyond the unit circle. Every filter must keep its
// poles strictly inside, and every bounded input give a bounded output.
#include "EngineTestSupport.h"
#include "MemoryChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using EngineTest::FlushDenormals;
using EngineTest::LargestPoleRadius;
using EngineTest::MakeEngine;
using EngineTest::Parameters;
using EngineTest::Stable;
using Morv::MorvRev;

namespace
{

constexpr double pi = 3.14159265358979323846;

// Low Cut values: 0, the region where single precision failed (up to about
// 0.003 at 384000 Hz and 0.056 at 768000 Hz) and on to 1.
const double lowCuts[] = { 0.0, 0.0001, 0.0004, 0.001, 0.003, 0.01, 0.02, 0.056, 0.1, 0.3, 1.0 };
const double lowCutsToRender[] = { 0.0, 0.0004, 0.003, 0.056, 1.0 };

// A fine sweep of 0 to 1: finest at the bottom, where the corners are lowest.
std::vector<double> FineSweep()
{
    std::vector<double> values;
    for (int i = 0; i < 10000; ++i)
        values.push_back (i * 1e-5);
    for (int i = 100; i <= 1000; ++i)
        values.push_back (i * 1e-3);
    return values;
}

// The radius of the double pole of the low- and high-pass at q 0.5, as
// designed: (1 - K) / (1 + K) with K = tan (pi f / fs). The response to a
// step dies away by this factor per sample.
double DesignedRadius (const Morv::Biquad& filter, int rate)
{
    const double K = std::tan (pi * (double) filter.frequency / (double) rate);
    return (1.0 - K) / (1.0 + K);
}

struct FilterSweep
{
    const char* name;
    int index;
    const Morv::Biquad MorvRev::*filter;
    bool doublePole; // low- and high-pass at q 0.5
};

const FilterSweep filterSweeps[] = {
    { "Low Cut", MorvRev::LowCut, &MorvRev::highPass, true },
    { "High Cut", MorvRev::HighCut, &MorvRev::lowPass, true },
    { "Lows", MorvRev::Lows, &MorvRev::lowShelf, false },
    { "Highs", MorvRev::Highs, &MorvRev::highShelf, false },
};

// The wet signal alone, with the shortest decay, sizes and diffusion tail, and
// no shelf cut in the tank: once the input stops or settles, the output dies
// away within a fraction of a second.
Parameters ShortTailParameters()
{
    //       Dry  Wet  Decay Diff Early Late LowC HighC Mod  Rate Lows Highs Stages Shim Stereo Sat Freeze
    return { 0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
}

struct Mode
{
    const char* name;
    double stereo;
    double shimmer;
    double saturate;
    double freeze;
};

const Mode modes[] = {
    { "plain", 0.0, 0.0, 0.0, 0.0 },
    { "Stereo", 1.0, 0.0, 0.0, 0.0 },
    { "Shimmer Up", 0.0, 0.2, 0.0, 0.0 },
    { "Shimmer Down", 1.0, 0.4, 0.0, 0.0 },
    { "Shimmer + U/D", 0.0, 1.0, 0.0, 0.0 },
    { "Saturate Soft", 0.0, 0.0, 0.5, 0.0 },
    { "Saturate Hard", 1.0, 0.6, 1.0, 0.0 },
    { "Freeze", 0.0, 0.0, 0.0, 1.0 },
    { "Freeze, Stereo, Shimmer + U/D, Saturate Hard", 1.0, 1.0, 1.0, 1.0 },
};

enum class Input
{
    noiseThenSilence,
    dcLevel
};

// Peaks of the output over its four quarters, and whether all was finite.
struct Quarters
{
    float peak[4] = {};
    bool finite = true;
};

// Two engines as the processor runs them: in Stereo mode each makes one side.
Quarters Render (int rate, double lowCut, const Mode& mode, Input input, int samples)
{
    auto engine0 = MakeEngine (0);
    auto engine1 = MakeEngine (1);
    auto values = ShortTailParameters();
    values[MorvRev::LowCut] = lowCut;
    values[MorvRev::Stereo] = mode.stereo;
    values[MorvRev::Shimmer] = mode.shimmer;
    values[MorvRev::Saturate] = mode.saturate;
    values[MorvRev::Freeze] = mode.freeze;
    for (auto* engine : { engine0.get(), engine1.get() })
    {
        engine->SetSamplerate (rate);
        EngineTest::SetAll (*engine, values);
    }

    Quarters result;
    EngineTest::Random random (7);
    constexpr int blockLength = 1024;
    std::vector<float> left (blockLength), right (blockLength);
    for (int done = 0; done < samples; done += blockLength)
    {
        const int n = std::min (blockLength, samples - done);
        for (int i = 0; i < n; ++i)
        {
            const bool burst = done + i < samples / 8;
            left[(size_t) i] = input == Input::dcLevel ? 0.5f : (burst ? 0.5f * random.Bipolar() : 0.0f);
            right[(size_t) i] = input == Input::dcLevel ? 0.5f : (burst ? 0.5f * random.Bipolar() : 0.0f);
        }
        engine0->Process (left.data(), right.data(), left.data(), right.data(), n);
        if (engine0->stereo)
            engine1->Process (left.data(), right.data(), left.data(), right.data(), n);

        const int quarter = std::min (3, (int) ((int64_t) done * 4 / samples));
        for (int i = 0; i < n; ++i)
        {
            result.finite = result.finite && std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]);
            result.peak[quarter] = std::max ({ result.peak[quarter], std::fabs (left[(size_t) i]), std::fabs (right[(size_t) i]) });
        }
    }
    return result;
}

} // namespace

// Every setting of every filter at rates above 192000 Hz: both poles strictly
// inside the unit circle, and those of the low- and high-pass no nearer to it
// than designed, so that their response to a step dies away as designed, and
// their passband at unity gain.
TEST (HighRates, FilterPolesStayInsideTheUnitCircle)
{
    const auto sweep = FineSweep();
    for (int rate : { 192001, 352800, 384000, 705600, 768000 })
        for (const auto& filterSweep : filterSweeps)
        {
            SCOPED_TRACE (std::string (filterSweep.name) + " at " + std::to_string (rate) + " Hz");
            auto engine = MakeEngine();
            engine->SetSamplerate (rate);
            for (double value : sweep)
            {
                engine->SetParameter (filterSweep.index, value);
                const Morv::Biquad& filter = (*engine).*filterSweep.filter;
                ASSERT_TRUE (Stable (filter)) << "value " << value << ", radius " << LargestPoleRadius (filter);
                if (filterSweep.doublePole)
                {
                    const double designed = DesignedRadius (filter, rate);
                    ASSERT_LE (LargestPoleRadius (filter), designed + 0.01 * (1.0 - designed)) << "value " << value;
                    // Unity gain in the passband: at 0 Hz (z = 1) for the
                    // low-pass, at half the rate (z = -1) for the high-pass.
                    const double z = filter.type == Morv::Biquad::LowPass ? 1.0 : -1.0;
                    const double gain = ((double) filter.b0 + z * filter.b1 + filter.b2) / (1.0 + z * filter.a1 + filter.a2);
                    ASSERT_NEAR (gain, 1.0, 1e-4) << "value " << value;
                }
            }
        }
}

// A high-pass blocks a DC level: its response to one is a transient that dies
// away with the poles, within a few times 1 / (2 pi f) seconds (8 ms at
// 20 Hz). A pole on z = 1 would hold it for ever, one beyond make it grow.
TEST (HighRates, HighPassLetsNoDcLevelThrough)
{
    for (int rate : { 384000, 768000 })
        for (double lowCut : lowCuts)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, Low Cut " + std::to_string (lowCut));
            auto engine = MakeEngine();
            engine->SetSamplerate (rate);
            engine->SetParameter (MorvRev::LowCut, lowCut);
            Morv::Biquad highPass = engine->highPass;

            // A quarter of a second: thirty time constants at 20 Hz.
            float y = 0.0f;
            for (int i = 0; i < rate / 4; ++i)
                y = highPass.Process (1.0f);
            EXPECT_LT (std::fabs (y), 1e-6f);
        }
}

// Noise then silence, and a steady DC level, at Low Cut settings from 0 to 1
// in every mode: the output stays finite and bounded; it keeps dying away once
// the input has stopped or settled, and a frozen tank holds its level.
TEST (HighRates, BoundedInputGivesBoundedOutputInEveryMode)
{
    const FlushDenormals flush;
    for (int rate : { 384000, 768000 })
        for (const auto& mode : modes)
            for (double lowCut : lowCutsToRender)
                for (Input input : { Input::noiseThenSilence, Input::dcLevel })
                {
                    SCOPED_TRACE (std::to_string (rate) + " Hz, " + mode.name + ", Low Cut " + std::to_string (lowCut)
                                  + (input == Input::dcLevel ? ", DC level" : ", noise then silence"));
                    std::srand (1); // the shifters' grains take rand()
                    const auto quarters = Render (rate, lowCut, mode, input, rate / 2);
                    ASSERT_TRUE (quarters.finite);
                    for (float peak : quarters.peak)
                        EXPECT_LT (peak, 4.0f);
                    if (mode.freeze > 0.5)
                        EXPECT_LE (quarters.peak[3], 1.5f * quarters.peak[2]);
                    else
                        EXPECT_LT (quarters.peak[3], 0.2f * quarters.peak[2]);
                }
}
