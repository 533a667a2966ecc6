#include "engine/ModulatedDelay.h"

#include "engine/Simd.h"

#include <math.h>

namespace Morv
{

namespace
{
    constexpr double pi = 3.14159265358979323846;
    // The taps move where the running sample count is a multiple of this.
    constexpr int updateInterval = 8;
    static_assert (updateInterval == Simd::groupLength, "a group is one modulation interval");
} // namespace

void ModulatedDelay::Process (const float* in, int n)
{
    if (Simd::WideInUse())
        ProcessWide (in, n);
    else
        ProcessBaseline (in, n);
}

void ModulatedDelay::ProcessBaseline (const float* in, int n)
{
    ProcessIn<Simd::Baseline> (in, n);
}

MORV_WIDE void ModulatedDelay::ProcessWide (const float* in, int n)
{
    ProcessIn<Simd::Wide> (in, n);
}

template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessIn (const float* in, int n)
{
    // Samples before the first update: the running count's distance to the next multiple of 8.
    const int countInInterval = (int) (((sampleCounter % updateInterval) + updateInterval) % updateInterval);
    int untilUpdate = (updateInterval - countInInterval) % updateInterval;

    int i = 0;
    while (i < n)
    {
        if (untilUpdate == 0)
        {
            UpdateModulation();
            untilUpdate = updateInterval;
        }

        const int run = untilUpdate < n - i ? untilUpdate : n - i;
        if (run == updateInterval && GroupReadsAfterItsWrites())
        {
            ProcessGroup<Isa> (in + i, output + i);
        }
        else
        {
            for (int k = i; k < i + run; ++k)
                ProcessSample (in[k], output[k]);
        }
        i += run;
        untilUpdate -= run;
    }

    sampleCounter += n;
}

MORV_ALWAYS_INLINE void ModulatedDelay::UpdateModulation()
{
    phase = phase + (double) updateInterval * rate;
    if (phase > 1.0)
        phase -= 1.0;

    // Keeps the shortest delay of the swing at one sample or more.
    if (depth >= (double) delay)
        depth = (double) (delay - 1);

    const double s = (double) sinf ((float) ((phase + phase) * pi));
    const double m = s * depth + (double) delay;
    const int t = (int) m;
    const double f = m - (double) t;
    weight0 = 1.0 - f;
    weight1 = f;

    readIndex0 = writeIndex - t;
    if (readIndex0 < 0)
        readIndex0 += lineLength;
    readIndex1 = writeIndex - t - 1;
    if (readIndex1 < 0)
        readIndex1 += lineLength;
}

MORV_ALWAYS_INLINE void ModulatedDelay::ProcessSample (float x, float& y)
{
    buffer[writeIndex] = x;
    y = (float) ((double) buffer[readIndex0] * weight0 + (double) buffer[readIndex1] * weight1);

    if (++writeIndex == lineLength)
        writeIndex = 0;
    if (++readIndex0 == lineLength)
        readIndex0 = 0;
    if (++readIndex1 == lineLength)
        readIndex1 = 0;
}

// A group writes all its samples before it reads, where each sample writes then
// reads. The two agree unless a tap reads a position that a later sample of the
// group writes: no tap may start inside the group's writes after their first
// position, and no run of eight positions may cross the end of the line.
MORV_ALWAYS_INLINE bool ModulatedDelay::GroupReadsAfterItsWrites() const
{
    constexpr int g = updateInterval;
    const int w = writeIndex;
    const bool tapsClear = (readIndex0 <= w || readIndex0 >= w + g) && (readIndex1 <= w || readIndex1 >= w + g);
    return tapsClear && w + g <= lineLength && readIndex0 + g <= lineLength && readIndex1 + g <= lineLength;
}

template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessGroup (const float* in, float* out)
{
    const int w = writeIndex, r0 = readIndex0, r1 = readIndex1;
    const double w0 = weight0, w1 = weight1;
    for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
        Isa::Store (buffer + w + k, Isa::Load (in + k));
    for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
        Isa::Store (out + k, Isa::WeightedSumInDouble (Isa::Load (buffer + r0 + k), Isa::Load (buffer + r1 + k), w0, w1));

    writeIndex = w + Simd::groupLength == lineLength ? 0 : w + Simd::groupLength;
    readIndex0 = r0 + Simd::groupLength == lineLength ? 0 : r0 + Simd::groupLength;
    readIndex1 = r1 + Simd::groupLength == lineLength ? 0 : r1 + Simd::groupLength;
}

void ModulatedDelay::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
}

} // namespace Morv
