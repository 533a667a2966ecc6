// Clearing mostly zeroes spans of about a host block, many of them in a row:
// here they are zeroed by plain vector stores. This file is compiled with
// -fno-tree-loop-distribute-patterns, which keeps the compiler from turning
// the loops back into calls to memset (whose set-up costs more than the
// stores for such spans).
#include "engine/Simd.h"
#include "engine/WrittenSpan.h"

#include <cstring>

namespace Morv
{

namespace
{
    template <typename Isa>
    MORV_ALWAYS_INLINE void Zero (float* samples, int n)
    {
        const typename Isa::Float zero{};
        int i = 0;
        for (; i + 4 * Isa::lanes <= n; i += 4 * Isa::lanes)
        {
            Isa::Store (samples + i, zero);
            Isa::Store (samples + i + Isa::lanes, zero);
            Isa::Store (samples + i + 2 * Isa::lanes, zero);
            Isa::Store (samples + i + 3 * Isa::lanes, zero);
        }
        for (; i + Isa::lanes <= n; i += Isa::lanes)
            Isa::Store (samples + i, zero);
        for (; i < n; ++i)
            samples[i] = 0.0f;
    }

    void ZeroBaseline (float* samples, int n)
    {
        Zero<Simd::Baseline> (samples, n);
    }

    MORV_WIDE void ZeroWide (float* samples, int n)
    {
        Zero<Simd::Wide> (samples, n);
    }
} // namespace

void ZeroSamples (float* samples, int n)
{
    if (n > 4096)
        std::memset (samples, 0, (size_t) n * sizeof (float));
    else if (Simd::WideInUse())
        ZeroWide (samples, n);
    else
        ZeroBaseline (samples, n);
}

} // namespace Morv
