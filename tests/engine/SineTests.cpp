#include "engine/InstructionSet.h"
#include "engine/Sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

float FromBits (uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}

uint32_t Bits (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// Runs Sines over `angles` in batches of `batch` and returns the first angle
// whose sine differs from sinf in any bit (NaN for none).
float FirstDifference (const std::vector<float>& angles, int batch)
{
    std::vector<float> sines (angles.size());
    for (size_t start = 0; start < angles.size(); start += (size_t) batch)
    {
        const int count = (int) std::min ((size_t) batch, angles.size() - start);
        Morv::Sines (angles.data() + start, sines.data() + start, count);
    }
    for (size_t i = 0; i < angles.size(); ++i)
    {
        const float expected = sinf (angles[i]);
        if (Bits (sines[i]) != Bits (expected) && !(std::isnan (sines[i]) && std::isnan (expected)))
            return angles[i];
    }
    return std::numeric_limits<float>::quiet_NaN();
}

} // namespace

// The modulated lines take sines of angles from 0 to 2 pi; the four-lane form
// must give the library's result for every one of them.
TEST (Sines, EveryAngleFromZeroToSevenGivesTheLibrarysSine)
{
    ASSERT_TRUE (Morv::Simd::WideInUse() || !Morv::Simd::WideAvailable());
    constexpr uint32_t end = 0x40e00000; // 7.0f
    constexpr uint32_t slice = 1u << 22;
    std::vector<float> angles;
    for (uint32_t first = 0; first < end; first += slice)
    {
        angles.clear();
        for (uint32_t bits = first; bits < first + slice && bits < end; ++bits)
            angles.push_back (FromBits (bits));
        const float difference = FirstDifference (angles, 32);
        ASSERT_TRUE (std::isnan (difference)) << "sine of " << difference;
    }
}

// Negative angles, large ones (the library's own), infinities and NaNs, in
// batches of every length around the four-lane threshold.
TEST (Sines, EveryKindOfAngleAndBatchLengthGivesTheLibrarysSine)
{
    std::vector<float> angles;
    for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521)
        angles.push_back (FromBits ((uint32_t) bits));
    for (float edge : { 0.0f, -0.0f, 0x1p-12f, 0.7853982f, 119.99999f, 120.0f, 3.0e38f })
        for (float angle : { edge, -edge, std::nextafter (edge, 1.0e9f), std::nextafter (edge, -1.0e9f) })
            angles.push_back (angle);
    angles.push_back (std::numeric_limits<float>::infinity());
    angles.push_back (-std::numeric_limits<float>::infinity());
    angles.push_back (std::numeric_limits<float>::quiet_NaN());

    for (int batch : { 1, 3, 4, 5, 31, 32, 33, 35, 64, 1000 })
    {
        const float difference = FirstDifference (angles, batch);
        EXPECT_TRUE (std::isnan (difference)) << "batch " << batch << ": sine of " << difference;
    }
}

// Where the processor has the eight-lane paths, the four-lane sine must have
// passed its check against the library when the engine was loaded: otherwise
// the lines quietly fall back to one sine at a time.
TEST (Sines, FourLaneFormIsInUseWhereTheProcessorAllowsIt)
{
    EXPECT_EQ (Morv::FourLaneSinesAgree(), Morv::Simd::WideAvailable());
}
