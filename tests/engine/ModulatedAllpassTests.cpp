/*
 * Checks the engine's modulated allpass piece by piece: its construction state, the eight-sample
 * cadence of its tap updates, its Schroeder response, how depth and phase are kept in range, how a
 * fractional delay splits into two weighted taps, and what Clear keeps. Each test builds an
 * Allpass with MakeAllpass. Most then run eight silent samples, so that the next sample moves the
 * taps from their construction values to the set delay. They compare Process's output with values
 * worked out by hand, and RunBlocks feeds long inputs in calls of at most blockLength samples.
 */
#include "engine/MorvRev.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Allpass = Morv::MorvRev::Allpass;
constexpr int lineLength = Allpass::lineLength;

// Only these four settings change; every other field keeps its construction value, so the taps
// stay at 100 and 101 until the first update.
std::unique_ptr<Allpass> MakeAllpass (int delay, float gain, float depth = 0.0f, float rate = 0.0f)
{
    auto allpass = std::make_unique<Allpass>();
    allpass->delay = delay;
    allpass->gain = gain;
    allpass->depth = depth;
    allpass->rate = rate;
    return allpass;
}

// Process leaves a call's n samples at the start of output, so they are copied out before the next
// call overwrites them.
std::vector<float> RunBlocks (Allpass& allpass, const std::vector<float>& input)
{
    std::vector<float> output;
    for (size_t done = 0; done < input.size(); done += Allpass::blockLength)
    {
        const int n = (int) std::min (input.size() - done, (size_t) Allpass::blockLength);
        allpass.Process (input.data() + done, n);
        output.insert (output.end(), allpass.output, allpass.output + n);
    }
    return output;
}

} // namespace

// These are the values that the cadence and wrap tests below start from.
TEST (ModulatedAllpass, ConstructionValues)
{
    const auto allpass = std::make_unique<Allpass>();
    EXPECT_EQ (allpass->writeIndex, 19199);
    EXPECT_EQ (allpass->counter, 0);
    EXPECT_EQ (allpass->phase, 0.0f);
    EXPECT_EQ (allpass->offset0, 100);
    EXPECT_EQ (allpass->offset1, 101);
    EXPECT_EQ (allpass->weight0, 1.0f);
    EXPECT_EQ (allpass->weight1, 0.0f);
    EXPECT_EQ (allpass->delay, 100);
    EXPECT_EQ (allpass->gain, 0.0f);
    EXPECT_EQ (allpass->depth, 0.0f);
    EXPECT_EQ (allpass->rate, 0.0f);
    EXPECT_TRUE (allpass->interpolate);
    for (float x : allpass->buffer)
        ASSERT_EQ (x, 0.0f);
}

// The construction taps (100 and 101) hold for the first 8 samples; the first
// modulation update comes on the 9th.
TEST (ModulatedAllpass, FirstUpdateComesOnTheNinthSample)
{
    // Gain 0 makes each output the raw tap read, and a buffer holding its own index shows which
    // position was read.
    auto allpass = MakeAllpass (37, 0.0f);
    for (int j = 0; j < lineLength; ++j)
        allpass->buffer[j] = (float) j;

    const std::vector<float> silence (12, 0.0f);
    allpass->Process (silence.data(), (int) silence.size());

    // Sample t reads line position (19199 + t) - offset0, wrapped.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (allpass->output[t], (float) (19099 + t)) << t;
    // The ninth sample's position wraps past 19199 to 7, and the new taps read 37 before it,
    // wrapped to 7 - 37 + lineLength.
    EXPECT_EQ (allpass->output[8], (float) (7 - 37 + lineLength));
    EXPECT_EQ (allpass->offset0, 37);
    EXPECT_EQ (allpass->offset1, 38);
    // The counter is at 8 when the ninth sample starts; the update restarts it, and samples 9 to
    // 12 bring it to 4.
    EXPECT_EQ (allpass->counter, 4);
}

TEST (ModulatedAllpass, WithoutGainItIsAPlainDelay)
{
    auto allpass = MakeAllpass (250, 0.0f);
    const std::vector<float> warmUp (8, 0.0f);
    // Eight warm-up samples, so the first ramp sample already reads through the 250-sample taps.
    allpass->Process (warmUp.data(), 8);

    std::vector<float> input (3000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (float) (i + 1);
    const auto output = RunBlocks (*allpass, input);

    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], i < 250 ? 0.0f : input[i - 250]) << i;
}

TEST (ModulatedAllpass, ImpulseResponseIsTheSchroederAllpass)
{
    const float g = 0.7f;
    const int D = 50;
    auto allpass = MakeAllpass (D, g);
    const std::vector<float> warmUp (8, 0.0f);
    // The warm-up puts the taps at D before the impulse arrives.
    allpass->Process (warmUp.data(), 8);

    std::vector<float> input (4 * D + 1, 0.0f);
    input[0] = 1.0f;
    const auto output = RunBlocks (*allpass, input);

    // s[t] = x[t] + g s[t - D]; y[t] = s[t - D] - g s[t].
    const float s0 = 1.0f, s1 = g * s0, s2 = g * s1, s3 = g * s2;
    for (size_t t = 0; t < output.size(); ++t)
    {
        float expected = 0.0f;
        if (t == 0)
            expected = -g * s0;
        else if (t == (size_t) D)
            expected = s0 - g * s1;
        else if (t == (size_t) (2 * D))
            expected = s1 - g * s2;
        else if (t == (size_t) (3 * D))
            expected = s2 - g * s3;
        else if (t == (size_t) (4 * D))
            expected = s3 - g * (g * s3);
        // An exact comparison: each expected value is built from the float products of the
        // recursion above.
        ASSERT_EQ (output[t], expected) << t;
    }
    // In closed form, with g = 0.7: -0.7, then 0.51, then 0.357.
    EXPECT_FLOAT_EQ (output[0], -g);
    EXPECT_FLOAT_EQ (output[D], 1.0f - g * g);
    EXPECT_FLOAT_EQ (output[2 * D], g * (1.0f - g * g));
}

TEST (ModulatedAllpass, DepthAtOrAboveTheDelayIsLimitedAndStoredBack)
{
    auto allpass = MakeAllpass (272, 0.5f, 300.0f, 0.001f);
    const std::vector<float> silence (8, 0.0f);
    allpass->Process (silence.data(), 8);
    // Eight samples bring no update, so the depth is still as set.
    EXPECT_EQ (allpass->depth, 300.0f);

    allpass->Process (silence.data(), 1);
    // The ninth sample updates, limits the depth to delay - 1 = 271 and writes it back into the
    // field.
    EXPECT_EQ (allpass->depth, 271.0f);
    allpass->Process (silence.data(), 8);
    EXPECT_EQ (allpass->depth, 271.0f);
}

TEST (ModulatedAllpass, PhaseWrapsOnlyAboveOne)
{
    auto allpass = MakeAllpass (100, 0.0f, 0.0f, 0.0025f);
    allpass->phase = 0.99f;
    allpass->counter = 8;
    const float zero = 0.0f;
    // Each update moves the phase by 8 * rate: 0.99 + 0.02 = 1.01, which wraps to 0.01.
    allpass->Process (&zero, 1);
    EXPECT_NEAR (allpass->phase, 0.01f, 1e-6f);

    auto exact = MakeAllpass (100, 0.0f, 0.0f, 0.0625f);
    exact->phase = 0.5f;
    exact->counter = 8;
    exact->Process (&zero, 1);
    // 0.5 + 8 * 0.0625 gives exactly 1.0, which is not above 1 and is kept.
    EXPECT_EQ (exact->phase, 1.0f);

    exact->counter = 8;
    exact->Process (&zero, 1);
    // 1.0 + 0.5 = 1.5 wraps to 0.5.
    EXPECT_EQ (exact->phase, 0.5f);
}

TEST (ModulatedAllpass, FractionalDelaySplitsIntoTwoWeightedTaps)
{
    // Phase 0.25 puts the sine at its peak: m = 272 + 0.75.
    auto allpass = MakeAllpass (272, 0.0f, 0.75f, 0.0f);
    allpass->phase = 0.25f;
    allpass->counter = 8;
    for (int j = 0; j < lineLength; ++j)
        allpass->buffer[j] = (float) (j % 1000);

    const float zero = 0.0f;
    allpass->Process (&zero, 1);
    EXPECT_EQ (allpass->offset0, 272);
    EXPECT_EQ (allpass->offset1, 273);
    // m = 272.75 puts weight 1 - 0.75 = 0.25 on the 272-sample tap and 0.75 on the 273-sample tap.
    EXPECT_EQ (allpass->weight0, 0.25f);
    EXPECT_EQ (allpass->weight1, 0.75f);

    // A fresh allpass handles its first sample at the construction write index 19199.
    const int j0 = 19199 - 272, j1 = 19199 - 273;
    EXPECT_EQ (allpass->output[0], allpass->buffer[j0] * 0.25f + allpass->buffer[j1] * 0.75f);

    auto whole = MakeAllpass (272, 0.0f, 0.75f, 0.0f);
    whole->phase = 0.25f;
    whole->counter = 8;
    whole->interpolate = false;
    for (int j = 0; j < lineLength; ++j)
        whole->buffer[j] = (float) (j % 1000);
    whole->Process (&zero, 1);
    // Without interpolation only the offset0 tap is read, at full weight.
    EXPECT_EQ (whole->output[0], whole->buffer[j0]);
}

TEST (ModulatedAllpass, TheCadenceRunsOnAcrossCalls)
{
    auto inOneCall = MakeAllpass (300, 0.6f, 40.0f, 0.0007f);
    auto inPieces = MakeAllpass (300, 0.6f, 40.0f, 0.0007f);
    std::vector<float> input (3000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (float) ((i * 7919) % 101) / 101.0f - 0.5f;

    const auto whole = RunBlocks (*inOneCall, input);
    std::vector<float> pieces;
    // Piece lengths cycle from 1 to 13, so updates fall at changing places within calls; identical
    // output shows that the counter and phase run on from call to call.
    for (size_t done = 0, n = 1; done < input.size(); done += n, n = n % 13 + 1)
    {
        n = std::min (n, input.size() - done);
        inPieces->Process (input.data() + done, (int) n);
        pieces.insert (pieces.end(), inPieces->output, inPieces->output + n);
    }
    ASSERT_EQ (pieces.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ (pieces[i], whole[i]) << i;
}

TEST (ModulatedAllpass, WriteIndexWrapsAndClearKeepsPositions)
{
    auto allpass = MakeAllpass (100, 0.5f, 10.0f, 0.01f);
    const std::vector<float> input (1024, 0.25f);
    for (int block = 0; block < 19; ++block)
        allpass->Process (input.data(), 1024);
    // 19 calls of 1024 carry the write index once past the end of the line.
    EXPECT_EQ (allpass->writeIndex, (19199 + 19 * 1024) % lineLength);

    const int writeIndex = allpass->writeIndex, counter = allpass->counter, offset0 = allpass->offset0;
    const float phase = allpass->phase, weight0 = allpass->weight0;
    // Clear zeros the line and the output, but the positions, phase, weights and settings stay.
    allpass->Clear();
    for (float x : allpass->buffer)
        ASSERT_EQ (x, 0.0f);
    for (float x : allpass->output)
        ASSERT_EQ (x, 0.0f);
    EXPECT_EQ (allpass->writeIndex, writeIndex);
    EXPECT_EQ (allpass->counter, counter);
    EXPECT_EQ (allpass->offset0, offset0);
    EXPECT_EQ (allpass->phase, phase);
    EXPECT_EQ (allpass->weight0, weight0);
    EXPECT_EQ (allpass->gain, 0.5f);
}
