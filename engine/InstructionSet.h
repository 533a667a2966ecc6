#pragma once

namespace Morv::Simd
{

// Whether the processor runs AVX2, for the engine's eight-lane group paths.
bool WideAvailable();
// True while the eight-lane paths are in use; by default they are wherever the
// processor has them. Both paths give the same bits.
bool WideInUse();
// For tests and measurements: run the baseline paths (false) or, where the
// processor has them, the eight-lane ones (true).
void UseWide (bool);

} // namespace Morv::Simd
