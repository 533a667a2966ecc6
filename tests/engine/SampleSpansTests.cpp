// The span helpers move exactly n samples, whatever mix of vector and single
// stores that length takes, and write nothing on either side of the span.
#include "EngineTestSupport.h"
#include "engine/SampleSpans.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr float guard = -7.5f;
// Room on each side of the span, and an odd start so that no store is aligned.
constexpr int margin = 19;

std::vector<int> Lengths()
{
    std::vector<int> lengths;
    for (int n = 0; n <= 300; ++n)
        lengths.push_back (n);
    for (int n : { 1024, 4095, 4096, 4097, 5000 })
        lengths.push_back (n);
    return lengths;
}

std::vector<float> Ramp (int n)
{
    std::vector<float> samples ((size_t) n);
    for (int i = 0; i < n; ++i)
        samples[(size_t) i] = (float) (i + 1);
    return samples;
}

} // namespace

TEST (SampleSpans, CopyMovesExactlyTheSpan)
{
    EngineTest::ForEachInstructionSet ([] {
        for (int n : Lengths())
        {
            const auto from = Ramp (n);
            std::vector<float> to ((size_t) (n + 2 * margin), guard);
            Morv::CopySamples (from.data(), to.data() + margin, n);
            for (int i = 0; i < n + 2 * margin; ++i)
            {
                const bool inside = i >= margin && i < margin + n;
                ASSERT_EQ (to[(size_t) i], inside ? (float) (i - margin + 1) : guard) << "length " << n << ", position " << i - margin;
            }
        }
    });
}

TEST (SampleSpans, ZeroClearsExactlyTheSpan)
{
    EngineTest::ForEachInstructionSet ([] {
        for (int n : Lengths())
        {
            std::vector<float> samples ((size_t) (n + 2 * margin), guard);
            Morv::ZeroSamples (samples.data() + margin, n);
            for (int i = 0; i < n + 2 * margin; ++i)
            {
                const bool inside = i >= margin && i < margin + n;
                ASSERT_EQ (samples[(size_t) i], inside ? 0.0f : guard) << "length " << n << ", position " << i - margin;
            }
        }
    });
}
