/*
 * Runs the all-pass one sample at a time and zeroes it. Process moves the taps whenever `counter`
 * reaches 8, a count kept across calls, then reads the interpolated tap, writes s into the line
 * and emits y. Clear touches only the line and the output block.
 */
#pragma once

#include <math.h>

namespace Morv
{

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Process (const float* in, int n)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr int updateInterval = 8;

    for (int i = 0; i < n; ++i)
    {
        if (counter >= updateInterval)
        {
            // Wraps at most once, so this assumes 8 times the rate stays at or below 1.
            phase = phase + (float) updateInterval * rate;
            if (phase > 1.0f)
                phase -= 1.0f;

            // Keeps the shortest delay of the swing at one sample or more.
            if (depth >= (float) delay)
                depth = (float) (delay - 1);

            const float angle = (float) ((double) (phase + phase) * pi);
            const float m = sinf (angle) * depth + (float) delay;
            // Example: m = 100.3 gives taps 100 and 101 with weights 0.7 and 0.3.
            offset0 = (int) m;
            offset1 = offset0 + 1;
            const float f = m - (float) offset0;
            weight0 = 1.0f - f;
            weight1 = f;
            counter = 0;
        }

        int j0 = writeIndex - offset0;
        if (j0 < 0)
            j0 += LineLength;
        int j1 = writeIndex - offset1;
        if (j1 < 0)
            j1 += LineLength;

        // The taps are read before this sample's write.
        const float v = interpolate ? buffer[j0] * weight0 + buffer[j1] * weight1 : buffer[j0];
        const float s = in[i] + gain * v;
        buffer[writeIndex] = s;
        output[i] = v - gain * s;

        if (++writeIndex == LineLength)
            writeIndex = 0;
        ++counter;
    }
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
}

} // namespace Morv
