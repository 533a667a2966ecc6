// Engine throughput: ns per stereo frame and block times at 48 kHz, for the ways
// the processor drives the engines. Run a Release build, e.g.
//   engine_bench --benchmark_repetitions=5
// and add --baseline to measure the x86-64 baseline paths on an AVX2 and FMA
// machine.
// Each case is measured as Throughput/... and as BlockCost/... (BlockTimes.h).
#include "BlockTimes.h"
#include "EngineRig.h"
#include "engine/InstructionSet.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <xmmintrin.h>

namespace
{

using EngineRig::Automation;
using EngineRig::Case;
using EngineRig::Rig;
using EngineRig::Routing;

const std::vector<Case> cases = {
    { "MonoSumShimmerOff", Routing::monoSum, 0.0, Automation::none, { 64, 512, 4096 } },
    { "StereoTwoEnginesShimmerUpDown", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::none, { 64, 512, 4096 } },
    { "MonoSumAll17ParametersEveryBlock", Routing::monoSum, 0.0, Automation::allParameters, { 64 } },
    { "MonoSum16ParametersEveryBlock", Routing::monoSum, 0.0, Automation::allButStereo, { 64 } },
    { "StereoShimmerAll17ParametersEveryBlock", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::allParameters, { 64 } },
};

void RegisterCases()
{
    BlockTimes::RegisterCases (
        cases,
        [] (const Case& c, int blockLength) { return std::make_unique<Rig> (c.routing, c.shimmer, blockLength); },
        [] (Rig& rig, const Case& c, int64_t block, int blockLength) {
            // The automation the case asks for, then the engines.
            rig.Fill();
            return BlockTimes::Time ([&] {
                rig.Automate (c.automation, block);
                rig.Process (blockLength);
            });
        });
}

} // namespace

int main (int argc, char** argv)
{
    // The processor runs the engines with denormals flushed to zero.
    _mm_setcsr (_mm_getcsr() | 0x8040);

    // --baseline: measure the x86-64 baseline paths even where AVX2 and FMA are
    // there.
    for (int i = 1; i < argc; ++i)
    {
        if (std::string (argv[i]) == "--baseline")
        {
            Morv::Simd::UseWide (false);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    std::printf ("engine paths: %s\n", Morv::Simd::WideInUse() ? "AVX2 and FMA" : "x86-64 baseline (SSE2)");

    RegisterCases();
    return BlockTimes::RunRegistered (argc, argv);
}
