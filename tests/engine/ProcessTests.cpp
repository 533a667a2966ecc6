/*
 * Exercises MorvRev::Process and ProcessChunk on real audio and inspects the engine's internal
 * buffers to show where signals go. A local Render splits a stereo signal into fixed blocks. Two
 * probes read the first tank all-pass slots that a fresh engine writes, so a test can compare the
 * tank input against an expected mix. The tests cover zero and negative counts, the splitting of
 * long blocks into chunks of at most 1024, stale delay-line output across chunks, aliased buffers,
 * mono and stereo routing, freeze smoothing, shimmer and stage routing, and the saturation curves.
 * They also check that ClearBuffers silences every memory while keeping positions and settings.
 */
#include "EngineTestSupport.h"
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using EngineTest::BitIdentical;
using EngineTest::MakeEngine;
using EngineTest::Noise;
using Morv::MorvRev;

namespace
{

// Builds an engine on the given channel with EngineTest's audible parameter set applied, so both
// the wet and the dry path contribute.
std::unique_ptr<MorvRev> MakeAudibleEngine (int channel = 0)
{
    auto engine = MakeEngine (channel);
    EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
    return engine;
}

struct StereoSignal
{
    std::vector<float> left, right;
};

// Feeds the input through Process block by block, and the last block takes whatever remains. For
// example, 2500 samples in blocks of 1500 run as 1500 and then 1000. The output arrays are sized
// from the input.
StereoSignal Render (MorvRev& engine, const StereoSignal& input, int blockLength)
{
    StereoSignal output{ std::vector<float> (input.left.size()), std::vector<float> (input.right.size()) };
    for (size_t done = 0; done < input.left.size(); done += (size_t) blockLength)
    {
        const int n = (int) std::min ((size_t) blockLength, input.left.size() - done);
        engine.Process (input.left.data() + done, input.right.data() + done, output.left.data() + done, output.right.data() + done, n);
    }
    return output;
}

StereoSignal NoiseSignal (size_t n)
{
    // Two different seeds make left and right unequal, which the routing and swap tests rely on.
    return { Noise (n, 11), Noise (n, 12) };
}

// Branch 1's first all-pass stores exactly its input while its line still reads
// silence and delay line 0 has produced nothing yet: for the first samples of a
// fresh engine that input is the tank input.
float TankInputProbe (const MorvRev& engine, int i)
{
    // The probe assumes a fresh engine's first write lands at slot 19199 and that the index wraps
    // at 19200, so the i-th sample written sits at (19199 + i) % 19200.
    return engine.tankAllpasses[2].buffer[(19199 + i) % 19200];
}

float BranchZeroProbe (const MorvRev& engine, int i)
{
    // Uses the same indexing on all-pass 0, which the tests below read as the input stage of
    // branch 0.
    return engine.tankAllpasses[0].buffer[(19199 + i) % 19200];
}

bool AllZero (const float* samples, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (samples[i] != 0.0f)
            return false;
    return true;
}

template <typename Array>
bool AllZero (const Array& samples)
{
    // Counts elements with sizeof, so the argument must be a real array, such as the fixed buffers
    // inside the engine, and not a pointer.
    return AllZero (samples, sizeof (samples) / sizeof (samples[0]));
}

// True only if the pitch shifters, every tank delay, tank all-pass and diffuser (both its buffer
// and its output block) and the four biquads' past inputs and outputs all hold zero.
bool MemoriesAreSilent (const MorvRev& engine)
{
    bool silent = AllZero (engine.shiftDown.buffer) && AllZero (engine.shiftUp.buffer);
    for (const auto& line : engine.tankDelays)
        silent = silent && AllZero (line.buffer) && AllZero (line.output);
    for (const auto& allpass : engine.tankAllpasses)
        silent = silent && AllZero (allpass.buffer) && AllZero (allpass.output);
    for (const auto& diffuser : engine.diffusers)
        silent = silent && AllZero (diffuser.buffer) && AllZero (diffuser.output);
    for (const Morv::Biquad* filter : { &engine.lowPass, &engine.highPass, &engine.lowShelf, &engine.highShelf })
        silent = silent && filter->x1 == 0.0f && filter->x2 == 0.0f && filter->y1 == 0.0f && filter->y2 == 0.0f;
    return silent;
}

} // namespace

TEST (EngineProcess, NothingHappensForACountBelowOne)
{
    auto engine = MakeAudibleEngine();
    // Freeze is set so that a real run would move freezeSmoothed away from 0; with a count of 0 or
    // below it must stay at 0.
    engine->SetParameter (MorvRev::Freeze, 1.0);
    std::vector<float> left (8, 3.0f), right (8, 4.0f);
    for (int n : { 0, -5 })
        engine->Process (left.data(), right.data(), left.data(), right.data(), n);
    EXPECT_EQ (engine->freezeSmoothed, 0.0f);
    // The aliased buffers must keep their 3s and 4s, since nothing may be written.
    EXPECT_EQ (left, std::vector<float> (8, 3.0f));
    EXPECT_EQ (right, std::vector<float> (8, 4.0f));
}

TEST (EngineProcess, LongBlocksRunInChunksOfAtMost1024)
{
    auto whole = MakeAudibleEngine();
    auto chunked = MakeAudibleEngine();
    whole->SetParameter (MorvRev::Freeze, 1.0);
    chunked->SetParameter (MorvRev::Freeze, 1.0);
    const auto input = NoiseSignal (1500);

    StereoSignal expected{ std::vector<float> (1500), std::vector<float> (1500) };
    // The reference drives ProcessChunk by hand in the split that Process is expected to make:
    // 1024 samples, then the remaining 476.
    chunked->ProcessChunk (input.left.data(), input.right.data(), expected.left.data(), expected.right.data(), 1024);
    chunked->ProcessChunk (input.left.data() + 1024, input.right.data() + 1024, expected.left.data() + 1024, expected.right.data() + 1024, 476);

    // A single Process call of 1500 samples.
    const auto output = Render (*whole, input, 1500);
    EXPECT_TRUE (BitIdentical (output.left, expected.left));
    EXPECT_TRUE (BitIdentical (output.right, expected.right));
    // Freeze is smoothed once per chunk: two steps.
    EXPECT_FLOAT_EQ (whole->freezeSmoothed, 0.0975f);
}

// With 1500-sample blocks, the 1024-sample chunk after a 476-sample one feeds
// branch 0, at positions 476 to 1023, with what delay line 3 produced there two
// chunks back.
TEST (EngineProcess, BranchZeroReadsWhatDelayLineThreeLeftInItsBlock)
{
    auto engine = MakeAudibleEngine();
    engine->SetParameter (MorvRev::LateSize, 0.0);
    const auto input = NoiseSignal (3000);
    std::vector<float> left (1024), right (1024);

    engine->ProcessChunk (input.left.data(), input.right.data(), left.data(), right.data(), 1024);
    const std::vector<float> leftTwoChunksBack (engine->tankDelays[3].output + 476, engine->tankDelays[3].output + 1024);
    ASSERT_FALSE (AllZero (leftTwoChunksBack.data(), leftTwoChunksBack.size()));

    // A 476-sample chunk rewrites only positions 0 to 475 of the output block, so positions 476 to
    // 1023 still hold the first chunk's values.
    engine->ProcessChunk (input.left.data() + 1024, input.right.data() + 1024, left.data(), right.data(), 476);
    const std::vector<float> stillThere (engine->tankDelays[3].output + 476, engine->tankDelays[3].output + 1024);
    EXPECT_TRUE (BitIdentical (stillThere, leftTwoChunksBack));

    auto marked = MakeEngine();
    *marked = *engine;
    for (int i = 476; i < 1024; ++i)
        marked->tankDelays[3].output[i] += 1.0f;

    // Both engines start the next chunk from the same all-pass write position, and the scan below
    // maps chunk sample i to slot (start + i) % 19200.
    const int start = engine->tankAllpasses[0].writeIndex;
    for (auto* e : { engine.get(), marked.get() })
        e->ProcessChunk (input.left.data() + 1500, input.right.data() + 1500, left.data(), right.data(), 1024);

    int firstDifference = -1;
    for (int i = 0; i < 1024 && firstDifference < 0; ++i)
    {
        const int j = (start + i) % 19200;
        if (engine->tankAllpasses[0].buffer[j] != marked->tankAllpasses[0].buffer[j])
            firstDifference = i;
    }
    // The first differing sample must be exactly where the marked stale tail begins.
    EXPECT_EQ (firstDifference, 476);
}

TEST (EngineProcess, AliasedBuffersGiveTheSameResultAsSeparateOnes)
{
    const size_t n = 2500;
    const auto input = NoiseSignal (n);
    // A block of 1500 goes through the internal split into chunks, while 64 gives many short
    // calls.
    for (int block : { 1500, 64 })
    {
        SCOPED_TRACE (block);
        auto reference = MakeAudibleEngine();
        const auto expected = Render (*reference, input, block);

        auto inPlace = MakeAudibleEngine();
        // In place: each output pointer is the same as its own input pointer.
        auto left = input.left, right = input.right;
        for (size_t done = 0; done < n; done += (size_t) block)
        {
            const int c = (int) std::min ((size_t) block, n - done);
            inPlace->Process (left.data() + done, right.data() + done, left.data() + done, right.data() + done, c);
        }
        EXPECT_TRUE (BitIdentical (left, expected.left));
        EXPECT_TRUE (BitIdentical (right, expected.right));

        auto crosswise = MakeAudibleEngine();
        auto a = input.left, b = input.right;
        for (size_t done = 0; done < n; done += (size_t) block)
        {
            const int c = (int) std::min ((size_t) block, n - done);
            // Crosswise: the left output overwrites the right input and the right output
            // overwrites the left input, so the results land swapped in b and a.
            crosswise->Process (a.data() + done, b.data() + done, b.data() + done, a.data() + done, c);
        }
        EXPECT_TRUE (BitIdentical (b, expected.left));
        EXPECT_TRUE (BitIdentical (a, expected.right));

        // A one-channel input: the left channel is both inputs and the left output.
        auto monoReference = MakeAudibleEngine();
        const auto monoExpected = Render (*monoReference, { input.left, input.left }, block);
        auto mono = MakeAudibleEngine();
        auto channel = input.left;
        std::vector<float> otherSide (n);
        for (size_t done = 0; done < n; done += (size_t) block)
        {
            const int c = (int) std::min ((size_t) block, n - done);
            // One pointer serves as both inputs and as the left output; only the right output is a
            // separate buffer.
            mono->Process (channel.data() + done, channel.data() + done, channel.data() + done, otherSide.data() + done, c);
        }
        EXPECT_TRUE (BitIdentical (channel, monoExpected.left));
        EXPECT_TRUE (BitIdentical (otherSide, monoExpected.right));
    }
}

TEST (EngineProcess, WithoutWetSignalTheOutputIsTheInput)
{
    auto engine = MakeAudibleEngine();
    engine->SetParameter (MorvRev::Wet, 0.0);
    engine->SetParameter (MorvRev::Dry, 1.0);
    const auto input = NoiseSignal (3000);
    const auto output = Render (*engine, input, 512);
    // Equality is bit for bit, so any rounding in the dry path or any wet residue would fail the
    // check.
    EXPECT_TRUE (BitIdentical (output.left, input.left));
    EXPECT_TRUE (BitIdentical (output.right, input.right));
}

TEST (EngineProcess, StereoOffMixesTwoDelayLinesPerSideFromOneMonoTank)
{
    auto engine = MakeAudibleEngine();
    engine->SetParameter (MorvRev::LateSize, 0.0);
    const auto input = NoiseSignal (1024);
    std::vector<float> left (1024), right (1024);
    engine->Process (input.left.data(), input.right.data(), left.data(), right.data(), 1024);

    const float wet = engine->wetGain, dry = engine->dryGain;
    const auto* d = engine->tankDelays;
    for (int i = 0; i < 1024; ++i)
    {
        ASSERT_EQ (left[(size_t) i], (0.0f + wet * d[0].output[i] + wet * d[2].output[i]) * 0.5f + dry * input.left[(size_t) i]) << i;
        ASSERT_EQ (right[(size_t) i], (0.0f + wet * d[1].output[i] + wet * d[3].output[i]) * 0.5f + dry * input.right[(size_t) i]) << i;
    }

    // Swapping the inputs changes nothing in the wet signal.
    auto a = MakeAudibleEngine(), b = MakeAudibleEngine();
    // Dry at 0 leaves only the wet path. Identical results for swapped inputs show that the mono
    // tank treats the two sides the same way.
    for (auto* e : { a.get(), b.get() })
        e->SetParameter (MorvRev::Dry, 0.0);
    const auto straight = Render (*a, input, 1024);
    const auto swapped = Render (*b, { input.right, input.left }, 1024);
    EXPECT_TRUE (BitIdentical (straight.left, swapped.left));
    EXPECT_TRUE (BitIdentical (straight.right, swapped.right));
}

// In Stereo mode an engine touches only its own side: the other side's input
// may hold anything and its output is left alone.
TEST (EngineProcess, StereoModeUsesOnlyTheEnginesOwnSide)
{
    const size_t n = 2500;
    const auto signal = Noise (n, 21);
    const std::vector<float> silence (n, 0.0f);
    // Quiet NaN on the unused side: if it were ever read, it would spread into the tank and fail
    // the finite check below.
    const std::vector<float> poison (n, std::numeric_limits<float>::quiet_NaN());

    for (int channel : { 0, 1 })
    {
        SCOPED_TRACE (channel);
        const bool right = channel == 1;
        // The channel argument picks the side this engine owns in Stereo mode, 0 for left and 1
        // for right.
        auto clean = MakeAudibleEngine (channel);
        auto poisoned = MakeAudibleEngine (channel);
        for (auto* e : { clean.get(), poisoned.get() })
            e->SetParameter (MorvRev::Stereo, 1.0);

        std::vector<float> own (n), untouched (n, 42.0f), scratch (n);
        const auto& otherInput = silence;
        // The reference sees silence on the other side while the poisoned run sees NaN there, so
        // bit-equal results show the other input is never read.
        const StereoSignal cleanInput{ right ? otherInput : signal, right ? signal : otherInput };
        const auto expected = Render (*clean, cleanInput, 700);

        for (size_t done = 0; done < n; done += 700)
        {
            const int c = (int) std::min ((size_t) 700, n - done);
            if (right)
                poisoned->Process (poison.data() + done, signal.data() + done, untouched.data() + done, own.data() + done, c);
            else
                poisoned->Process (signal.data() + done, poison.data() + done, own.data() + done, untouched.data() + done, c);
        }

        EXPECT_TRUE (BitIdentical (own, right ? expected.right : expected.left));
        // The 42s must survive, because the other side's output buffer is never written.
        EXPECT_EQ (untouched, std::vector<float> (n, 42.0f));
        for (float y : own)
            ASSERT_TRUE (std::isfinite (y));
    }
}

TEST (EngineProcess, FreezeIsSmoothedOncePerChunk)
{
    // A one-sample call and a 1024-sample call move the smoothing by the same step, so smoothing
    // counts calls, not samples.
    for (int chunk : { 1, 1024 })
    {
        SCOPED_TRACE (chunk);
        auto engine = MakeAudibleEngine();
        engine->SetParameter (MorvRev::Freeze, 1.0);
        const auto input = NoiseSignal ((size_t) chunk);
        std::vector<float> left ((size_t) chunk), right ((size_t) chunk);
        // Each call moves one pole step toward the target of 1. From 0 this gives 0.05, then 0.05
        // + 0.95 × 0.05 = 0.0975, then 0.05 + 0.95 × 0.0975 = 0.142625.
        const float expected[] = { 0.05f, 0.0975f, 0.142625f };
        for (float value : expected)
        {
            engine->Process (input.left.data(), input.right.data(), left.data(), right.data(), chunk);
            EXPECT_FLOAT_EQ (engine->freezeSmoothed, value);
        }
        engine->SetParameter (MorvRev::Freeze, 0.0);
        engine->Process (input.left.data(), input.right.data(), left.data(), right.data(), chunk);
        // Toward a target of 0, the same step keeps 0.95 of the previous value.
        EXPECT_FLOAT_EQ (engine->freezeSmoothed, 0.95f * 0.142625f);
    }
}

TEST (EngineProcess, ShimmerModesMixTheOctavesIntoTheTankInput)
{
    struct Mode
    {
        bool up, down, keep;
        float scale;
    };
    // Indexed by shimmerMode, each row gives which voices reach the tank (an octave up, an octave
    // down, the unshifted signal) and the factor their sum is multiplied by. Rows that mix two or
    // three voices scale the sum down.
    const Mode modes[] = {
        { false, false, true, 1.0f },
        { true, false, false, 1.0f },
        { false, true, false, 1.0f },
        { true, false, true, 0.70710677f },
        { false, true, true, 0.70710677f },
        { true, true, true, 0.57735026f },
    };
    const int n = 300;
    const auto input = NoiseSignal ((size_t) n);

    for (int mode = 0; mode < 6; ++mode)
    {
        SCOPED_TRACE (mode);
        auto engine = MakeAudibleEngine();
        engine->SetParameter (MorvRev::Dry, 0.0);
        engine->SetParameter (MorvRev::LateSize, 0.0);
        // Uses the centres of six equal bands; for example, mode 2 is set with 2.5 / 6 ≈ 0.417,
        // and the assertion confirms each value lands on its mode.
        engine->SetParameter (MorvRev::Shimmer, (mode + 0.5) / 6.0);
        ASSERT_EQ (engine->shimmerMode, mode);

        std::vector<float> left ((size_t) n), right ((size_t) n);
        engine->Process (input.left.data(), input.right.data(), left.data(), right.data(), n);

        // The signal before shimmer is the output block of the diffuser chosen by Stages.
        const float* diffused = engine->diffusers[engine->stages - 1].output;
        // Fresh shifters with ratios 2 and 0.5, run over the same diffused block, must reproduce
        // the engine's octave voices bit for bit.
        auto up = std::make_unique<MorvRev::PitchShift> (2.0f);
        auto down = std::make_unique<MorvRev::PitchShift> (0.5f);
        std::vector<float> octaveUp ((size_t) n), octaveDown ((size_t) n);
        up->Process (diffused, octaveUp.data(), n);
        down->Process (diffused, octaveDown.data(), n);

        const Mode& m = modes[mode];
        for (int i = 0; i < n; ++i)
        {
            // Summed in a fixed order, because the comparison is exact: the kept signal first,
            // then up, then down, then the scale factor.
            float x = m.keep ? diffused[i] : 0.0f;
            if (m.up)
                x = x + octaveUp[(size_t) i];
            if (m.down)
                x = x + octaveDown[(size_t) i];
            ASSERT_EQ (TankInputProbe (*engine, i), x * m.scale) << i;
        }
        // A shifter whose voice is off does not run.
        EXPECT_EQ (engine->shiftUp.writePosition, m.up ? n : 0);
        EXPECT_EQ (engine->shiftDown.writePosition, m.down ? n : 0);
    }
}

TEST (EngineProcess, StagesChooseTheDiffuserThatFeedsTheTank)
{
    const int n = 300;
    const auto input = NoiseSignal ((size_t) n);
    for (double value : { 0.0, 0.5, 1.0 })
    {
        SCOPED_TRACE (value);
        auto engine = MakeAudibleEngine();
        engine->SetParameter (MorvRev::LateSize, 0.0);
        engine->SetParameter (MorvRev::Stages, value);
        std::vector<float> left ((size_t) n), right ((size_t) n);
        engine->Process (input.left.data(), input.right.data(), left.data(), right.data(), n);

        for (int i = 0; i < n; ++i)
            ASSERT_EQ (TankInputProbe (*engine, i), engine->diffusers[engine->stages - 1].output[i]) << i;
        // Every diffuser runs, whatever the tap.
        EXPECT_EQ (engine->diffusers[11].writeIndex, (19199 + n) % 19200);
    }
}

TEST (Saturation, SoftCurve)
{
    // The soft curve is near-linear for tiny inputs and tends to ±1 for large ones; for example,
    // 1.0 maps to about 0.839.
    EXPECT_NEAR (Morv::SoftSaturate (0.5f), 0.4855f, 5e-5f);
    EXPECT_NEAR (Morv::SoftSaturate (1.0f), 0.8392f, 5e-5f);
    EXPECT_NEAR (Morv::SoftSaturate (-1.0f), -0.8392f, 5e-5f);
    EXPECT_NEAR (Morv::SoftSaturate (2.0f), 0.9872f, 5e-5f);
    EXPECT_NEAR (Morv::SoftSaturate (1e-4f), 1e-4f, 1e-8f);
    EXPECT_NEAR (Morv::SoftSaturate (50.0f), 1.0f, 1e-3f);
    EXPECT_NEAR (Morv::SoftSaturate (-50.0f), -1.0f, 1e-3f);
    // Exact equality: the curve must be odd-symmetric to the last bit.
    for (float x : { 0.1f, 0.7f, 1.3f, 4.0f })
        EXPECT_EQ (Morv::SoftSaturate (-x), -Morv::SoftSaturate (x));
}

TEST (Saturation, HardCurve)
{
    // The hard curve clamps to ±2 and passes anything inside that range, including the bound
    // itself.
    EXPECT_EQ (Morv::HardSaturate (3.0f), 2.0f);
    EXPECT_EQ (Morv::HardSaturate (-5.0f), -2.0f);
    EXPECT_EQ (Morv::HardSaturate (1.5f), 1.5f);
    EXPECT_EQ (Morv::HardSaturate (-2.0f), -2.0f);
}

// Saturation acts on branch 0 only, before its shelves.
TEST (Saturation, AppliesToBranchZeroOnly)
{
    struct Case
    {
        double parameter;
        float limit;
    };
    const int n = 300;
    // Noise scaled by 40, so an unsaturated branch far exceeds both limits.
    StereoSignal loud{ Noise ((size_t) n, 31, 40.0f), Noise ((size_t) n, 32, 40.0f) };
    // Saturate 1 is checked against 2, the hard curve's clamp, and 0.5 against 1, the soft curve's
    // bound.
    for (const Case c : { Case{ 1.0, 2.0f }, Case{ 0.5, 1.0f } })
    {
        SCOPED_TRACE (c.parameter);
        auto engine = MakeAudibleEngine();
        engine->SetParameter (MorvRev::LateSize, 0.0);
        // Lows and Highs at 1 put both shelves at 0 dB, and Stages 0 feeds the tank from diffuser
        // 0.
        engine->SetParameter (MorvRev::Lows, 1.0);
        engine->SetParameter (MorvRev::Highs, 1.0);
        engine->SetParameter (MorvRev::Stages, 0.0);
        engine->SetParameter (MorvRev::Saturate, c.parameter);
        std::vector<float> left ((size_t) n), right ((size_t) n);
        engine->Process (loud.left.data(), loud.right.data(), left.data(), right.data(), n);

        float branchZero = 0.0f, branchOne = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            branchZero = std::max (branchZero, std::fabs (BranchZeroProbe (*engine, i)));
            branchOne = std::max (branchOne, std::fabs (TankInputProbe (*engine, i)));
        }
        // The 0 dB shelves pass the curve's output within rounding.
        EXPECT_LE (branchZero, c.limit * 1.0001f);
        // Above half the limit, so the signal really reached the curve and did not simply stay
        // small.
        EXPECT_GT (branchZero, 0.5f * c.limit);
        // Branch 1 must exceed twice the limit, which shows it bypasses the curve.
        EXPECT_GT (branchOne, 2.0f * c.limit);
    }
}

TEST (EngineClearing, ClearBuffersSilencesAndKeepsEverythingElse)
{
    auto engine = MakeAudibleEngine();
    // Shimmer and freeze are switched on so the pitch shifters and the freeze smoothing have state
    // to keep.
    engine->SetParameter (MorvRev::Shimmer, 1.0);
    engine->SetParameter (MorvRev::Freeze, 1.0);
    const auto input = NoiseSignal (6000);
    Render (*engine, input, 1000);

    // A snapshot taken by copy assignment, to compare against after the clear.
    const auto before = MakeEngine();
    *before = *engine;
    engine->ClearBuffers();

    EXPECT_TRUE (MemoriesAreSilent (*engine));
    // Smoothing, the derived feedback gain and the filter coefficients all survive the clear; only
    // stored audio is removed.
    EXPECT_EQ (engine->freezeSmoothed, before->freezeSmoothed);
    EXPECT_EQ (engine->feedbackGain, before->feedbackGain);
    EXPECT_EQ (engine->lowPass.b0, before->lowPass.b0);
    // Read and write positions, modulation counters and phases, interpolation weights and grain
    // positions are all left where they were.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (engine->tankDelays[k].writeIndex, before->tankDelays[k].writeIndex);
        EXPECT_EQ (engine->tankDelays[k].readIndex0, before->tankDelays[k].readIndex0);
        EXPECT_EQ (engine->tankDelays[k].sampleCounter, before->tankDelays[k].sampleCounter);
        EXPECT_EQ (engine->tankDelays[k].phase, before->tankDelays[k].phase);
    }
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (engine->diffusers[i].writeIndex, before->diffusers[i].writeIndex);
        EXPECT_EQ (engine->diffusers[i].counter, before->diffusers[i].counter);
        EXPECT_EQ (engine->diffusers[i].phase, before->diffusers[i].phase);
        EXPECT_EQ (engine->diffusers[i].weight0, before->diffusers[i].weight0);
    }
    EXPECT_EQ (engine->shiftUp.writePosition, before->shiftUp.writePosition);
    for (int g = 0; g < 6; ++g)
    {
        EXPECT_EQ (engine->shiftUp.grains[g].start, before->shiftUp.grains[g].start);
        EXPECT_EQ (engine->shiftUp.grains[g].readPosition, before->shiftUp.grains[g].readPosition);
    }

    // Exact zeros over 20000 silent samples show that none of the kept state, such as positions or
    // grains, produces sound on its own.
    const StereoSignal silence{ std::vector<float> (20000, 0.0f), std::vector<float> (20000, 0.0f) };
    const auto output = Render (*engine, silence, 512);
    EXPECT_TRUE (AllZero (output.left.data(), output.left.size()));
    EXPECT_TRUE (AllZero (output.right.data(), output.right.size()));
}

TEST (EngineClearing, StereoParameterClearsEvenWhenUnchanged)
{
    for (double value : { 0.0, 1.0 })
    {
        SCOPED_TRACE (value);
        auto engine = MakeAudibleEngine();
        // Rendering first fills the memories, and the assertion makes sure the later check is not
        // passing trivially.
        engine->SetParameter (MorvRev::Stereo, value);
        Render (*engine, NoiseSignal (3000), 1000);
        ASSERT_FALSE (MemoriesAreSilent (*engine));

        // Setting Stereo again to the value it already holds must still clear every memory.
        engine->SetParameter (MorvRev::Stereo, value);
        EXPECT_TRUE (MemoriesAreSilent (*engine));
    }
}
