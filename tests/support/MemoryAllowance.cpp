/*
 * Reads the process's current size in pages from /proc and sets the address-space soft limit to
 * that size plus 4 GiB. The destructor restores the previous limit only if setting the new one
 * succeeded.
 */
#include "tests/support/MemoryAllowance.h"

#include <cstdio>
#include <unistd.h>

namespace TestSupport
{
MemoryAllowance::MemoryAllowance()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    long pages = 0;

    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose (statm);
    }

    if (pages > 0 && ::getrlimit (RLIMIT_AS, &previous) == 0)
    {
        constexpr rlim_t allowance = rlim_t (4) << 30;
        // The hard limit is kept as it was, so the destructor may raise the soft limit back.
        const rlimit limited{ (rlim_t) pages * (rlim_t)::sysconf (_SC_PAGESIZE) + allowance, previous.rlim_max };
        limitedNow = ::setrlimit (RLIMIT_AS, &limited) == 0;
    }
#endif
}

MemoryAllowance::~MemoryAllowance()
{
    if (limitedNow)
        ::setrlimit (RLIMIT_AS, &previous);
}
} // namespace TestSupport
