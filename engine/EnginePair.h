#pragma once

#include "engine/MorvRev.h"

#include <cstdint>

namespace Morv
{

// Sets parameter i to values[i] on both engines for every bit i of `changed`,
// in index order, with the effect of SetParameter on engine 0 and then on
// engine 1. The two engines always receive the same settings calls, so engine 1
// takes what engine 0 derived instead of deriving it again, unless their rates
// differ.
void SetParametersOfBoth (MorvRev& engine0, MorvRev& engine1, uint32_t changed, const double (&values)[MorvRev::parameterCount]);

} // namespace Morv
