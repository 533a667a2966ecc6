#pragma once

namespace Morv
{

// sines[u] = sinf (angles[u]) for u from 0 to count - 1, to the bit: the C
// library's single-precision sine, as the modulated lines take it (four
// angles at a time for long batches while the eight-lane paths are in use).
void Sines (const float* angles, float* sines, int count);

// Whether the four-lane sine agreed with the C library when the engine was
// loaded; only then is it used.
bool FourLaneSinesAgree();

} // namespace Morv
