#include "engine/ModulatedAllpass.h"

#include "engine/Simd.h"

#include <math.h>

namespace Morv
{

namespace
{
    constexpr double pi = 3.14159265358979323846;
    // The taps and weights are held for this many samples.
    constexpr int updateInterval = 8;
    static_assert (updateInterval == Simd::groupLength, "a group is one modulation interval");
} // namespace

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Process (const float* in, int n)
{
    if (Simd::WideInUse())
        ProcessWide (in, n);
    else
        ProcessBaseline (in, n);
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::ProcessBaseline (const float* in, int n)
{
    ProcessIn<Simd::Baseline> (in, n);
}

template <int LineLength, int BlockLength>
MORV_WIDE void ModulatedAllpass<LineLength, BlockLength>::ProcessWide (const float* in, int n)
{
    ProcessIn<Simd::Wide> (in, n);
}

template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessIn (const float* in, int n)
{
    int i = 0;
    while (i < n)
    {
        if (counter >= updateInterval)
            UpdateModulation();

        const int untilUpdate = updateInterval - counter;
        const int run = untilUpdate < n - i ? untilUpdate : n - i;
        if (run == updateInterval && GroupReadsOnlyOlderSamples())
        {
            ProcessGroup<Isa> (in + i, output + i);
        }
        else
        {
            for (int k = i; k < i + run; ++k)
                ProcessSample (in[k], output[k]);
        }
        i += run;
    }
}

template <int LineLength, int BlockLength>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::UpdateModulation()
{
    phase = phase + (float) updateInterval * rate;
    if (phase > 1.0f)
        phase -= 1.0f;

    // Keeps the shortest delay of the swing at one sample or more.
    if (depth >= (float) delay)
        depth = (float) (delay - 1);

    const float angle = (float) ((double) (phase + phase) * pi);
    const float m = sinf (angle) * depth + (float) delay;
    offset0 = (int) m;
    offset1 = offset0 + 1;
    const float f = m - (float) offset0;
    weight0 = 1.0f - f;
    weight1 = f;
    counter = 0;
}

template <int LineLength, int BlockLength>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessSample (float x, float& y)
{
    int j0 = writeIndex - offset0;
    if (j0 < 0)
        j0 += LineLength;
    int j1 = writeIndex - offset1;
    if (j1 < 0)
        j1 += LineLength;

    const float v = interpolate ? buffer[j0] * weight0 + buffer[j1] * weight1 : buffer[j0];
    const float s = x + gain * v;
    buffer[writeIndex] = s;
    y = v - gain * s;

    if (++writeIndex == LineLength)
        writeIndex = 0;
    ++counter;
}

// A group reads all its taps before it writes, where each sample reads then
// writes. The two agree when no tap reaches a position the group writes before
// that tap's own sample: every offset is 8 or more (and not beyond the line),
// and no run of eight positions crosses the end of the line.
template <int LineLength, int BlockLength>
MORV_ALWAYS_INLINE bool ModulatedAllpass<LineLength, BlockLength>::GroupReadsOnlyOlderSamples() const
{
    constexpr int g = updateInterval;
    if (offset0 < g || offset1 < g || offset0 > LineLength || offset1 > LineLength)
        return false;
    const int j0 = writeIndex - offset0 + (writeIndex < offset0 ? LineLength : 0);
    const int j1 = writeIndex - offset1 + (writeIndex < offset1 ? LineLength : 0);
    return writeIndex + g <= LineLength && j0 + g <= LineLength && j1 + g <= LineLength;
}

template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessGroup (const float* in, float* out)
{
    using V = typename Isa::Float;
    const int w = writeIndex;
    const int j0 = w - offset0 + (w < offset0 ? LineLength : 0);
    const int j1 = w - offset1 + (w < offset1 ? LineLength : 0);
    const V g = Isa::Broadcast (gain);
    const V w0 = Isa::Broadcast (weight0);
    const V w1 = Isa::Broadcast (weight1);

    for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
    {
        const V tap0 = Isa::Load (buffer + j0 + k);
        const V v = interpolate ? tap0 * w0 + Isa::Load (buffer + j1 + k) * w1 : tap0;
        const V s = Isa::Load (in + k) + g * v;
        Isa::Store (buffer + w + k, s);
        Isa::Store (out + k, v - g * s);
    }

    writeIndex = w + Simd::groupLength == LineLength ? 0 : w + Simd::groupLength;
    counter += Simd::groupLength;
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
}

template class ModulatedAllpass<19200, 1024>;

} // namespace Morv
