#pragma once

#include "engine/SampleSpans.h"

namespace Morv
{

// How many positions of a ring a block has written since it was last cleared:
// writes go to consecutive positions, so they are the ones just before the
// write position, and clearing them alone leaves the ring as clearing all of
// it would (provided nothing else writes into it).
class WrittenSpan
{
public:
    void Add (int n, int ringLength) { samples = n >= ringLength - samples ? ringLength : samples + n; }

    // Zeroes the written positions, the last of which is just before `end`.
    void Clear (float* ring, int ringLength, int end)
    {
        if (samples == 0)
            return;
        const int first = end - samples;
        if (first >= 0)
        {
            ZeroSamples (ring + first, samples);
        }
        else
        {
            ZeroSamples (ring, end);
            ZeroSamples (ring + ringLength + first, -first);
        }
        samples = 0;
    }

    void Reset() { samples = 0; }

    int samples = 0;
};

// How much of an output block has been written since it was last cleared:
// every call writes from its start.
class WrittenBlock
{
public:
    void Add (int n) { samples = n > samples ? n : samples; }

    void Clear (float* block)
    {
        if (samples == 0)
            return;
        ZeroSamples (block, samples);
        samples = 0;
    }

    void Reset() { samples = 0; }

    int samples = 0;
};

} // namespace Morv
