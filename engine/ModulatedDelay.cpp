#include "engine/ModulatedDelay.h"

#include <math.h>

namespace Morv
{

void ModulatedDelay::Process (const float* in, int n)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr int updateInterval = 8;

    for (int i = 0; i < n; ++i)
    {
        if ((sampleCounter + i) % updateInterval == 0)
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

        buffer[writeIndex] = in[i];
        output[i] = (float) ((double) buffer[readIndex0] * weight0 + (double) buffer[readIndex1] * weight1);

        if (++writeIndex == lineLength)
            writeIndex = 0;
        if (++readIndex0 == lineLength)
            readIndex0 = 0;
        if (++readIndex1 == lineLength)
            readIndex1 = 0;
    }

    sampleCounter += n;
}

void ModulatedDelay::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
}

} // namespace Morv
