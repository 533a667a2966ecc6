#include "engine/Sine.h"

#include "engine/FourLaneSine.h"

#include <cstring>

namespace Morv
{

namespace
{
    MORV_WIDE void FourAtATime (const float* angles, float* sines, int count)
    {
        SineDetail::FourAtATime (angles, sines, count);
    }

    MORV_WIDE void SinesWide (const float* angles, float* sines, int count)
    {
        SinesIn<Simd::Wide> (angles, sines, count);
    }

    bool SameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    // Angles on both sides of every branch point and in every quadrant, in
    // both signs, and a sweep across the engine's range. Asks the processor
    // itself: this runs during static initialisation, perhaps before the
    // eight-lane paths are switched on.
    bool CheckFourLaneForm()
    {
        if (!Simd::Detail::ProcessorHasWide())
            return false;

        constexpr int sweep = 1024;
        constexpr float edges[] = { 0.0f, 0x1p-149f, 0x1p-12f, 0x1.8p-1f, 0.7853982f, 1.5707964f, 2.3561945f, 3.1415927f, 3.9269907f, 4.712389f, 5.497787f, 6.2831855f, 120.0f, 1.0e6f };
        constexpr int edgeCount = (int) (sizeof (edges) / sizeof (edges[0]));
        constexpr int count = sweep + 4 * edgeCount;
        float angles[count];
        int a = 0;
        for (int i = 0; i < sweep; ++i)
            angles[a++] = (float) ((double) i * 6.9 / sweep);
        for (float edge : edges)
        {
            angles[a++] = edge;
            angles[a++] = -edge;
            angles[a++] = nextafterf (edge, 200.0f);
            angles[a++] = nextafterf (edge, -200.0f);
        }

        float fourAtATime[count];
        FourAtATime (angles, fourAtATime, count);
        for (int i = 0; i < count; ++i)
            if (!SameBits (fourAtATime[i], sinf (angles[i])))
                return false;
        return true;
    }
} // namespace

const bool SineDetail::fourLaneFormAgrees = CheckFourLaneForm();

bool FourLaneSinesAgree()
{
    return SineDetail::fourLaneFormAgrees;
}

void Sines (const float* angles, float* sines, int count)
{
    if (Simd::WideInUse())
        SinesWide (angles, sines, count);
    else
        SinesIn<Simd::Baseline> (angles, sines, count);
}

} // namespace Morv
