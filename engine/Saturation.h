#pragma once

#include <math.h>

namespace Morv
{

// An odd rational curve with slope 1 at 0 that tends to +-1 for large |x|.
inline float SoftSaturate (float x)
{
    const float a = fabsf (x);
    const float numerator = 0.5f * x + 0.46247387f * x * a + x * x * x * a + 0.25f * x * x * x * x * x;
    const float denominator = 0.5f + 0.42394763f * a + 0.46247387f * x * x + x * x * x * x + 0.25f * a * a * a * a * a;
    return numerator / denominator;
}

inline float HardSaturate (float x)
{
    return x < -2.0f ? -2.0f : (x > 2.0f ? 2.0f : x);
}

} // namespace Morv
