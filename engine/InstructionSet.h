#pragma once

#include <atomic>

namespace Morv::Simd
{

namespace Detail
{
    // Set from the processor's features during static initialisation; until
    // then the baseline runs, which gives the same results.
    extern std::atomic<bool> wideInUse;
    // Asks the processor (for static initialisers, which may run first).
    bool ProcessorHasWide();
} // namespace Detail

// Whether the processor runs AVX2 and FMA, for the engine's eight-lane paths.
bool WideAvailable();
// True while the eight-lane paths are in use; by default they are wherever the
// processor has them. Both paths give the same bits.
// Read at every block of every building block, so inline.
inline bool WideInUse()
{
    return Detail::wideInUse.load (std::memory_order_relaxed);
}
// For tests and measurements: run the baseline paths (false) or, where the
// processor has them, the eight-lane ones (true).
void UseWide (bool);

} // namespace Morv::Simd
