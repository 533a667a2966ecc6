// Clearing mostly zeroes spans of about a host block, many of them in a row:
// here they are zeroed by plain stores. This file is compiled with
// -fno-tree-loop-distribute-patterns, which keeps the compiler from turning
// the loop back into a call to memset (whose set-up costs more than the
// stores for such spans).
#include "engine/WrittenSpan.h"

#include <cstring>

namespace Morv
{

void ZeroSamples (float* samples, int n)
{
    if (n > 4096)
    {
        std::memset (samples, 0, (size_t) n * sizeof (float));
        return;
    }

    typedef float Float4 __attribute__ ((vector_size (16)));
    const Float4 zero{};
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        std::memcpy (samples + i, &zero, sizeof zero);
        std::memcpy (samples + i + 4, &zero, sizeof zero);
        std::memcpy (samples + i + 8, &zero, sizeof zero);
        std::memcpy (samples + i + 12, &zero, sizeof zero);
    }
    for (; i + 4 <= n; i += 4)
        std::memcpy (samples + i, &zero, sizeof zero);
    for (; i < n; ++i)
        samples[i] = 0.0f;
}

} // namespace Morv
