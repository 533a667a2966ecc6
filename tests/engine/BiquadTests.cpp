/*
 * Tests the Biquad filter section: the coefficients Update computes for each type, the direct form
 * one step, and the limits near half the sample rate. MakeFilter sets the fields a filter needs
 * before Update, so every test builds its filter the same way; Filter runs a copy of a signal
 * through Process in place. Expected coefficients are recomputed here with the same
 * single-precision operations, which lets several checks compare exactly rather than within a
 * tolerance.
 */
#include "engine/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <math.h>
#include <vector>

using Morv::Biquad;

namespace
{

// The rate and its inverse are separate fields, so both are set; Update then recomputes the
// coefficients from type, frequency, gain and q.
Biquad MakeFilter (int type, float frequency, float rate, float gainDb = 0.0f, float q = 0.5f)
{
    Biquad filter (type, frequency);
    filter.sampleRate = rate;
    filter.inverseSampleRate = 1.0f / rate;
    filter.gainDb = gainDb;
    filter.q = q;
    filter.Update();
    return filter;
}

// The signal is copied and filtered in place; the filter's history carries over to the next call,
// so a fresh filter is needed to start from rest.
std::vector<float> Filter (Biquad& filter, const std::vector<float>& input)
{
    std::vector<float> output (input);
    filter.Process (output.data(), (int) output.size());
    return output;
}

// The shelves' poles lie close to z = 1 (150 Hz at 48 kHz), which amplifies
// single-precision rounding; 1e-4 is well below any audible change.
constexpr float roundingTolerance = 1e-4f;

// Two sines of amplitude 0.6 and 0.3, one slow and one near the top of the band, so the peak stays
// below 0.9 and both shelves see signal.
std::vector<float> TestSignal()
{
    std::vector<float> signal (2000);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.6f * std::sin (0.031f * (float) i) + 0.3f * std::sin (0.77f * (float) i);
    return signal;
}

// Keeps the compiler from folding a maths call at build time, which could round
// differently from the library call the filter makes at run time.
float Opaque (float x)
{
    // A volatile read cannot be computed at build time.
    volatile float v = x;
    return v;
}

// Both poles inside the unit circle (the stability triangle of a second-order section).
bool Stable (const Biquad& filter)
{
    // For poles z² + a1·z + a2, the poles lie inside the unit circle exactly when |a2| < 1 and
    // |a1| < 1 + a2.
    return std::isfinite (filter.a1) && std::isfinite (filter.a2) && std::fabs (filter.a2) < 1.0f
           && std::fabs (filter.a1) < 1.0f + filter.a2;
}

} // namespace

TEST (Biquad, LowPassAtAQuarterOfTheRateHasTheBilinearCoefficients)
{
    // At 12 kHz of 48 kHz, K = tan(π/4) = 1 and with q 0.5 norm = 1 / (1/0.5 + 1 + 1) = 0.25, so
    // b0 = 0.25, b1 = 0.5, b2 = 0.25 and a1 = a2 = 0.
    const auto filter = MakeFilter (Biquad::LowPass, 12000.0f, 48000.0f);

    const float K = tanf ((float) (12000.0 * 3.14159265358979323846 * (double) Opaque (1.0f / 48000.0f)));
    // In single precision K comes out one step below 1, which is why the coefficients are checked
    // within 1e-7.
    EXPECT_EQ (K, 0.99999994f);
    EXPECT_NEAR (filter.b0, 0.25f, 1e-7f);
    EXPECT_NEAR (filter.b1, 0.5f, 1e-7f);
    EXPECT_NEAR (filter.b2, 0.25f, 1e-7f);
    EXPECT_NEAR (filter.a1, 0.0f, 1e-7f);
    EXPECT_NEAR (filter.a2, 0.0f, 1e-7f);
    // The exact equalities show b1 is formed as b0 + b0 and b2 is b0 itself.
    EXPECT_EQ (filter.b1, filter.b0 + filter.b0);
    EXPECT_EQ (filter.b2, filter.b0);
}

// The same K and denominator as the low-pass, with b0 = norm = 0.25 and b1 = −2·b0.
TEST (Biquad, HighPassAtAQuarterOfTheRateHasTheBilinearCoefficients)
{
    const auto filter = MakeFilter (Biquad::HighPass, 12000.0f, 48000.0f);

    EXPECT_NEAR (filter.b0, 0.25f, 1e-7f);
    EXPECT_NEAR (filter.b1, -0.5f, 1e-7f);
    EXPECT_NEAR (filter.b2, 0.25f, 1e-7f);
    EXPECT_NEAR (filter.a1, 0.0f, 1e-7f);
    EXPECT_NEAR (filter.a2, 0.0f, 1e-7f);
}

// At 0 dB the numerator equals the denominator, b0 = 1, b1 = a1, b2 = a2, so the output matches
// the input within rounding.
TEST (Biquad, ShelvesAtZeroDecibelsPassTheSignal)
{
    for (int type : { (int) Biquad::LowShelf, (int) Biquad::HighShelf })
    {
        SCOPED_TRACE (type);
        auto filter = MakeFilter (type, type == Biquad::LowShelf ? 150.0f : 4000.0f, 48000.0f, 0.0f);

        EXPECT_FLOAT_EQ (filter.b0, 1.0f);
        EXPECT_EQ (filter.b1, filter.a1);
        EXPECT_EQ (filter.b2, filter.a2);

        const auto input = TestSignal();
        const auto output = Filter (filter, input);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (output[i], input[i], roundingTolerance) << i;
    }
}

// A cut and a boost of the same size are inverse filters: their b0 values multiply to 1 and
// running one after the other restores the signal.
TEST (Biquad, ShelfCutUndoesTheBoostOfTheSameSize)
{
    for (int type : { (int) Biquad::LowShelf, (int) Biquad::HighShelf })
    {
        SCOPED_TRACE (type);
        const float frequency = type == Biquad::LowShelf ? 150.0f : 4000.0f;
        auto cut = MakeFilter (type, frequency, 48000.0f, -10.0f);
        auto boost = MakeFilter (type, frequency, 48000.0f, 10.0f);

        EXPECT_FLOAT_EQ (cut.b0 * boost.b0, 1.0f);

        const auto input = TestSignal();
        const auto cutSignal = Filter (cut, input);
        const auto restored = Filter (boost, cutSignal);

        float largestChange = 0.0f;
        for (size_t i = 0; i < input.size(); ++i)
            largestChange = std::max (largestChange, std::fabs (cutSignal[i] - input[i]));
        // The cut must change the signal by more than 0.1, so the round trip is not passing
        // trivially.
        EXPECT_GT (largestChange, 0.1f);

        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (restored[i], input[i], roundingTolerance) << i;
    }
}

// Q of 0.5 and 3 give identical coefficients for both shelves at a cut and a boost.
TEST (Biquad, ShelvesIgnoreQ)
{
    for (int type : { (int) Biquad::LowShelf, (int) Biquad::HighShelf })
        for (float gain : { -10.0f, 6.0f })
        {
            const auto a = MakeFilter (type, 1000.0f, 44100.0f, gain, 0.5f);
            const auto b = MakeFilter (type, 1000.0f, 44100.0f, gain, 3.0f);
            EXPECT_EQ (a.b0, b.b0);
            EXPECT_EQ (a.b1, b.b1);
            EXPECT_EQ (a.b2, b.b2);
            EXPECT_EQ (a.a1, b.a1);
            EXPECT_EQ (a.a2, b.a2);
        }
}

// Three samples fill the history first; Update must keep it so a parameter change does not restart
// the filter, and Clear must zero it without touching the coefficients.
TEST (Biquad, UpdateKeepsTheStateAndClearKeepsTheCoefficients)
{
    auto filter = MakeFilter (Biquad::LowPass, 1000.0f, 48000.0f);
    for (float x : { 0.5f, -0.25f, 1.0f })
        filter.Process (x);
    const float x1 = filter.x1, x2 = filter.x2, y1 = filter.y1, y2 = filter.y2;
    const float b0 = filter.b0;

    filter.frequency = 3000.0f;
    filter.Update();
    EXPECT_NE (filter.b0, b0);
    EXPECT_EQ (filter.x1, x1);
    EXPECT_EQ (filter.x2, x2);
    EXPECT_EQ (filter.y1, y1);
    EXPECT_EQ (filter.y2, y2);

    const float updatedB0 = filter.b0;
    filter.Clear();
    EXPECT_EQ (filter.x1, 0.0f);
    EXPECT_EQ (filter.x2, 0.0f);
    EXPECT_EQ (filter.y1, 0.0f);
    EXPECT_EQ (filter.y2, 0.0f);
    EXPECT_EQ (filter.b0, updatedB0);
}

// y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2, summed left to right; an exact match needs the same
// order, since float addition is not associative. The step then shifts x into x1 and y into y1.
TEST (Biquad, StepIsDirectFormOneSummedInOrder)
{
    Biquad filter;
    filter.b0 = 0.3f;
    filter.b1 = -0.7f;
    filter.b2 = 0.11f;
    filter.a1 = -1.3f;
    filter.a2 = 0.42f;
    filter.x1 = 0.9f;
    filter.x2 = -0.4f;
    filter.y1 = 0.77f;
    filter.y2 = -0.21f;

    const float x = 0.123f;
    const float expected = 0.3f * x + -0.7f * 0.9f + 0.11f * -0.4f - -1.3f * 0.77f - 0.42f * -0.21f;
    EXPECT_EQ (filter.Process (x), expected);
    EXPECT_EQ (filter.x1, x);
    EXPECT_EQ (filter.x2, 0.9f);
    EXPECT_EQ (filter.y1, expected);
    EXPECT_EQ (filter.y2, 0.77f);
}

// Frequencies at or above half the rate would give a negative or infinite K; they
// are held below it, so the low-pass asked for 16000 Hz stays a stable low-pass.
TEST (Biquad, FrequenciesNearHalfTheRateStayStable)
{
    // 16 kHz is exactly half of 32 kHz and above half of every lower rate here; each filter must
    // stay stable and its impulse response must decay below 1e-6 within 4000 samples.
    for (float rate : { 32000.0f, 24000.0f, 22050.0f, 16000.0f, 8000.0f })
        for (int type : { (int) Biquad::LowPass, (int) Biquad::HighPass, (int) Biquad::LowShelf, (int) Biquad::HighShelf })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, type " << type);
            auto filter = MakeFilter (type, 16000.0f, rate, -10.0f);
            EXPECT_TRUE (Stable (filter));

            auto impulse = std::vector<float> (4000, 0.0f);
            impulse[0] = 1.0f;
            const auto response = Filter (filter, impulse);
            for (float y : response)
                ASSERT_TRUE (std::isfinite (y));
            EXPECT_LT (std::fabs (response.back()), 1e-6f);
        }
}

// Where no limit applies, the coefficients are those of the plain formulas.
TEST (Biquad, NoLimitFromFortyFourPointOneKilohertzUp)
{
    // At 44.1 kHz and above both corners lie below half the rate, so the coefficients must equal
    // the plain low-pass formulas exactly.
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        for (float frequency : { 16000.0f, 20000.0f })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, corner " << frequency);
            const auto filter = MakeFilter (Biquad::LowPass, frequency, rate);

            // K is built from the frequency, π and the inverse rate in double precision, then tan
            // in single precision, the same steps the exact comparisons below require.
            const float K = tanf ((float) ((double) frequency * 3.14159265358979323846 * (double) Opaque (1.0f / rate)));
            const float norm = 1.0f / (K / 0.5f + 1.0f + K * K);
            const float b0 = K * K * norm;
            EXPECT_EQ (filter.b0, b0);
            EXPECT_EQ (filter.a1, 2.0f * (K * K - 1.0f) * norm);
            EXPECT_EQ (filter.a2, (1.0f - K / 0.5f + K * K) * norm);
        }
}
