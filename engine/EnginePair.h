#pragma once

#include "engine/MorvRev.h"

#include <cstdint>

namespace Morv
{

// Hands parameter changes to the processor's two engines: the effect is that of
// SetParameter on engine 0, then on engine 1, for each change in index order,
// except that engine 1's settings may wait while Stereo is off (only engine 0
// runs then); engine 1 is brought up to date before it runs again. The engines
// always receive the same settings calls, so engine 1 takes what engine 0
// derived instead of deriving it again (at another sample rate it derives for
// itself). Its memories are cleared at once when Stereo is set.
class EnginePair
{
public:
    // Sets parameter i to values[i] for every bit i of `changed`.
    void SetParameters (MorvRev& engine0, MorvRev& engine1, uint32_t changed, const double (&values)[MorvRev::parameterCount]);

private:
    // The parameters engine 1 has not been given yet, and their latest values.
    uint32_t engine1Behind = 0;
    double latest[MorvRev::parameterCount] = {};
};

} // namespace Morv
