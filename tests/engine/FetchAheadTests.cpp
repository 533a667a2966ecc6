// Asking for the next writes' cache lines is a hint only: a line that does so
// renders and holds exactly what one that does not does, through every wrap of
// its ring and at call lengths from 1 sample to a whole block.
#include "EngineTestSupport.h"
#include "engine/ModulatedAllpass.h"
#include "engine/ModulatedDelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using Allpass = Morv::ModulatedAllpass<19200, 1024>;

template <typename Line>
bool SameMemory (const Line& a, const Line& b)
{
    return std::memcmp (a.buffer, b.buffer, sizeof a.buffer) == 0 && std::memcmp (a.output, b.output, sizeof a.output) == 0
           && a.writeIndex == b.writeIndex;
}

// Runs two copies of a line, one asking ahead, on the same input in calls of
// varied length, comparing them after every call.
template <typename Line, typename SetUp>
void ExpectSameWithAndWithoutFetching (SetUp setUp)
{
    auto plain = std::make_unique<Line>();
    auto fetching = std::make_unique<Line>();
    setUp (*plain);
    setUp (*fetching);
    fetching->fetchWritesAhead = true;

    // Past the end of the longer ring twice, so the writes wrap with every
    // kind of call before and after them.
    const auto input = EngineTest::Noise (60000, 31);
    const int lengths[] = { 64, 1, 1024, 7, 128, 129, 500, 8, 63 };
    size_t done = 0;
    for (int call = 0; done < input.size(); ++call)
    {
        const int n = (int) std::min ((size_t) lengths[call % std::size (lengths)], input.size() - done);
        plain->Process (input.data() + done, n);
        fetching->Process (input.data() + done, n);
        ASSERT_TRUE (SameMemory (*plain, *fetching)) << "after sample " << done + (size_t) n;
        done += (size_t) n;
    }
}

} // namespace

TEST (FetchAhead, AllpassIsUnchangedByFetchingAhead)
{
    EngineTest::ForEachInstructionSet ([] {
        ExpectSameWithAndWithoutFetching<Allpass> ([] (Allpass& line) {
            line.delay = 2900;
            line.gain = 0.7f;
            line.depth = 40.0f;
            line.rate = 3.0e-5f;
        });
    });
}

TEST (FetchAhead, DelayLineIsUnchangedByFetchingAhead)
{
    EngineTest::ForEachInstructionSet ([] {
        ExpectSameWithAndWithoutFetching<Morv::ModulatedDelay> ([] (Morv::ModulatedDelay& line) {
            line.delay = 5000;
            line.depth = 200.0;
            line.rate = 1.0e-5;
        });
    });
}
