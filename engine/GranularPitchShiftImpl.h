/*
 * Sample-by-sample pitch shifting over a ring of input: Process stores the block writeAhead
 * samples past writePosition, zeroes out, then runs each grain in index order over the block,
 * adding its windowed, linearly interpolated read, and finally scales the sum. A grain that ends
 * is restarted through Restart, which makes two rand() draws and passes them to StartGrain.
 * SetSamplerate clears the ring and respaces the grains. Running positions grow without bound
 * until Process reduces them modulo the ring.
 */
#pragma once

#include <cstdlib>
#include <math.h>

namespace Morv
{

namespace GranularPitchShiftConstants
{
    // Input is stored half a ring ahead of the running write position, so a
    // grain started near that position reads input about half a ring old.
    constexpr int writeAhead = 4000;
    constexpr int setUpGrainLength = 4000;
    // At the set-up rate the six grains are spread across one length: 4000 / 6, rounded down.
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
} // namespace GranularPitchShiftConstants

template <int RingLength>
GranularPitchShift<RingLength>::GranularPitchShift (float speedRatio)
    : ratio (speedRatio)
{
    using namespace GranularPitchShiftConstants;
    for (int g = 0; g < grainCount; ++g)
        grains[g] = { g * setUpGrainSpacing, setUpGrainLength, ratio, 0.0f, true };
}

template <int RingLength>
void GranularPitchShift<RingLength>::Process (const float* in, float* out, int n)
{
    using namespace GranularPitchShiftConstants;

    if (n < 1)
        return;

    // Each ring slot is taken modulo RingLength, so a block longer than the ring overwrites its
    // own earlier samples.
    for (int i = 0; i < n; ++i)
        buffer[(writePosition + writeAhead + i) % RingLength] = in[i];

    for (int i = 0; i < n; ++i)
        out[i] = 0.0f;

    for (auto& grain : grains)
    {
        bool restarted = false;

        // Sample n is only visited to restart a grain that ended on the last sample.
        for (int i = 0; i <= n; ++i)
        {
            if (!grain.active)
            {
                // A grain restarts at most once per block; if it ends again, it adds nothing more
                // until the next block restarts it at sample 0.
                if (restarted)
                    break;
                Restart (grain, i);
                restarted = true;
            }

            if (i == n)
                break;

            // A negative p, before the window starts, gives weight 0. t rises from 0 to 1 and
            // falls back. For example, p = 0.25 gives t = 0.5 and w = 0.125 + 0.375 = 0.5, and p =
            // 0.5 gives w = 1.
            const float p = (grain.readPosition - (float) grain.start) / (float) grain.length;
            float w = 0.0f;
            if (p >= 0.0f)
            {
                const float t = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
                w = (1.0f - t) * t * t + (1.0f - (1.0f - t) * (1.0f - t)) * t;
            }

            // A read position of 10.25 taps slots 10 and 11 with f = 0.25. At a whole position
            // both taps are the same slot and f is 0.
            const float whole = floorf (grain.readPosition);
            const int i0 = (int) whole % RingLength;
            const int i1 = (int) ceilf (grain.readPosition) % RingLength;
            const float f = grain.readPosition - whole;
            out[i] = out[i] + ((1.0f - f) * buffer[i0] + f * buffer[i1]) * w;

            grain.readPosition = grain.readPosition + grain.speed;
            if (grain.readPosition >= (float) (grain.start + grain.length))
                grain.active = false;
        }
    }

    for (int i = 0; i < n; ++i)
        out[i] = out[i] * outputScale;

    writePosition += n;
    if (writePosition > rebaseThreshold)
    {
        // Subtracting whole rings leaves every ring index unchanged and keeps the fractional part
        // of each read position.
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
void GranularPitchShift<RingLength>::Restart (Grain& grain, int sampleIndex)
{
    const int firstDraw = std::rand();
    const int secondDraw = std::rand();
    StartGrain (grain, writePosition + sampleIndex, firstDraw, secondDraw);
}

template <int RingLength>
void GranularPitchShift<RingLength>::StartGrain (Grain& grain, int position, int firstDraw, int secondDraw)
{
    using namespace GranularPitchShiftConstants;

    const float r = (float) firstDraw * randScale;
    // The offset truncates toward zero, so start lies 0 to 299 samples past position. A second
    // draw giving r2 = 0.5 sets length to 6000.
    grain.start = (int) (r * restartOffsetRange + (float) position);
    grain.readPosition = (float) grain.start;

    const float r2 = (float) secondDraw * randScale;
    grain.length = (int) ((r2 + 1.0f) * restartLengthScale);
    grain.active = true;
}

template <int RingLength>
void GranularPitchShift<RingLength>::SetSamplerate (int rate)
{
    using namespace GranularPitchShiftConstants;

    Clear();

    // At 44100 the length is 3675 and the grains are 612 apart.
    const int grainLength = (int) ((double) rate / (double) setUpSampleRate * (double) setUpGrainLength);
    for (int g = 0; g < grainCount; ++g)
    {
        grains[g].start = g * (grainLength / grainCount);
        grains[g].length = grainLength;
        grains[g].speed = ratio;
        // Reading from 0, a grain stays silent (p < 0) until its read position reaches its start.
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
}

} // namespace Morv
