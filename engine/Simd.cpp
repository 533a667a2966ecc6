#include "engine/Simd.h"

#include <atomic>

namespace Morv::Simd
{

namespace
{
    bool ProcessorHasWide()
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2");
    }

    const bool wideAvailable = ProcessorHasWide();
    // Before static initialisation reaches this line the baseline runs, which
    // gives the same results.
    std::atomic<bool> wideInUse{ wideAvailable };
} // namespace

bool WideAvailable()
{
    return wideAvailable;
}

bool WideInUse()
{
    return wideInUse.load (std::memory_order_relaxed);
}

void UseWide (bool wide)
{
    wideInUse.store (wide && wideAvailable, std::memory_order_relaxed);
}

} // namespace Morv::Simd
