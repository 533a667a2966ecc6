// ClearBuffers zeroes only what Process has written since the last clearing.
// After renders short and long (past the end of every ring), with clearings
// and rate changes in between, it must leave every memory zero and the engine
// exactly as a clearing of everything would.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using Morv::MorvRev;

namespace
{

// Compares each element exactly, so -0.0f counts as zero. Works on C arrays and standard
// containers alike.
template <typename Array>
bool AllZero (const Array& samples)
{
    return std::all_of (std::begin (samples), std::end (samples), [] (float x) { return x == 0.0f; });
}

// Only the shifters' buffers and each line's buffer and output arrays are checked. The filters'
// state shows up only through the render comparison.
bool MemoriesAreZero (const MorvRev& engine)
{
    bool zero = AllZero (engine.shiftDown.buffer) && AllZero (engine.shiftUp.buffer);
    for (const auto& line : engine.tankDelays)
        zero = zero && AllZero (line.buffer) && AllZero (line.output);
    for (const auto& allpass : engine.tankAllpasses)
        zero = zero && AllZero (allpass.buffer) && AllZero (allpass.output);
    for (const auto& diffuser : engine.diffusers)
        zero = zero && AllZero (diffuser.buffer) && AllZero (diffuser.output);
    return zero;
}

// The reference clearing: every shifter, line and filter through its own Clear, whatever was
// written.
void ClearEverything (MorvRev& engine)
{
    engine.shiftDown.Clear();
    engine.shiftUp.Clear();
    for (auto& line : engine.tankDelays)
        line.Clear();
    for (auto& allpass : engine.tankAllpasses)
        allpass.Clear();
    for (auto& diffuser : engine.diffusers)
        diffuser.Clear();
    for (auto* filter : { &engine.lowPass, &engine.highPass, &engine.lowShelf, &engine.highShelf })
        filter->Clear();
}

// The outputs are discarded; only the engine's state matters. The last block is shorter, so 100
// samples in blocks of 37 runs as 37, 37, 26.
void Render (MorvRev& engine, int samples, int blockLength, uint32_t seed)
{
    const auto left = EngineTest::Noise ((size_t) samples, seed);
    const auto right = EngineTest::Noise ((size_t) samples, seed + 1);
    std::vector<float> outL ((size_t) samples), outR ((size_t) samples);
    for (int done = 0; done < samples; done += blockLength)
    {
        const int n = std::min (blockLength, samples - done);
        engine.Process (left.data() + done, right.data() + done, outL.data() + done, outR.data() + done, n);
    }
}

// With rand() seeded, since the shifters' restarts draw from it.
std::vector<float> RenderOutput (MorvRev& engine, int samples)
{
    // Reseeding on every call gives both engines compared below the same sequence of draws.
    std::srand (7);
    // One input feeds both channels. The returned vector is left then right, so one comparison
    // covers both.
    const auto input = EngineTest::Noise ((size_t) samples, 99);
    std::vector<float> left ((size_t) samples), right ((size_t) samples);
    engine.Process (input.data(), input.data(), left.data(), right.data(), samples);
    left.insert (left.end(), right.begin(), right.end());
    return left;
}

// For rate, samples carries the new sample rate; blockLength matters only for render.
struct Step
{
    enum Kind
    {
        render,
        clear,
        rate
    } kind;
    int samples = 0;
    int blockLength = 0;
};

struct ClearingCase
{
    const char* name;
    std::vector<Step> steps;
};

} // namespace

TEST (EngineClearing, ClearingWhatWasWrittenEqualsClearingEverything)
{
    const ClearingCase cases[] = {
        { "a few samples", { { Step::render, 100, 37 } } },
        { "past the end of every ring", { { Step::render, 60000, 1000 } } },
        { "exactly one line length", { { Step::render, 19200, 64 } } },
        { "cleared, then a few samples", { { Step::render, 30000, 512 }, { Step::clear }, { Step::render, 50, 7 } } },
        { "cleared twice in a row", { { Step::render, 5000, 333 }, { Step::clear }, { Step::clear }, { Step::render, 900, 900 } } },
        { "a rate change in between", { { Step::render, 20000, 1024 }, { Step::rate, 44100 }, { Step::render, 3000, 100 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto engine = EngineTest::MakeEngine();
        EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
        engine->SetParameter (MorvRev::Shimmer, 1.0);
        // Steps of two give each render its own pair of seeds: 3 and 4, then 5 and 6, with no
        // overlap.
        uint32_t seed = 1;
        for (const auto& step : c.steps)
        {
            if (step.kind == Step::render)
                Render (*engine, step.samples, step.blockLength, seed += 2);
            else if (step.kind == Step::clear)
                engine->ClearBuffers();
            else
                engine->SetSamplerate (step.samples);
        }

        // The copy is taken before either clearing, so both engines hold the same state and differ
        // only in how they are cleared.
        auto everything = EngineTest::MakeEngine();
        *everything = *engine;
        ClearEverything (*everything);
        engine->ClearBuffers();

        EXPECT_TRUE (MemoriesAreZero (*engine));
        // A bit-identical 30000-sample render also compares state that MemoriesAreZero does not
        // look at, such as filter state and positions.
        EXPECT_TRUE (EngineTest::BitIdentical (RenderOutput (*engine, 30000), RenderOutput (*everything, 30000)));
    }
}
