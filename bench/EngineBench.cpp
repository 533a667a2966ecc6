// Engine throughput: ns per stereo frame and the 99th-percentile block time, for
// the ways the processor drives the engines. Run a Release build, e.g.
//   engine_bench --benchmark_repetitions=5
// and add --baseline to measure the x86-64 baseline paths on an AVX2 machine.
#include "EngineRig.h"
#include "engine/InstructionSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <xmmintrin.h>

namespace
{

using EngineRig::Automation;
using EngineRig::Rig;
using EngineRig::Routing;
using EngineRig::sampleRate;
using EngineRig::shimmerUpAndDown;

void RunEngine (benchmark::State& state, Routing routing, double shimmer, Automation automation)
{
    const int blockLength = (int) state.range (0);
    std::srand (1);
    Rig rig (routing, shimmer, blockLength);

    std::vector<double> blockNanoseconds;
    blockNanoseconds.reserve ((size_t) state.max_iterations);
    int64_t block = 0;

    for (auto _ : state)
    {
        rig.Fill();
        const auto start = std::chrono::steady_clock::now();
        rig.Automate (automation, block++);
        rig.Process (blockLength);
        benchmark::ClobberMemory();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime (elapsed.count());
        blockNanoseconds.push_back (elapsed.count() * 1e9);
    }

    const double frames = (double) state.iterations() * blockLength;
    double total = 0.0;
    for (double ns : blockNanoseconds)
        total += ns;
    std::sort (blockNanoseconds.begin(), blockNanoseconds.end());
    const size_t p99 = std::min (blockNanoseconds.size() - 1, (size_t) ((double) blockNanoseconds.size() * 0.99));

    state.SetItemsProcessed ((int64_t) frames);
    state.counters["ns_per_frame"] = total / frames;
    state.counters["p99_block_us"] = blockNanoseconds[p99] * 1e-3;
    state.counters["max_block_us"] = blockNanoseconds.back() * 1e-3;
    // Processing time as a share of the audio's duration.
    state.counters["realtime_percent"] = 100.0 * (total / frames) / (1e9 / sampleRate);
}

void Statistics (benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Unit (benchmark::kMicrosecond)
        ->ComputeStatistics ("min", [] (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); })
        ->ComputeStatistics ("max", [] (const std::vector<double>& v) { return *std::max_element (v.begin(), v.end()); });
}

void BM_MonoSumShimmerOff (benchmark::State& state)
{
    RunEngine (state, Routing::monoSum, 0.0, Automation::none);
}

void BM_StereoTwoEnginesShimmerUpDown (benchmark::State& state)
{
    RunEngine (state, Routing::twoEngines, shimmerUpAndDown, Automation::none);
}

void BM_MonoSumAll17ParametersEveryBlock (benchmark::State& state)
{
    RunEngine (state, Routing::monoSum, 0.0, Automation::allParameters);
}

void BM_MonoSum16ParametersEveryBlock (benchmark::State& state)
{
    RunEngine (state, Routing::monoSum, 0.0, Automation::allButStereo);
}

void BM_StereoShimmerAll17ParametersEveryBlock (benchmark::State& state)
{
    RunEngine (state, Routing::twoEngines, shimmerUpAndDown, Automation::allParameters);
}

BENCHMARK (BM_MonoSumShimmerOff)->Apply (Statistics)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (BM_StereoTwoEnginesShimmerUpDown)->Apply (Statistics)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (BM_MonoSumAll17ParametersEveryBlock)->Apply (Statistics)->Arg (64);
BENCHMARK (BM_MonoSum16ParametersEveryBlock)->Apply (Statistics)->Arg (64);
BENCHMARK (BM_StereoShimmerAll17ParametersEveryBlock)->Apply (Statistics)->Arg (64);

} // namespace

int main (int argc, char** argv)
{
    // The processor runs the engines with denormals flushed to zero.
    _mm_setcsr (_mm_getcsr() | 0x8040);

    // --baseline: measure the x86-64 baseline paths even where AVX2 is there.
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
    std::printf ("engine paths: %s\n", Morv::Simd::WideInUse() ? "AVX2" : "x86-64 baseline (SSE2)");

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
