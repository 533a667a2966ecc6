// Compiled with -fno-tree-loop-distribute-patterns, which keeps the compiler
// from turning these loops back into calls to memset and memcpy.
#include "engine/SampleSpans.h"

#include "engine/Simd.h"

#include <cstring>

namespace Morv
{

namespace
{
    // Stores zero vectors four at a time, then one vector at a time, then scalar zeros for the
    // rest; with 4 lanes and n = 21, the first loop covers samples 0 to 15, the second 16 to 19
    // and the last loop sample 20.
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

    // Moves two vectors per step, loading both before storing either, then single vectors, then
    // single samples for the tail; n of zero or less writes nothing.
    template <typename Isa>
    MORV_ALWAYS_INLINE void Copy (const float* from, float* to, int n)
    {
        int i = 0;
        for (; i + 2 * Isa::lanes <= n; i += 2 * Isa::lanes)
        {
            const typename Isa::Float a = Isa::Load (from + i);
            const typename Isa::Float b = Isa::Load (from + i + Isa::lanes);
            Isa::Store (to + i, a);
            Isa::Store (to + i + Isa::lanes, b);
        }
        for (; i + Isa::lanes <= n; i += Isa::lanes)
            Isa::Store (to + i, Isa::Load (from + i));
        for (; i < n; ++i)
            to[i] = from[i];
    }

    void CopyBaseline (const float* from, float* to, int n)
    {
        Copy<Simd::Baseline> (from, to, n);
    }

    // Reached only when Simd::WideInUse() reports true, so the Simd::Wide loads and stores run
    // only then.
    MORV_WIDE void CopyWide (const float* from, float* to, int n)
    {
        Copy<Simd::Wide> (from, to, n);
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
    // Spans longer than 4096 samples go to memset; shorter ones use the vector loop chosen at run
    // time.
    if (n > 4096)
        std::memset (samples, 0, (size_t) n * sizeof (float));
    else if (Simd::WideInUse())
        ZeroWide (samples, n);
    else
        ZeroBaseline (samples, n);
}

void CopySamples (const float* from, float* to, int n)
{
    // The library takes over at a much lower length here than for zeroing: above 256 samples,
    // memcpy copies the span.
    if (n > 256)
        std::memcpy (to, from, (size_t) n * sizeof (float));
    else if (Simd::WideInUse())
        CopyWide (from, to, n);
    else
        CopyBaseline (from, to, n);
}

} // namespace Morv
