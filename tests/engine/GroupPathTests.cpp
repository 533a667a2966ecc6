// The building blocks work eight samples at a time where that gives the same
// result, and sample by sample elsewhere. These tests drive them across the
// edges between the two (short delays, the end of the line, calls of any
// length, both instruction sets) and compare every output bit with the
// sample-by-sample algorithm written out plainly below.
#include "EngineTestSupport.h"
#include "engine/InstructionSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using Morv::MorvRev;
using Allpass = MorvRev::Allpass;
using Shifter = MorvRev::PitchShift;

namespace
{

// Used as a double before the product is narrowed to float, the same order of rounding the blocks
// must reproduce.
constexpr double pi = 3.14159265358979323846;

// The building blocks one sample at a time, written out plainly: what the
// grouped paths must reproduce bit for bit.
struct ReferenceAllpass
{
    // These defaults must equal those of a freshly made Allpass, since each test sets only some
    // fields on both the Allpass and this reference.
    std::vector<float> buffer = std::vector<float> (Allpass::lineLength, 0.0f);
    int writeIndex = Allpass::lineLength - 1, counter = 0, offset0 = 100, offset1 = 101, delay = 100;
    float phase = 0.0f, weight0 = 1.0f, weight1 = 0.0f, gain = 0.0f, depth = 0.0f, rate = 0.0f;
    bool interpolate = true;

    // The modulation is updated only once counter reaches 8, so the first eight samples use the
    // initial taps 100 and 101 whatever delay is set. After that it is updated every eighth
    // sample.
    float Step (float x)
    {
        const int L = Allpass::lineLength;
        if (counter >= 8)
        {
            // The phase is advanced by eight steps at once and wrapped at most once, so a rate
            // above 1/8 would leave it above 1.
            phase = phase + 8.0f * rate;
            if (phase > 1.0f)
                phase -= 1.0f;
            // The clamp is written back to depth, which is why the tests compare depth at the end.
            // It keeps m above 0 so the tap stays behind the write.
            if (depth >= (float) delay)
                depth = (float) (delay - 1);
            // m = delay + depth sin(2π phase); e.g. delay 100 with depth 0 gives offset0 100,
            // weight0 1 and weight1 0.
            const float m = sinf ((float) ((double) (phase + phase) * pi)) * depth + (float) delay;
            offset0 = (int) m;
            offset1 = offset0 + 1;
            weight0 = 1.0f - (m - (float) offset0);
            weight1 = m - (float) offset0;
            counter = 0;
        }
        // A single added line length wraps the tap, enough while offsets stay below the line
        // length.
        const int j0 = writeIndex - offset0 < 0 ? writeIndex - offset0 + L : writeIndex - offset0;
        const int j1 = writeIndex - offset1 < 0 ? writeIndex - offset1 + L : writeIndex - offset1;
        // Without interpolation only the whole-sample tap is read.
        const float v = interpolate ? buffer[(size_t) j0] * weight0 + buffer[(size_t) j1] * weight1 : buffer[(size_t) j0];
        const float s = x + gain * v;
        // The tap is read before the write, so the new sample cannot feed itself.
        buffer[(size_t) writeIndex] = s;
        writeIndex = writeIndex + 1 == L ? 0 : writeIndex + 1;
        ++counter;
        // An allpass section: s = x + g·v is stored, and v − g·s is returned.
        return v - gain * s;
    }
};

struct ReferenceDelay
{
    // Defaults mirror a fresh ModulatedDelay: 23000 and 22999 are the write index 0 minus 1000 and
    // 1001 on the 24000-sample line.
    std::vector<float> buffer = std::vector<float> (Morv::ModulatedDelay::lineLength, 0.0f);
    int writeIndex = 0, readIndex0 = 23000, readIndex1 = 22999, delay = 1000;
    int64_t sampleCounter = 0;
    double phase = 0.0, weight0 = 1.0, weight1 = 0.0, depth = 0.0, rate = 0.0;

    float Step (float x)
    {
        const int L = Morv::ModulatedDelay::lineLength;
        // Updates fall on absolute counts that are multiples of 8, so a starting count such as 13
        // shifts where each group begins.
        if (sampleCounter % 8 == 0)
        {
            phase = phase + 8.0 * rate;
            if (phase > 1.0)
                phase -= 1.0;
            if (depth >= (double) delay)
                depth = (double) (delay - 1);
            // Only the sine is taken in float; the rest of the arithmetic is in double, and the
            // taps and weights must match those bit for bit.
            const double m = (double) sinf ((float) ((phase + phase) * pi)) * depth + (double) delay;
            const int t = (int) m;
            weight0 = 1.0 - (m - (double) t);
            weight1 = m - (double) t;
            // The clamp keeps t at least 1 for a delay of 1 or more, so the taps never read the
            // sample written this step.
            readIndex0 = writeIndex - t < 0 ? writeIndex - t + L : writeIndex - t;
            readIndex1 = writeIndex - t - 1 < 0 ? writeIndex - t - 1 + L : writeIndex - t - 1;
        }
        // The write comes before the reads, unlike in the allpass.
        buffer[(size_t) writeIndex] = x;
        const float y = (float) ((double) buffer[(size_t) readIndex0] * weight0 + (double) buffer[(size_t) readIndex1] * weight1);
        // Every index advances by one per sample between updates, so the taps follow the write.
        writeIndex = (writeIndex + 1) % L;
        readIndex0 = (readIndex0 + 1) % L;
        readIndex1 = (readIndex1 + 1) % L;
        ++sampleCounter;
        return y;
    }
};

struct ReferenceShifter
{
    static constexpr int R = Shifter::ringLength;
    std::vector<float> buffer = std::vector<float> (R, 0.0f);
    Shifter::Grain grains[Shifter::grainCount];
    int writePosition = 0;

    void Process (const float* in, float* out, int n)
    {
        // The input is written 4000 samples ahead of the write position before any grain reads.
        for (int i = 0; i < n; ++i)
            buffer[(size_t) ((writePosition + 4000 + i) % R)] = in[i];
        for (int i = 0; i < n; ++i)
            out[i] = 0.0f;
        for (auto& grain : grains)
        {
            bool restarted = false;
            // The extra step at i == n lets a grain that ended on the last sample restart at
            // writePosition + n, without reading or advancing.
            for (int i = 0; i <= n; ++i)
            {
                if (!grain.active)
                {
                    // At most one restart per grain per call; a grain that ends again waits for
                    // the next call.
                    if (restarted)
                        break;
                    // Two draws per restart, taken in this order and in grain order, so the
                    // shifter must draw in the same order.
                    const int first = std::rand();
                    const int second = std::rand();
                    Shifter::StartGrain (grain, writePosition + i, first, second);
                    restarted = true;
                }
                if (i == n)
                    break;
                const float p = (grain.readPosition - (float) grain.start) / (float) grain.length;
                float w = 0.0f;
                if (p >= 0.0f)
                {
                    const float t = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
                    // Algebraically 3t² − 2t³ as in ReferenceWindow, but the float rounding of
                    // this form is what the shifter must match.
                    w = (1.0f - t) * t * t + (1.0f - (1.0f - t) * (1.0f - t)) * t;
                }
                const float whole = floorf (grain.readPosition);
                const float f = grain.readPosition - whole;
                // Floor and ceiling taps; at a whole position f is 0 and both taps are the same
                // sample.
                const float a = buffer[(size_t) ((int) whole % R)], b = buffer[(size_t) ((int) ceilf (grain.readPosition) % R)];
                out[i] = out[i] + ((1.0f - f) * a + f * b) * w;
                grain.readPosition = grain.readPosition + grain.speed;
                if (grain.readPosition >= (float) (grain.start + grain.length))
                    grain.active = false;
            }
        }
        for (int i = 0; i < n; ++i)
            out[i] = out[i] * 0.57735026f;
        writePosition += n;
        // Past one million the positions and starts are reduced modulo the ring, and each read
        // position keeps its fraction.
        if (writePosition > 1000000)
        {
            writePosition %= R;
            for (auto& grain : grains)
            {
                grain.start %= R;
                const float whole = floorf (grain.readPosition);
                grain.readPosition = (float) ((int) whole % R) + (grain.readPosition - whole);
            }
        }
    }
};

// Call lengths from 1 to 1024 that rarely line up with the groups, then the
// same total in calls of one group each (every call then starts a plan, at
// every group position of the line).
std::vector<int> CallLengths (uint32_t seed, int total)
{
    EngineTest::Random random (seed);
    std::vector<int> lengths;
    for (int done = 0; done < total;)
    {
        // Kinds 0 and 1 give 1–7 samples or a multiple of 8 up to 512; kinds 2 and 3, half the
        // calls, give any length up to 1024.
        const uint32_t kind = random.Next() % 4;
        int n = kind == 0 ? 1 + (int) (random.Next() % 7) : kind == 1 ? 8 * (1 + (int) (random.Next() % 64))
                                                                      : 1 + (int) (random.Next() % 1024);
        // Clipped so this pass sums to exactly total; callers pass half the input, so both passes
        // together use all of it.
        n = std::min (n, total - done);
        lengths.push_back (n);
        done += n;
    }
    for (int done = 0; done < total; done += 8)
        lengths.push_back (std::min (8, total - done));
    return lengths;
}

struct AllpassCase
{
    const char* name;
    int delay;
    float depth;
    float rate;
    float gain;
    bool interpolate;
    int startWriteIndex;
};

} // namespace

TEST (GroupPaths, AllpassMatchesTheSampleBySampleAlgorithm)
{
    // Start write indices of 19199 and 19195 put the first writes at or near the end of the line.
    // Output is compared by bits, so the gain of −0 also checks the sign of zero results.
    const AllpassCase cases[] = {
        { "long modulated delay", 2000, 40.0f, 0.0003f, 0.7f, true, 19199 },
        { "delays below the group length", 5, 3.0f, 0.002f, 0.6f, true, 19199 },
        { "delay swinging across 8", 9, 6.0f, 0.004f, -0.5f, true, 100 },
        { "delay of exactly 8", 8, 0.0f, 0.0f, 0.73f, true, 3 },
        { "unmodulated, writes crossing the end of the line", 300, 0.0f, 0.0f, 0.73f, true, 19195 },
        { "taps crossing the end of the line", 1000, 10.0f, 0.001f, 0.5f, true, 990 },
        { "longest delay the line holds", 19190, 8.0f, 0.0001f, 0.9f, true, 0 },
        { "whole-sample taps", 777, 30.0f, 0.0005f, 0.4f, false, 19000 },
        { "negative zero gain", 64, 5.0f, 0.001f, -0.0f, true, 7 },
    };
    const auto input = EngineTest::Noise (40000, 21);
    const auto lengths = CallLengths (5, (int) input.size() / 2);

    // Fresh objects are made inside the body, so each instruction set starts from the same state.
    EngineTest::ForEachInstructionSet ([&] {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            auto allpass = std::make_unique<Allpass>();
            ReferenceAllpass reference;
            allpass->delay = reference.delay = c.delay;
            allpass->depth = reference.depth = c.depth;
            allpass->rate = reference.rate = c.rate;
            allpass->gain = reference.gain = c.gain;
            allpass->interpolate = reference.interpolate = c.interpolate;
            allpass->writeIndex = reference.writeIndex = c.startWriteIndex;

            size_t done = 0;
            for (int n : lengths)
            {
                allpass->Process (input.data() + done, n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (EngineTest::Bits (allpass->output[i]), EngineTest::Bits (reference.Step (input[done + (size_t) i]))) << "sample " << done + (size_t) i;
                done += (size_t) n;
            }
            // The state after the last call must match too, or the next call would diverge.
            EXPECT_EQ (allpass->writeIndex, reference.writeIndex);
            EXPECT_EQ (allpass->counter, reference.counter);
            EXPECT_EQ (allpass->offset0, reference.offset0);
            EXPECT_EQ (EngineTest::Bits (allpass->phase), EngineTest::Bits (reference.phase));
            EXPECT_EQ (EngineTest::Bits (allpass->weight1), EngineTest::Bits (reference.weight1));
            EXPECT_EQ (allpass->depth, reference.depth);
        }
    });
}

// Settings and phase changed between calls, as the engine and the host change
// them, starting from a line whose phase stands still: each change must reach
// the next update, whichever path the line was on.
TEST (GroupPaths, AllpassFollowsChangesBetweenCalls)
{
    struct Change
    {
        const char* name;
        void (*apply) (Allpass&, ReferenceAllpass&);
    };
    const Change changes[] = {
        { "nothing", [] (Allpass&, ReferenceAllpass&) {} },
        { "delay", [] (Allpass& a, ReferenceAllpass& r) { a.delay = r.delay = 731; } },
        { "depth", [] (Allpass& a, ReferenceAllpass& r) { a.depth = r.depth = 12.5f; } },
        { "depth past the delay", [] (Allpass& a, ReferenceAllpass& r) { a.depth = r.depth = 5000.0f; } },
        { "rate", [] (Allpass& a, ReferenceAllpass& r) { a.rate = r.rate = 0.0007f; } },
        { "rate back to zero", [] (Allpass& a, ReferenceAllpass& r) { a.rate = r.rate = 0.0f; } },
        { "phase", [] (Allpass& a, ReferenceAllpass& r) { a.phase = r.phase = 0.3f; } },
        { "gain", [] (Allpass& a, ReferenceAllpass& r) { a.gain = r.gain = -0.45f; } },
    };
    const auto input = EngineTest::Noise (20000, 23);

    EngineTest::ForEachInstructionSet ([&] {
        for (int blockLength : { 64, 100 })
        {
            SCOPED_TRACE (blockLength);
            auto allpass = std::make_unique<Allpass>();
            ReferenceAllpass reference;
            allpass->delay = reference.delay = 900;
            allpass->depth = reference.depth = 30.0f;
            allpass->gain = reference.gain = 0.6f;
            allpass->phase = reference.phase = 0.25f;

            size_t done = 0;
            const char* lastChange = "none yet";
            // Stops before a partial block, so every call has the full block length; 100, not a
            // multiple of 8, leaves a different remainder at each call.
            for (int call = 0; done + (size_t) blockLength <= input.size(); ++call)
            {
                // A change every fourth call, so that each holds for a few calls.
                if (call % 4 == 3)
                {
                    // Calls 3, 7, 11… apply changes 0, 1, 2… in turn, cycling through the list.
                    const auto& change = changes[(size_t) (call / 4) % (sizeof changes / sizeof changes[0])];
                    change.apply (*allpass, reference);
                    lastChange = change.name;
                }
                SCOPED_TRACE (lastChange);
                allpass->Process (input.data() + done, blockLength);
                for (int i = 0; i < blockLength; ++i)
                    ASSERT_EQ (EngineTest::Bits (allpass->output[i]), EngineTest::Bits (reference.Step (input[done + (size_t) i]))) << "sample " << done + (size_t) i;
                done += (size_t) blockLength;
            }
            EXPECT_EQ (EngineTest::Bits (allpass->phase), EngineTest::Bits (reference.phase));
            EXPECT_EQ (allpass->offset0, reference.offset0);
            EXPECT_EQ (allpass->depth, reference.depth);
        }
    });
}

TEST (GroupPaths, DelayLineMatchesTheSampleBySampleAlgorithm)
{
    struct Case
    {
        const char* name;
        int delay;
        double depth;
        double rate;
        int64_t startCount;
        int startWriteIndex;
    };
    const Case cases[] = {
        { "modulated", 3000, 200.0, 0.00001, 0, 0 },
        { "one sample", 1, 0.0, 0.0, 3, 10 },
        { "shorter than a group, modulated", 6, 5.0, 0.003, 0, 23990 },
        { "writes and taps crossing the end of the line", 500, 25.0, 0.0002, 5, 23997 },
        { "longest delay the line holds", 23990, 7.0, 0.0001, 0, 0 },
        { "count not on a multiple of 8", 700, 0.0, 0.0, 13, 100 },
    };
    const auto input = EngineTest::Noise (50000, 22);
    const auto lengths = CallLengths (6, (int) input.size() / 2);

    EngineTest::ForEachInstructionSet ([&] {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            auto line = std::make_unique<Morv::ModulatedDelay>();
            ReferenceDelay reference;
            line->delay = reference.delay = c.delay;
            line->depth = reference.depth = c.depth;
            line->rate = reference.rate = c.rate;
            line->sampleCounter = reference.sampleCounter = c.startCount;
            line->writeIndex = reference.writeIndex = c.startWriteIndex;
            // Both taps start 1000 and 1001 behind the chosen write index on the 24000-sample
            // line, as in a fresh line with the default delay.
            line->readIndex0 = reference.readIndex0 = (c.startWriteIndex + 23000) % 24000;
            line->readIndex1 = reference.readIndex1 = (c.startWriteIndex + 22999) % 24000;

            size_t done = 0;
            for (int n : lengths)
            {
                line->Process (input.data() + done, n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (EngineTest::Bits (line->output[i]), EngineTest::Bits (reference.Step (input[done + (size_t) i]))) << "sample " << done + (size_t) i;
                done += (size_t) n;
            }
            EXPECT_EQ (line->writeIndex, reference.writeIndex);
            EXPECT_EQ (line->readIndex0, reference.readIndex0);
            EXPECT_EQ (line->readIndex1, reference.readIndex1);
            EXPECT_EQ (line->sampleCounter, reference.sampleCounter);
            EXPECT_EQ (line->phase, reference.phase);
            EXPECT_EQ (line->weight0, reference.weight0);
            EXPECT_EQ (line->depth, reference.depth);
        }
    });
}

// Speeds of whole and half samples take the vector path; others, and read
// positions that are not whole or half samples, go sample by sample. The rand()
// draws of the restarts must come in the same order either way.
TEST (GroupPaths, PitchShifterMatchesTheSampleBySampleAlgorithm)
{
    struct Case
    {
        const char* name;
        float speed;
        int writePosition;
        float readPositionOffset;
        // Grains that start this far back are inside their windows at once.
        int startsBack = 0;
    };
    const Case cases[] = {
        { "octave up", 2.0f, 0, 0.0f },
        { "octave down", 0.5f, 0, 0.0f },
        { "unison", 1.0f, 5000, 0.0f },
        { "a fifth of whole and half samples", 1.5f, 0, 0.0f },
        { "read positions between half samples", 0.5f, 0, 0.25f },
        { "octave up from half samples", 2.0f, 10000, 0.5f, 1000 },
        { "octave down from half samples", 0.5f, 10000, 0.5f, 1000 },
        { "a speed the vectors do not take", 0.7f, 0, 0.0f },
        { "past the rebase", 2.0f, 990000, 0.0f },
        { "octave down past the rebase", 0.5f, 995000, 0.0f },
    };
    const auto input = EngineTest::Noise (30000, 23);
    const auto lengths = CallLengths (7, (int) input.size() / 2);

    EngineTest::ForEachInstructionSet ([&] {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            auto shifter = std::make_unique<Shifter> (c.speed);
            ReferenceShifter reference;
            shifter->writePosition = reference.writePosition = c.writePosition;
            for (int g = 0; g < Shifter::grainCount; ++g)
            {
                auto& grain = shifter->grains[g];
                // Starts are moved along with the write position so the windows fall where the
                // ring is written; startsBack puts them inside their windows from the first
                // sample.
                grain.start += c.writePosition - c.startsBack;
                grain.readPosition = (float) c.writePosition + c.readPositionOffset;
                // The reference starts from copies of the same grains.
                reference.grains[g] = grain;
            }

            // 1024 is the longest call that CallLengths produces.
            std::vector<float> out (1024), expected (1024);
            size_t done = 0;
            for (int n : lengths)
            {
                // The same seed before each side means both take the same draws; the seed changes
                // with each call.
                std::srand ((unsigned) done + 1);
                shifter->Process (input.data() + done, out.data(), n);
                std::srand ((unsigned) done + 1);
                reference.Process (input.data() + done, expected.data(), n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (EngineTest::Bits (out[(size_t) i]), EngineTest::Bits (expected[(size_t) i])) << "sample " << done + (size_t) i;
                done += (size_t) n;
            }
            EXPECT_EQ (shifter->writePosition, reference.writePosition);
            for (int g = 0; g < Shifter::grainCount; ++g)
            {
                EXPECT_EQ (shifter->grains[g].start, reference.grains[g].start) << g;
                EXPECT_EQ (shifter->grains[g].length, reference.grains[g].length) << g;
                EXPECT_EQ (shifter->grains[g].readPosition, reference.grains[g].readPosition) << g;
                EXPECT_EQ (shifter->grains[g].active, reference.grains[g].active) << g;
            }
        }
    });
}
