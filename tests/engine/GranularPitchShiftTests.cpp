/*
 * Checks the grain pitch shifter against hand-derived numbers: its construction, the window shape,
 * the write-ahead into the ring, the stagger of fresh grains, restarts from rand() draws, the
 * rebase past one million and the reset for a sample rate. Tests set and read the shifter's fields
 * directly. Helpers park grains so one grain can be studied alone, fill the ring with a constant
 * so every interpolated read returns that constant, and seed rand() twice so the test knows in
 * advance the draws the shifter will take.
 */
#include "engine/MorvRev.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using Shifter = Morv::MorvRev::PitchShift;
using Grain = Shifter::Grain;
// Every expected output is the sum of windowed grain reads multiplied by this factor, the same one
// the reference shifter in the group-path tests applies.
constexpr float outputScale = 0.57735026f;

// Construction sets 48000 Hz, as ConstructionValues checks.
std::unique_ptr<Shifter> MakeShifter (float ratio)
{
    return std::make_unique<Shifter> (ratio);
}

// Parks every grain far ahead of its read position: silent, active, never ending.
void ParkAllGrains (Shifter& shifter)
{
    // Grain fields are start, length, speed, readPosition, active. A read position of 0 against a
    // start of 900000 gives p < 0 and so a zero window. Speed 0 keeps the read position from ever
    // reaching start + length, so the grain never ends and never draws rand().
    for (auto& grain : shifter.grains)
        grain = { 900000, 4000, 0.0f, 0.0f, true };
}

// With a constant ring the interpolated read equals value wherever a grain reads, so the output is
// window times value times outputScale.
void FillRing (Shifter& shifter, float value)
{
    for (auto& sample : shifter.buffer)
        sample = value;
}

// The window in its textbook form, 3 t^2 - 2 t^3 over a triangle t.
double ReferenceWindow (double p)
{
    if (p < 0.0 || p > 1.0)
        return 0.0;
    // A triangle rising from 0 to 1 at p = 0.5 and back; e.g. p = 0.25 gives t = 0.5 and a window
    // of 0.75 - 0.25 = 0.5.
    const double t = p <= 0.5 ? 2.0 * p : 2.0 - 2.0 * p;
    return 3.0 * t * t - 2.0 * t * t * t;
}

struct Draws
{
    // The recorded rand() results, in draw order.
    std::vector<int> values;
};

// Seeds rand(), takes `count` draws, and seeds it again so the code under test
// sees the same draws.
Draws ReplayableDraws (unsigned seed, int count)
{
    std::srand (seed);
    Draws draws;
    for (int i = 0; i < count; ++i)
        draws.values.push_back (std::rand());
    // Reseeding restarts the sequence, so the shifter's first draw equals values[0]. Tests take
    // one draw more than they expect to be used, then check it, to prove no extra draw was taken.
    std::srand (seed);
    return draws;
}

int ExpectedStart (int draw, int position)
{
    // The draw scaled by 2^-31 into [0, 1], times 300, added to the position; e.g. a draw of
    // 1073741824 gives an offset of 150. A draw of 2147483647 rounds to 2^31 as a float, so the
    // offset reaches exactly 300.
    return (int) ((float) draw * 0x1p-31f * 300.0f + (float) position);
}

int ExpectedLength (int draw)
{
    // Lengths run from 4000 up to 8000; a draw of 1073741824 gives 1.5 × 4000 = 6000.
    return (int) (((float) draw * 0x1p-31f + 1.0f) * 4000.0f);
}

} // namespace

TEST (GranularPitchShift, ConstructionValues)
{
    for (float ratio : { 0.5f, 2.0f })
    {
        const auto shifter = MakeShifter (ratio);
        EXPECT_EQ (shifter->ratio, ratio);
        EXPECT_EQ (shifter->sampleRate, 48000);
        EXPECT_EQ (shifter->writePosition, 0);
        for (int g = 0; g < Shifter::grainCount; ++g)
        {
            // Fresh windows begin 666 ring samples apart while every read position starts at 0.
            EXPECT_EQ (shifter->grains[g].start, g * 666);
            EXPECT_EQ (shifter->grains[g].length, 4000);
            EXPECT_EQ (shifter->grains[g].speed, ratio);
            EXPECT_EQ (shifter->grains[g].readPosition, 0.0f);
            EXPECT_TRUE (shifter->grains[g].active);
        }
    }
}

TEST (GranularPitchShift, WindowIsASmoothedTriangle)
{
    struct Case
    {
        float readPosition;
        float window;
    };
    // Grain from 1000 over 4000 samples: p = (readPosition - 1000) / 4000.
    const Case cases[] = { { 500.0f, 0.0f }, { 1000.0f, 0.0f }, { 2000.0f, 0.5f }, { 3000.0f, 1.0f }, { 4000.0f, 0.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.readPosition);
        auto shifter = MakeShifter (2.0f);
        ParkAllGrains (*shifter);
        FillRing (*shifter, 1.0f);
        shifter->grains[0] = { 1000, 4000, 0.0f, c.readPosition, true };

        const float one = 1.0f;
        // Starts at -1, so a sample left unwritten would fail.
        float out = -1.0f;
        // The input sample lands ahead of the write position in the ring, but it is 1 as well, so
        // the ring stays all ones.
        shifter->Process (&one, &out, 1);
        EXPECT_EQ (out, c.window * outputScale);
    }
}

TEST (GranularPitchShift, WritesAheadAndFillsExactlyNSamples)
{
    auto shifter = MakeShifter (2.0f);
    // Writes land at (7000 + 4000 + i) % 8000 = 3000 + i, so the test also proves the ring index
    // is reduced.
    shifter->writePosition = 7000;
    std::vector<float> input (300);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (float) (i + 1);
    // The ten extra entries must keep their 7: only n outputs are written.
    std::vector<float> out (310, 7.0f);

    shifter->Process (input.data(), out.data(), 300);

    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (shifter->buffer[(7000 + 4000 + i) % 8000], input[(size_t) i]) << i;
    for (size_t i = 300; i < out.size(); ++i)
        EXPECT_EQ (out[i], 7.0f);
    // The write position grows by n without wrapping; it is reduced only past one million.
    EXPECT_EQ (shifter->writePosition, 7300);
}

// From construction the read positions all start at 0 while the windows start
// 666 ring samples apart: 333 output samples apart at speed 2, 1332 at speed 0.5.
TEST (GranularPitchShift, FreshGrainsBeginStaggered)
{
    for (float ratio : { 2.0f, 0.5f })
    {
        SCOPED_TRACE (ratio);
        auto shifter = MakeShifter (ratio);
        FillRing (*shifter, 1.0f);
        // Both lengths end before any grain's window closes (grain 0 reads at most 3998 at speed 2
        // and 2500 at 0.5, below its end at 4000), so no restart and no draw takes place.
        const int n = ratio > 1.0f ? 1999 : 5000;
        const std::vector<float> ones ((size_t) n, 1.0f);
        std::vector<float> out ((size_t) n);
        // Calls of 1000 make the grains' progress cross call boundaries.
        for (int done = 0; done < n; done += 1000)
            shifter->Process (ones.data() + done, out.data() + done, std::min (1000, n - done));

        for (int i = 0; i < n; ++i)
        {
            double expected = 0.0;
            for (int g = 0; g < Shifter::grainCount; ++g)
                expected += ReferenceWindow ((ratio * i - 666.0 * g) / 4000.0);
            // The float window is compared with the double reference, hence the small tolerance.
            ASSERT_NEAR (out[(size_t) i], outputScale * expected, 2e-6) << i;
        }
        // At sample g × spacing grain g reads exactly at its start, so its window is 0; one sample
        // later it is above 0, so the output must change there.
        const int spacing = (int) (666.0f / ratio);
        for (int g = 1; g < Shifter::grainCount && g * spacing < n; ++g)
            EXPECT_NE (out[(size_t) (g * spacing + 1)] - out[(size_t) (g * spacing)], 0.0f);
    }
}

TEST (GranularPitchShift, GrainStartsFromTwoDraws)
{
    struct Case
    {
        int firstDraw, secondDraw;
        int offset, length;
    };
    const Case cases[] = {
        { 0, 0, 0, 4000 },
        { 1073741824, 1073741824, 150, 6000 },
        { 2147483647, 2147483647, 300, 8000 },
    };
    for (const auto& c : cases)
    {
        // The preset values are overwritten, except speed: StartGrain keeps it.
        Grain grain{ 5, 5, 2.0f, 3.0f, false };
        Shifter::StartGrain (grain, 12345, c.firstDraw, c.secondDraw);
        EXPECT_EQ (grain.start, 12345 + c.offset);
        EXPECT_EQ (grain.readPosition, (float) (12345 + c.offset));
        EXPECT_EQ (grain.length, c.length);
        EXPECT_EQ (grain.speed, 2.0f);
        EXPECT_TRUE (grain.active);
    }
}

TEST (GranularPitchShift, InactiveGrainsRestartInGrainOrderWithTwoDrawsEach)
{
    auto shifter = MakeShifter (2.0f);
    ParkAllGrains (*shifter);
    shifter->writePosition = 5000;
    // Two grains to restart, marked out of order, to show that restarts follow grain index, not
    // the order in which grains were marked.
    shifter->grains[3].active = false;
    shifter->grains[1].active = false;

    const auto draws = ReplayableDraws (1234, 5);
    const std::vector<float> input (16, 0.0f);
    std::vector<float> out (16);
    shifter->Process (input.data(), out.data(), 16);

    EXPECT_EQ (shifter->grains[1].start, ExpectedStart (draws.values[0], 5000));
    EXPECT_EQ (shifter->grains[1].length, ExpectedLength (draws.values[1]));
    EXPECT_EQ (shifter->grains[3].start, ExpectedStart (draws.values[2], 5000));
    EXPECT_EQ (shifter->grains[3].length, ExpectedLength (draws.values[3]));
    EXPECT_EQ (shifter->grains[3].readPosition, (float) shifter->grains[3].start);
    // Grain 1 used draws 0 and 1 and grain 3 draws 2 and 3, both at sample 0, so at position 5000.
    EXPECT_EQ (std::rand(), draws.values[4]);
}

// A grain that ends on sample i restarts at sample i + 1 of the same call; one
// that ends on the call's last sample restarts at j = n, counted from the block's end.
TEST (GranularPitchShift, RestartPositionFollowsTheSampleWhereTheGrainEnded)
{
    auto shifter = MakeShifter (1.0f);
    ParkAllGrains (*shifter);
    shifter->writePosition = 2000;
    // Grain 0 reaches 10 = start + length after its tenth step, on the last sample, so it restarts
    // at 2000 + 10 without advancing. Grain 1 ends after sample 4, restarts at 2005 and then
    // advances five more samples.
    shifter->grains[0] = { 0, 10, 1.0f, 0.0f, true };
    shifter->grains[1] = { 0, 5, 1.0f, 0.0f, true };

    const auto draws = ReplayableDraws (99, 5);
    const std::vector<float> input (10, 0.0f);
    std::vector<float> out (10);
    shifter->Process (input.data(), out.data(), 10);

    EXPECT_EQ (shifter->grains[0].start, ExpectedStart (draws.values[0], 2000 + 10));
    EXPECT_EQ (shifter->grains[0].readPosition, (float) shifter->grains[0].start);
    EXPECT_EQ (shifter->grains[1].start, ExpectedStart (draws.values[2], 2000 + 5));
    EXPECT_EQ (shifter->grains[1].readPosition, (float) shifter->grains[1].start + 5.0f);
    EXPECT_EQ (std::rand(), draws.values[4]);
}

TEST (GranularPitchShift, AtMostOneRestartPerGrainAndCall)
{
    auto shifter = MakeShifter (100.0f);
    ParkAllGrains (*shifter);
    // Inactive at once, so it restarts on sample 0; at 100 ring samples per step it ends again
    // well inside the 200 samples, yet it stays inactive because it gets only one restart per
    // call.
    shifter->grains[0] = { 0, 1, 100.0f, 1.0f, false };

    const auto draws = ReplayableDraws (7, 5);
    const std::vector<float> input (200, 0.0f);
    std::vector<float> out (200);
    shifter->Process (input.data(), out.data(), 200);
    // Restarted at sample 0, it runs 4000 to 8000 ring samples in at most 80 steps.
    EXPECT_FALSE (shifter->grains[0].active);
    EXPECT_EQ (shifter->grains[0].start, ExpectedStart (draws.values[0], 0));

    // One more sample is enough for the pending restart, at position 200 with draws 2 and 3.
    shifter->Process (input.data(), out.data(), 1);
    EXPECT_EQ (shifter->grains[0].start, ExpectedStart (draws.values[2], 200));
    EXPECT_EQ (std::rand(), draws.values[4]);
}

TEST (GranularPitchShift, PositionsAreRebasedPastOneMillion)
{
    auto shifter = MakeShifter (0.5f);
    ParkAllGrains (*shifter);
    for (auto& grain : shifter->grains)
        grain = { 990000, 100000, 0.5f, 990000.0f, true };
    shifter->writePosition = 999400;
    // After 1000 samples at speed 0.5 these reach 1,000,700.5 and 1,000,900.
    shifter->grains[0] = { 999500, 8000, 0.5f, 1000200.5f, true };
    shifter->grains[1] = { 1000100, 8000, 0.5f, 1000400.0f, true };

    const std::vector<float> input (1000, 0.0f);
    std::vector<float> out (1000);
    shifter->Process (input.data(), out.data(), 1000);

    // 1000400 % 8000 = 400.
    EXPECT_EQ (shifter->writePosition, 400);
    // 999500 % 8000 = 7500; the read position keeps its fraction, 1000700.5 giving 700.5.
    EXPECT_EQ (shifter->grains[0].start, 7500);
    EXPECT_EQ (shifter->grains[0].readPosition, 700.5f);
    EXPECT_TRUE (shifter->grains[0].active);
    EXPECT_EQ (shifter->grains[1].start, 100);
    EXPECT_EQ (shifter->grains[1].readPosition, 900.0f);
    // Both values are reduced the same way: 990000 → 6000, and the read position, after 500 steps
    // of 0.5, gives 990500 → 6500.
    EXPECT_EQ (shifter->grains[2].start, 990000 % 8000);
    EXPECT_EQ (shifter->grains[2].readPosition, (float) (990500 % 8000));

    // Grain 0 now sits below its start: silent until it gets there, and active
    // until 7500 + 8000.
    ParkAllGrains (*shifter);
    // Reading at 0.5 per sample from 700.5 reaches only 1200.5, below the start, so every output
    // stays 0 even over a ring of ones.
    shifter->grains[0] = { 7500, 8000, 0.5f, 700.5f, true };
    FillRing (*shifter, 1.0f);
    const std::vector<float> ones (1000, 1.0f);
    shifter->Process (ones.data(), out.data(), 1000);
    for (float y : out)
        ASSERT_EQ (y, 0.0f);
    EXPECT_TRUE (shifter->grains[0].active);
}

TEST (GranularPitchShift, SetUpForASampleRate)
{
    struct Case
    {
        int rate, length, spacing;
    };
    // Length scales with the rate from 4000 at 48000 (44100 gives 3675), and each spacing equals
    // the length over six, truncated (3675 / 6 → 612).
    for (const Case& c : { Case{ 44100, 3675, 612 }, Case{ 48000, 4000, 666 }, Case{ 96000, 8000, 1333 } })
    {
        SCOPED_TRACE (c.rate);
        auto shifter = MakeShifter (0.5f);
        FillRing (*shifter, 0.3f);
        shifter->writePosition = 1234;
        // Set before the reset: it clears the ring, positions and starts, keeps speed, and leaves
        // the active flags as they were.
        shifter->grains[2].active = false;
        shifter->grains[4].readPosition = 77.0f;

        shifter->SetSamplerate (c.rate);

        EXPECT_EQ (shifter->sampleRate, c.rate);
        EXPECT_EQ (shifter->writePosition, 0);
        for (float x : shifter->buffer)
            ASSERT_EQ (x, 0.0f);
        for (int g = 0; g < Shifter::grainCount; ++g)
        {
            EXPECT_EQ (shifter->grains[g].start, g * c.spacing);
            EXPECT_EQ (shifter->grains[g].length, c.length);
            EXPECT_EQ (shifter->grains[g].speed, 0.5f);
            EXPECT_EQ (shifter->grains[g].readPosition, 0.0f);
            EXPECT_EQ (shifter->grains[g].active, g != 2);
        }
    }
}
