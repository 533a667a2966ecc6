/*
 * Probes once at static initialisation for AVX2 with FMA; UseWide can switch the eight-lane paths
 * off, and back on only where they exist.
 */
#include "engine/Simd.h"

#include <atomic>

namespace Morv::Simd
{

bool Detail::ProcessorHasWide()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

namespace
{
    const bool wideAvailable = Detail::ProcessorHasWide();
} // namespace

std::atomic<bool> Detail::wideInUse{ wideAvailable };

bool WideAvailable()
{
    return wideAvailable;
}

void UseWide (bool wide)
{
    Detail::wideInUse.store (wide && wideAvailable, std::memory_order_relaxed);
}

} // namespace Morv::Simd
