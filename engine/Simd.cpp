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
