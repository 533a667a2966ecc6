#pragma once

#include "engine/WrittenSpan.h"

#include <cstddef>

namespace Morv
{

// Transposes a signal by a fixed speed ratio: six overlapping grains, each faded
// by a smoothstep-shaped triangle window, read a ring of input at that speed.
// A grain that has run its course restarts near the write position with a
// random offset and length drawn from the C library's rand().
template <int RingLength>
class GranularPitchShift
{
public:
    struct Grain
    {
        int start;          // running position at which the window begins
        int length;         // window length in ring samples
        float speed;        // ring samples per output sample
        float readPosition; // running position; its ring index is taken modulo RingLength
        bool active;
    };

    static constexpr int ringLength = RingLength;
    static constexpr int grainCount = 6;

    explicit GranularPitchShift (float speedRatio);

    // Writes exactly n (1 or more) samples to out, overwriting it.
    void Process (const float* in, float* out, int n);

    // Sets the grains up for a new sample rate; clears the ring.
    void SetSamplerate (int rate);

    void Clear();
    // Zeroes what Process has written into the ring since the last clearing:
    // the same as Clear while nothing else writes into it.
    void ClearWritten();

    // Starts a grain at running position `position` from two rand() draws: an
    // offset of 0 to 300 samples and a length of 4000 to 8000 ring samples.
    static void StartGrain (Grain& grain, int position, int firstDraw, int secondDraw);

    float buffer[static_cast<std::size_t> (RingLength)] = {};
    Grain grains[grainCount] = {};
    int sampleRate = 48000;
    float ratio = 1.0f;
    // Running position of the current block's first sample.
    int writePosition = 0;

private:
    void ProcessBaseline (float* out, int n);
    // Compiled for AVX2 and FMA; run only where the processor has both.
    __attribute__ ((target ("avx2,fma"))) void ProcessWide (float* out, int n);
    template <typename Isa>
    void RunGrain (Grain&, float* out, int n);
    template <typename Isa>
    int Advance (Grain&, float* out, int n);
    template <typename Isa>
    void AddWindowed (const Grain&, float* out, int samples);
    void AddSample (Grain&, float& out);
    void Restart (Grain& grain, int sampleIndex);

    WrittenSpan written;
};

// The engine's instance is compiled in the engine library only, with its
// floating-point flags.
extern template class GranularPitchShift<8000>;

} // namespace Morv
