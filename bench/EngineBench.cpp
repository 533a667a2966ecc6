// Engine throughput: ns per stereo frame and block times at 48 kHz, for the ways
// the processor drives the engines. Run a Release build, e.g.
//   engine_bench --benchmark_repetitions=5
// and add --baseline to measure the x86-64 baseline paths on an AVX2 machine.
//
// Each case is measured twice:
// - Throughput/...: blocks timed as they come, the machine's noise included;
// - BlockCost/...: the same blocks replayed from the same start several times,
//   each block's fastest time kept. That is the engines' own cost of each
//   block; a slow block in it is the engines' doing, not the machine's.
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

struct Case
{
    const char* name;
    Routing routing;
    double shimmer;
    Automation automation;
    std::vector<int> blockLengths;
};

const std::vector<Case> cases = {
    { "MonoSumShimmerOff", Routing::monoSum, 0.0, Automation::none, { 64, 512, 4096 } },
    { "StereoTwoEnginesShimmerUpDown", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::none, { 64, 512, 4096 } },
    { "MonoSumAll17ParametersEveryBlock", Routing::monoSum, 0.0, Automation::allParameters, { 64 } },
    { "MonoSum16ParametersEveryBlock", Routing::monoSum, 0.0, Automation::allButStereo, { 64 } },
    { "StereoShimmerAll17ParametersEveryBlock", Routing::twoEngines, EngineRig::shimmerUpAndDown, Automation::allParameters, { 64 } },
};

// Replays: enough to find each block once on a quiet core; blocks: at least
// three seconds of audio, so that grain restarts and line ends come round.
constexpr int replays = 7;
int ReplayedBlockCount (int blockLength)
{
    return std::max (400, 3 * sampleRate / blockLength);
}

// Times one block: the automation the case asks for, then the engines.
double TimeBlock (Rig& rig, Automation automation, int64_t block, int blockLength)
{
    rig.Fill();
    const auto start = std::chrono::steady_clock::now();
    rig.Automate (automation, block);
    rig.Process (blockLength);
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

double Percentile (std::vector<double> values, double fraction)
{
    std::sort (values.begin(), values.end());
    const auto at = std::min (values.size() - 1, (size_t) ((double) values.size() * fraction));
    return values[at];
}

void ReportBlocks (benchmark::State& state, const std::vector<double>& blockNanoseconds, int blockLength)
{
    double total = 0.0;
    for (double ns : blockNanoseconds)
        total += ns;
    const double frames = (double) blockNanoseconds.size() * blockLength;
    const double median = Percentile (blockNanoseconds, 0.5);
    const double p99 = Percentile (blockNanoseconds, 0.99);

    state.SetItemsProcessed ((int64_t) frames);
    state.counters["ns_per_frame"] = total / frames;
    state.counters["median_block_us"] = median * 1e-3;
    state.counters["p99_block_us"] = p99 * 1e-3;
    state.counters["p99_over_median"] = p99 / median;
    state.counters["max_block_us"] = *std::max_element (blockNanoseconds.begin(), blockNanoseconds.end()) * 1e-3;
    // Processing time as a share of the audio's duration.
    state.counters["realtime_percent"] = 100.0 * (total / frames) / (1e9 / sampleRate);
}

void Throughput (benchmark::State& state, const Case& c)
{
    const int blockLength = (int) state.range (0);
    std::srand (1);
    Rig rig (c.routing, c.shimmer, blockLength);

    std::vector<double> blockNanoseconds;
    blockNanoseconds.reserve ((size_t) state.max_iterations);
    int64_t block = 0;
    for (auto _ : state)
    {
        const double ns = TimeBlock (rig, c.automation, block++, blockLength);
        state.SetIterationTime (ns * 1e-9);
        blockNanoseconds.push_back (ns);
    }
    ReportBlocks (state, blockNanoseconds, blockLength);
}

void BlockCost (benchmark::State& state, const Case& c)
{
    const int blockLength = (int) state.range (0);
    const int blocks = ReplayedBlockCount (blockLength);
    std::vector<double> fastest ((size_t) blocks, 1e300);

    for (auto _ : state)
    {
        for (int replay = 0; replay < replays; ++replay)
        {
            std::srand (1);
            Rig rig (c.routing, c.shimmer, blockLength);
            for (int block = 0; block < blocks; ++block)
                fastest[(size_t) block] = std::min (fastest[(size_t) block], TimeBlock (rig, c.automation, block, blockLength));
        }
        double total = 0.0;
        for (double ns : fastest)
            total += ns;
        state.SetIterationTime (total * 1e-9);
    }
    ReportBlocks (state, fastest, blockLength);
}

// Manual times in microseconds; min and max over the repetitions beside Google
// Benchmark's mean, median and spread.
benchmark::internal::Benchmark* Configure (benchmark::internal::Benchmark* b, int blockLength)
{
    return b->Arg (blockLength)
        ->UseManualTime()
        ->Unit (benchmark::kMicrosecond)
        ->ComputeStatistics ("min", [] (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); })
        ->ComputeStatistics ("max", [] (const std::vector<double>& v) { return *std::max_element (v.begin(), v.end()); });
}

void RegisterCases()
{
    for (const auto& c : cases)
    {
        for (int blockLength : c.blockLengths)
        {
            const std::string suffix = c.name;
            Configure (benchmark::RegisterBenchmark (("Throughput/" + suffix).c_str(), [&c] (benchmark::State& state) { Throughput (state, c); }), blockLength);
            Configure (benchmark::RegisterBenchmark (("BlockCost/" + suffix).c_str(), [&c] (benchmark::State& state) { BlockCost (state, c); }), blockLength)
                ->Iterations (1);
        }
    }
}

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

    RegisterCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
