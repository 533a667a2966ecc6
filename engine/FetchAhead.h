#pragma once

#include <cstdint>

namespace Morv
{

// Asks the processor to bring in the cache lines of ring positions `first`
// onward, enough for n samples (at most 128: past that the processor's own
// prefetching has caught up with the stream), ahead of the writes that will
// fill them. A hint only: nothing is read or written, so near the end of the
// ring a line past it costs one wasted fetch and nothing else.
inline void FetchForWriting (const float* ring, int first, int n)
{
    constexpr int most = 128;
    constexpr uintptr_t cacheLine = 64;
    const uintptr_t start = reinterpret_cast<uintptr_t> (ring + first);
    const uintptr_t end = start + (uintptr_t) (n < most ? n : most) * sizeof (float);
    for (uintptr_t line = start & ~(cacheLine - 1); line < end; line += cacheLine)
        __builtin_prefetch (reinterpret_cast<const void*> (line), 1, 2);
}

} // namespace Morv
