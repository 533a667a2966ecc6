#pragma once

#include <cstring>
#include <math.h>

namespace Morv
{

// The last sine taken one at a time: an unmodulated line asks for the same
// angle at every update, and gets it again without the library call.
class SineMemo
{
public:
    float Of (float angle)
    {
        if (std::memcmp (&angle, &lastAngle, sizeof angle) != 0)
        {
            lastAngle = angle;
            lastSine = sinf (angle);
        }
        return lastSine;
    }

private:
    float lastAngle = 0.0f;
    float lastSine = 0.0f;
};

// sines[u] = sinf (angles[u]) for u from 0 to count - 1, to the bit: the C
// library's single-precision sine, as the modulated lines take it (four
// angles at a time for long batches while the eight-lane paths are in use).
void Sines (const float* angles, float* sines, int count);

// Whether the four-lane sine agreed with the C library when the engine was
// loaded; only then is it used.
bool FourLaneSinesAgree();

} // namespace Morv
