#pragma once

namespace Morv
{

// Short spans of samples, about a host block long, moved by plain vector
// stores: a library call's set-up, or the string instructions the compiler
// picks for a copy of bounded length, cost more than the stores themselves
// for such spans. Long spans go to the library.

// Zeroes n samples.
void ZeroSamples (float* samples, int n);

// Copies n samples; the two spans do not overlap.
void CopySamples (const float* from, float* to, int n);

} // namespace Morv
