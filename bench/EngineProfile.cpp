// A fixed amount of work for profilers (valgrind --tool=callgrind counts
// instructions, which stay stable on a busy machine):
//   engine_profile CASE [block length] [seconds]
// CASE is one of the benchmark's cases: mono, stereo-shimmer, mono-automate17,
// mono-automate16, stereo-shimmer-automate17. Prints a checksum of the output,
// so two builds can also be compared for identical results.
#include "EngineRig.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xmmintrin.h>

namespace
{

using EngineRig::Automation;
using EngineRig::Routing;

struct ProfileCase
{
    const char* name;
    Routing routing;
    double shimmer;
    Automation automation;
};

constexpr ProfileCase profileCases[] = {
    { "mono", Routing::monoSum, 0.0, Automation::none },
    { "stereo-shimmer", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::none },
    { "mono-automate17", Routing::monoSum, 0.0, Automation::allParameters },
    { "mono-automate16", Routing::monoSum, 0.0, Automation::allButStereo },
    { "stereo-shimmer-automate17", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::allParameters },
};

uint64_t AddToChecksum (uint64_t hash, const std::vector<float>& samples)
{
    for (float x : samples)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        for (int byte = 0; byte < 4; ++byte, bits >>= 8)
            hash = (hash ^ (bits & 0xffu)) * 0x100000001b3ull;
    }
    return hash;
}

} // namespace

int main (int argc, char** argv)
{
    // The processor runs the engines with denormals flushed to zero.
    _mm_setcsr (_mm_getcsr() | 0x8040);

    const std::string name = argc > 1 ? argv[1] : "mono";
    const int blockLength = argc > 2 ? std::atoi (argv[2]) : 512;
    const double seconds = argc > 3 ? std::atof (argv[3]) : 1.0;

    const ProfileCase* chosen = nullptr;
    for (const auto& c : profileCases)
        if (name == c.name)
            chosen = &c;
    if (chosen == nullptr || blockLength < 1 || seconds <= 0.0)
    {
        std::fprintf (stderr, "usage: engine_profile mono|stereo-shimmer|mono-automate17|mono-automate16|stereo-shimmer-automate17 [block] [seconds]\n");
        return 1;
    }

    std::srand (1);
    EngineRig::Rig rig (chosen->routing, chosen->shimmer, blockLength);
    const int64_t blocks = (int64_t) (seconds * EngineRig::sampleRate / blockLength);
    uint64_t checksum = 0xcbf29ce484222325ull;
    for (int64_t block = 0; block < blocks; ++block)
    {
        rig.Fill();
        rig.Automate (chosen->automation, block);
        rig.Process (blockLength);
        checksum = AddToChecksum (AddToChecksum (checksum, rig.left), rig.right);
    }
    std::printf ("%s block %d, %" PRId64 " blocks: checksum %016" PRIx64 "\n", chosen->name, blockLength, blocks, checksum);
    return 0;
}
