#pragma once

#include "engine/MorvRev.h"

#include <cstdint>

namespace Morv
{

// Hands parameter changes to the processor's two engines, with the effect of
// SetParameter on engine 0 and then on engine 1 for each change, in index
// order; with one exception. Engine 1 runs only in Stereo mode, so while Stereo
// is off its settings may wait; before it runs again it is brought up to date.
// The engines always receive the same settings calls, so engine 1 takes what
// engine 0 derived instead of deriving it again (at another sample rate it
// derives for itself).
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
