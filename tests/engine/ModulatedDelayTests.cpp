/*
 * Checks ModulatedDelay, a delay line whose phase and tap weights are doubles and whose
 * sampleCounter counts every sample, without reset. It updates its taps whenever that running
 * count is a multiple of 8, the first sample included. The tests cover construction, the update
 * cadence, interpolation in double, depth limiting, wrap at the end of the line, and Clear.
 * MakeLine sets delay, depth and rate on a line built with make_unique; RunBlocks feeds input in
 * calls of at most blockLength samples and joins the outputs.
 */
#include "engine/ModulatedDelay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Morv::ModulatedDelay;

namespace
{

constexpr int lineLength = ModulatedDelay::lineLength;

std::unique_ptr<ModulatedDelay> MakeLine (int delay, double depth = 0.0, double rate = 0.0)
{
    auto line = std::make_unique<ModulatedDelay>();
    line->delay = delay;
    line->depth = depth;
    line->rate = rate;
    return line;
}

std::vector<float> RunBlocks (ModulatedDelay& line, const std::vector<float>& input)
{
    std::vector<float> output;
    for (size_t done = 0; done < input.size(); done += ModulatedDelay::blockLength)
    {
        const int n = (int) std::min (input.size() - done, (size_t) ModulatedDelay::blockLength);
        line.Process (input.data() + done, n);
        output.insert (output.end(), line.output, line.output + n);
    }
    return output;
}

std::vector<float> Ramp (size_t n)
{
    std::vector<float> ramp (n);
    for (size_t i = 0; i < n; ++i)
        ramp[i] = (float) (i + 1);
    return ramp;
}

} // namespace

TEST (ModulatedDelay, ConstructionValues)
{
    const auto line = std::make_unique<ModulatedDelay>();
    EXPECT_EQ (line->writeIndex, 0);
    // 0 - 1000 wraps to 23000 on the 24000-sample line, and readIndex1 sits one sample further
    // back.
    EXPECT_EQ (line->readIndex0, 23000);
    EXPECT_EQ (line->readIndex1, 22999);
    EXPECT_EQ (line->sampleCounter, 0);
    EXPECT_EQ (line->phase, 0.0);
    EXPECT_EQ (line->weight0, 1.0);
    EXPECT_EQ (line->weight1, 0.0);
    EXPECT_EQ (line->delay, 1000);
    EXPECT_EQ (line->depth, 0.0);
    EXPECT_EQ (line->rate, 0.0);
}

// The first update comes on the first sample: the set delay applies at once.
TEST (ModulatedDelay, IsAPlainDelayWithoutModulation)
{
    auto line = MakeLine (333);
    const auto input = Ramp (5000);
    const auto output = RunBlocks (*line, input);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], i < 333 ? 0.0f : input[i - 333]) << i;
    // The count runs on across all calls, unlike a counter that restarts.
    EXPECT_EQ (line->sampleCounter, 5000);
}

// Updates come where the running sample count is a multiple of 8; a rate that
// is a power of two counts them exactly in the phase.
TEST (ModulatedDelay, UpdatesOnMultiplesOfEightOfTheRunningCount)
{
    const double rate = 1.0 / 1024.0;
    auto line = MakeLine (10, 0.0, rate);
    // Starting at 5 puts the first update three samples into the call.
    line->sampleCounter = 5;
    for (int j = 0; j < lineLength; ++j)
        line->buffer[j] = (float) (j + 1);

    // Counts 5, 6, 7 hold the construction taps (a 1000-sample delay); count 8
    // is the call's 4th sample (i = 3); then i = 11 and i = 19.
    const std::vector<float> input (20, -1.0f);
    line->Process (input.data(), 20);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (line->output[i], (float) (23000 + i + 1)) << i;
    // The write index here is 3; the new tap reads 10 behind it, wrapped, and the buffer fill adds
    // 1.
    EXPECT_EQ (line->output[3], (float) (3 - 10 + lineLength + 1));
    // Updates at counts 8, 16 and 24; a power-of-two rate keeps these sums exact.
    EXPECT_EQ (line->phase, 3.0 * 8.0 * rate);
    EXPECT_EQ (line->sampleCounter, 25);

    auto shorter = MakeLine (10, 0.0, rate);
    shorter->sampleCounter = 5;
    shorter->Process (input.data(), 11);
    // Counts 5 to 15 hold just one multiple of 8.
    EXPECT_EQ (shorter->phase, 8.0 * rate);

    auto fresh = MakeLine (10, 0.0, rate);
    fresh->Process (input.data(), 1);
    // Count 0 is a multiple of 8, so a fresh line updates on its first sample.
    EXPECT_EQ (fresh->phase, 8.0 * rate);
    fresh->Process (input.data(), 8);
    // Counts 1 to 8 bring the second update.
    EXPECT_EQ (fresh->phase, 2.0 * 8.0 * rate);
}

TEST (ModulatedDelay, FractionalDelayInterpolatesInDoublePrecision)
{
    // Phase 0.25 puts the sine at its peak: m = 10 + 0.25.
    auto line = MakeLine (10, 0.25, 0.0);
    line->phase = 0.25;
    const auto input = Ramp (40);
    const auto output = RunBlocks (*line, input);
    // m = 10.25 puts 0.75 on the 10-sample tap and 0.25 on the 11-sample tap.
    EXPECT_EQ (line->weight0, 0.75);
    EXPECT_EQ (line->weight1, 0.25);
    // From i = 11 both taps read ramp samples; the expected value is summed in double and rounded
    // to float once.
    for (size_t i = 11; i < output.size(); ++i)
        ASSERT_EQ (output[i], (float) ((double) input[i - 10] * 0.75 + (double) input[i - 11] * 0.25)) << i;
}

TEST (ModulatedDelay, DepthAtOrAboveTheDelayIsLimitedAndStoredBack)
{
    auto line = MakeLine (50, 80.0, 0.001);
    const float zero = 0.0f;
    line->Process (&zero, 1);
    // The update on the first sample limits the depth to delay - 1 = 49 and stores it back.
    EXPECT_EQ (line->depth, 49.0);
}

TEST (ModulatedDelay, IndicesWrapAtTheLineEnd)
{
    auto line = MakeLine (5);
    const std::vector<float> input = Ramp (1024);
    for (int block = 0; block < 23; ++block)
        line->Process (input.data(), 1024);
    // 23 * 1024 = 23552: the next block crosses index 23999.
    line->Process (input.data(), 1024);
    // 24 * 1024 = 24576, so the write index ends at 576.
    EXPECT_EQ (line->writeIndex, (24 * 1024) % lineLength);
    for (int i = 5; i < 1024; ++i)
        ASSERT_EQ (line->output[i], input[(size_t) i - 5]) << i;
    // After a call the read indices sit 5 and 6 samples behind the write index, wrapped.
    EXPECT_EQ (line->readIndex0, (line->writeIndex - 5 + lineLength) % lineLength);
    EXPECT_EQ (line->readIndex1, (line->writeIndex - 6 + lineLength) % lineLength);
}

TEST (ModulatedDelay, ClearSilencesButKeepsPositions)
{
    auto line = MakeLine (200, 20.0, 0.0003);
    const auto input = Ramp (3000);
    RunBlocks (*line, input);

    const auto writeIndex = line->writeIndex, readIndex0 = line->readIndex0;
    const auto counter = line->sampleCounter;
    const double phase = line->phase, weight0 = line->weight0;
    // Clear silences the buffer and the output but leaves the indices, count, phase and weights as
    // they were.
    line->Clear();
    for (float x : line->buffer)
        ASSERT_EQ (x, 0.0f);
    for (float x : line->output)
        ASSERT_EQ (x, 0.0f);
    EXPECT_EQ (line->writeIndex, writeIndex);
    EXPECT_EQ (line->readIndex0, readIndex0);
    EXPECT_EQ (line->sampleCounter, counter);
    EXPECT_EQ (line->phase, phase);
    EXPECT_EQ (line->weight0, weight0);
}
