#pragma once

// Block times for the benchmark programs: timing one block, and the figures
// reported for a run of blocks. Two ways to measure a case:
// - Throughput: blocks timed as they come, the machine's noise included;
// - BlockCost: the same blocks replayed from the same start several times,
//   each block's fastest time kept: the code's own cost of each block, so a
//   slow block in it is the code's doing, not the machine's.
#include "EngineRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace BlockTimes
{

using EngineRig::sampleRate;

// Replays: enough to find each block once on a quiet core.
constexpr int replays = 7;

// At least three seconds of audio, so that grain restarts and line ends come round.
inline int ReplayedBlockCount (int blockLength)
{
    return std::max (400, 3 * sampleRate / blockLength);
}

// The nanoseconds `work` takes.
template <typename Work>
double Time (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

inline double Percentile (std::vector<double> values, double fraction)
{
    std::sort (values.begin(), values.end());
    const auto at = std::min (values.size() - 1, (size_t) ((double) values.size() * fraction));
    return values[at];
}

inline void Report (benchmark::State& state, const std::vector<double>& blockNanoseconds, int blockLength)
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

// Manual times in microseconds; min and max over the repetitions beside Google
// Benchmark's mean, median and spread.
inline benchmark::internal::Benchmark* Configure (benchmark::internal::Benchmark* b, int blockLength)
{
    return b->Arg (blockLength)
        ->UseManualTime()
        ->Unit (benchmark::kMicrosecond)
        ->ComputeStatistics ("min", [] (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); })
        ->ComputeStatistics ("max", [] (const std::vector<double>& v) { return *std::max_element (v.begin(), v.end()); });
}

// Registers Throughput/<name> and BlockCost/<name> for every case (with its
// `name` and `blockLengths`) at every block length. makeRig (case, blockLength)
// sets a rig up, after std::srand (1) so that the shifters draw the same grains
// each time; timeBlock (rig, case, block, blockLength) processes block number
// `block` of the rig and returns the nanoseconds it took.
template <typename Case, typename MakeRig, typename TimeBlock>
void RegisterCases (const std::vector<Case>& cases, MakeRig makeRig, TimeBlock timeBlock)
{
    const auto freshRig = [makeRig] (const Case& c, int blockLength) {
        std::srand (1);
        return makeRig (c, blockLength);
    };

    for (const auto& c : cases)
    {
        for (int blockLength : c.blockLengths)
        {
            const std::string name = c.name;
            const auto throughput = [&c, freshRig, timeBlock] (benchmark::State& state) {
                const int length = (int) state.range (0);
                auto rig = freshRig (c, length);
                std::vector<double> blockNanoseconds;
                blockNanoseconds.reserve ((size_t) state.max_iterations);
                int64_t block = 0;
                for (auto _ : state)
                {
                    const double ns = timeBlock (*rig, c, block++, length);
                    state.SetIterationTime (ns * 1e-9);
                    blockNanoseconds.push_back (ns);
                }
                Report (state, blockNanoseconds, length);
            };
            const auto blockCost = [&c, freshRig, timeBlock] (benchmark::State& state) {
                const int length = (int) state.range (0);
                const int blocks = ReplayedBlockCount (length);
                std::vector<double> fastest ((size_t) blocks, 1e300);
                for (auto _ : state)
                {
                    for (int replay = 0; replay < replays; ++replay)
                    {
                        auto rig = freshRig (c, length);
                        for (int block = 0; block < blocks; ++block)
                            fastest[(size_t) block] = std::min (fastest[(size_t) block], timeBlock (*rig, c, block, length));
                    }
                    double total = 0.0;
                    for (double ns : fastest)
                        total += ns;
                    state.SetIterationTime (total * 1e-9);
                }
                Report (state, fastest, length);
            };
            Configure (benchmark::RegisterBenchmark (("Throughput/" + name).c_str(), throughput), blockLength);
            Configure (benchmark::RegisterBenchmark (("BlockCost/" + name).c_str(), blockCost), blockLength)->Iterations (1);
        }
    }
}

// Runs what is registered, with Google Benchmark's own command line.
inline int RunRegistered (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BlockTimes
