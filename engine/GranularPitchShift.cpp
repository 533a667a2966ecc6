#include "engine/GranularPitchShift.h"

#include "engine/Simd.h"

#include <cstdlib>
#include <math.h>

namespace Morv
{

namespace
{
    // Input is stored half a ring ahead of the running write position, so a
    // grain started near that position reads input about half a ring old.
    constexpr int writeAhead = 4000;
    constexpr int setUpGrainLength = 4000;
    constexpr int setUpGrainSpacing = 666;
    constexpr int setUpSampleRate = 48000;
    constexpr float restartOffsetRange = 300.0f;
    constexpr float restartLengthScale = 4000.0f;
    // rand() returns 0 to 2^31 - 1 on the target platform.
    constexpr float randScale = 0x1p-31f;
    // Six windows overlap; scale by 1 / sqrt(3).
    constexpr float outputScale = 0.57735026f;
    // Running positions are brought back into the ring once past this, so that
    // float read positions stay exact.
    constexpr int rebaseThreshold = 1000000;

    // Below this every multiple of 0.5 is a float, and a sum of two such
    // multiples is exact.
    constexpr int exactHalvesLimit = 1 << 21;

    bool IsWholeOrHalf (float x)
    {
        const float twice = x + x;
        return twice == (float) (int) twice;
    }

    bool Small (int x)
    {
        return x > -exactHalvesLimit && x < exactHalvesLimit;
    }

    // A grain whose speed and read position are whole or half samples, with
    // the position, start and length well below 2^23: see Advance.
    bool HalfStepsAreExact (float speed, float position, int start, int length)
    {
        return speed > 0.0f && speed <= 4.0f && IsWholeOrHalf (speed) && position >= 0.0f && position < (float) exactHalvesLimit
               && IsWholeOrHalf (position) && Small (start) && Small (length);
    }
} // namespace

template <int RingLength>
GranularPitchShift<RingLength>::GranularPitchShift (float speedRatio)
    : ratio (speedRatio)
{
    for (int g = 0; g < grainCount; ++g)
        grains[g] = { g * setUpGrainSpacing, setUpGrainLength, ratio, 0.0f, true };
}

template <int RingLength>
void GranularPitchShift<RingLength>::Process (const float* in, float* out, int n)
{
    if (n < 1)
        return;

    // The whole input block is stored before any grain reads.
    for (int i = 0; i < n;)
    {
        const int position = (writePosition + writeAhead + i) % RingLength;
        const int span = RingLength - position < n - i ? RingLength - position : n - i;
        CopySamples (in + i, buffer + position, span);
        i += span;
    }
    written.Add (n, RingLength);

    for (int i = 0; i < n; ++i)
        out[i] = 0.0f;

    if (Simd::WideInUse())
        ProcessWide (out, n);
    else
        ProcessBaseline (out, n);

    for (int i = 0; i < n; ++i)
        out[i] = out[i] * outputScale;

    writePosition += n;
    if (writePosition > rebaseThreshold)
    {
        writePosition %= RingLength;
        for (auto& grain : grains)
        {
            grain.start %= RingLength;
            const float whole = floorf (grain.readPosition);
            grain.readPosition = (float) ((int) whole % RingLength) + (grain.readPosition - whole);
        }
    }
}

template <int RingLength>
void GranularPitchShift<RingLength>::ProcessBaseline (float* out, int n)
{
    for (auto& grain : grains)
        RunGrain<Simd::Baseline> (grain, out, n);
}

template <int RingLength>
void GranularPitchShift<RingLength>::ProcessWide (float* out, int n)
{
    for (auto& grain : grains)
        RunGrain<Simd::Wide> (grain, out, n);
}

// Grain by grain, in index order, so that the restarts draw from rand() in the
// same order as sample-by-sample processing would.
template <int RingLength>
template <typename Isa>
MORV_ALWAYS_INLINE void GranularPitchShift<RingLength>::RunGrain (Grain& grain, float* out, int n)
{
    bool restarted = false;
    // Sample n is only reached to restart a grain that ended on the last sample.
    for (int i = 0;;)
    {
        if (!grain.active)
        {
            if (restarted)
                return;
            Restart (grain, i);
            restarted = true;
        }
        if (i == n)
            return;
        i += Advance<Isa> (grain, out + i, n - i);
    }
}

// Adds the active grain to out[0] onward, until it ends or n samples are done;
// returns the number of samples it added to.
template <int RingLength>
template <typename Isa>
MORV_ALWAYS_INLINE int GranularPitchShift<RingLength>::Advance (Grain& grain, float* out, int n)
{
    // Read positions that are whole or half samples, advanced by such a speed
    // and kept well below 2^23, are exact floats: after j steps the position is
    // exactly readPosition + j speed, however it is summed. Then the step at
    // which the grain ends follows from integer arithmetic in half samples, and
    // the samples up to it can be worked as vectors.
    const float speed = grain.speed;
    const float position = grain.readPosition;
    const bool exact = HalfStepsAreExact (speed, position, grain.start, grain.length) && (float) n * speed < (float) RingLength;
    if (!exact)
    {
        for (int i = 0; i < n; ++i)
        {
            AddSample (grain, out[i]);
            if (!grain.active)
                return i + 1;
        }
        return n;
    }

    const int step2 = (int) (speed + speed);
    const int position2 = (int) (position + position);
    const int end2 = 2 * (grain.start + grain.length);
    const int stepsToEnd = position2 + step2 >= end2 ? 1 : (end2 - position2 + step2 - 1) / step2;
    const int samples = stepsToEnd < n ? stepsToEnd : n;

    AddWindowed<Isa> (grain, out, samples);
    grain.readPosition = (float) (position2 + samples * step2) * 0.5f;
    if (samples == stepsToEnd)
        grain.active = false;
    return samples;
}

// The window and the interpolated read of `samples` steps from the grain's
// read position, a vector of samples at a time, each lane doing what AddSample
// does; the read position itself is left to the caller.
template <int RingLength>
template <typename Isa>
MORV_ALWAYS_INLINE void GranularPitchShift<RingLength>::AddWindowed (const Grain& grain, float* out, int samples)
{
    using V = typename Isa::Float;
    using I = typename Isa::Int;
    constexpr int lanes = Isa::lanes;

    const int step2 = (int) (grain.speed + grain.speed);
    const int position2 = (int) (grain.readPosition + grain.readPosition);
    // Ring index = whole position - ringStart, less one ring once past its end
    // (a block spans less than a ring).
    const int ringStart = position2 / 2 / RingLength * RingLength;
    const V start = Isa::Broadcast ((float) grain.start);
    const V length = Isa::Broadcast ((float) grain.length);
    const V zero{};
    I halves = position2 + Isa::Lanes() * step2;
    const int advance = lanes * step2;

    for (int i = 0; i < samples; i += lanes)
    {
        const V readPosition = __builtin_convertvector(halves, V) * 0.5f;
        const V p = (readPosition - start) / length;
        const V t = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
        V w = (1.0f - t) * t * t + (1.0f - (1.0f - t) * (1.0f - t)) * t;
        w = p >= 0.0f ? w : zero;

        const I whole = halves >> 1;
        const I ceiling = (halves + 1) >> 1;
        const V f = readPosition - __builtin_convertvector(whole, V);
        I index0 = whole - ringStart;
        index0 = index0 >= RingLength ? index0 - RingLength : index0;
        I index1 = ceiling - ringStart;
        index1 = index1 >= RingLength ? index1 - RingLength : index1;

        // The two taps: contiguous loads where the steps are whole or half
        // samples and the positions do not wrap, else one by one.
        V a, b;
        const int first = index0[0];
        const bool oddStart = (halves[0] & 1) != 0;
        if (step2 == 4 && first + 2 * lanes + 1 <= RingLength)
        {
            a = Isa::EveryOther (buffer + first);
            b = oddStart ? Isa::EveryOther (buffer + first + 1) : a;
        }
        else if (step2 == 1 && first + lanes <= RingLength)
        {
            Isa::HalfSteps (buffer + first, oddStart, a, b);
        }
        else
        {
            int32_t at0[lanes], at1[lanes];
            std::memcpy (at0, &index0, sizeof at0);
            std::memcpy (at1, &index1, sizeof at1);
            float read0[lanes], read1[lanes];
            for (int lane = 0; lane < lanes; ++lane)
            {
                read0[lane] = buffer[at0[lane]];
                read1[lane] = buffer[at1[lane]];
            }
            a = Isa::Load (read0);
            b = Isa::Load (read1);
        }

        const V added = ((1.0f - f) * a + f * b) * w;
        if (i + lanes <= samples)
        {
            Isa::Store (out + i, Isa::Load (out + i) + added);
        }
        else
        {
            // The last, partial vector: lanes past the end are worked but not added.
            for (int lane = 0; lane < samples - i; ++lane)
                out[i + lane] = out[i + lane] + added[lane];
        }
        halves += advance;
    }
}

template <int RingLength>
MORV_ALWAYS_INLINE void GranularPitchShift<RingLength>::AddSample (Grain& grain, float& out)
{
    const float p = (grain.readPosition - (float) grain.start) / (float) grain.length;
    float w = 0.0f;
    if (p >= 0.0f)
    {
        const float t = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
        w = (1.0f - t) * t * t + (1.0f - (1.0f - t) * (1.0f - t)) * t;
    }

    const float whole = floorf (grain.readPosition);
    const int i0 = (int) whole % RingLength;
    const int i1 = (int) ceilf (grain.readPosition) % RingLength;
    const float f = grain.readPosition - whole;
    out = out + ((1.0f - f) * buffer[i0] + f * buffer[i1]) * w;

    grain.readPosition = grain.readPosition + grain.speed;
    if (grain.readPosition >= (float) (grain.start + grain.length))
        grain.active = false;
}

template <int RingLength>
void GranularPitchShift<RingLength>::Restart (Grain& grain, int sampleIndex)
{
    const int firstDraw = std::rand();
    const int secondDraw = std::rand();
    StartGrain (grain, writePosition + sampleIndex, firstDraw, secondDraw);
}

template <int RingLength>
void GranularPitchShift<RingLength>::StartGrain (Grain& grain, int position, int firstDraw, int secondDraw)
{
    const float r = (float) firstDraw * randScale;
    grain.start = (int) (r * restartOffsetRange + (float) position);
    grain.readPosition = (float) grain.start;

    const float r2 = (float) secondDraw * randScale;
    grain.length = (int) ((r2 + 1.0f) * restartLengthScale);
    grain.active = true;
}

template <int RingLength>
void GranularPitchShift<RingLength>::SetSamplerate (int rate)
{
    Clear();

    const int grainLength = (int) ((double) rate / (double) setUpSampleRate * (double) setUpGrainLength);
    for (int g = 0; g < grainCount; ++g)
    {
        grains[g].start = g * (grainLength / grainCount);
        grains[g].length = grainLength;
        grains[g].speed = ratio;
        grains[g].readPosition = 0.0f;
    }
    writePosition = 0;
    sampleRate = rate;
}

template <int RingLength>
void GranularPitchShift<RingLength>::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    written.Reset();
}

template <int RingLength>
void GranularPitchShift<RingLength>::ClearWritten()
{
    written.Clear (buffer, RingLength, (writePosition + writeAhead) % RingLength);
}

template class GranularPitchShift<8000>;

} // namespace Morv
