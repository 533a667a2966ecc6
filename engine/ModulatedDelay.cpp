#include "engine/ModulatedDelay.h"

#include "engine/FetchAhead.h"
#include "engine/FourLaneSine.h"
#include "engine/Simd.h"

#include <math.h>

namespace Morv
{

namespace
{
    constexpr double pi = 3.14159265358979323846;
    // The taps move where the running sample count is a multiple of this.
    constexpr int updateInterval = 8;
    static_assert (updateInterval == Simd::groupLength, "a group is one modulation interval");
    // Modulation updates worked out ahead of the audio at a time.
    constexpr int updatesPerPlan = 32;

    bool SameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof a) == 0;
    }
} // namespace

struct ModulatedDelay::Plan
{
    Taps taps[updatesPerPlan];
    // Over the updates u: the least delay, and the least of 8 u - delay - 1,
    // the furthest any tap reaches back from the first write.
    int shortestDelay = 0;
    int furthestReach = 0;
};

// The modulation follows the settings alone, never the audio: the taps of the
// coming updates are worked out first, in the same order, and the audio then
// runs without waiting on each sine.
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessIn (const float* in, int n)
{
    // The first update comes where the running count reaches a multiple of 8.
    const int countInInterval = (int) (((sampleCounter % updateInterval) + updateInterval) % updateInterval);
    const int untilUpdate = (updateInterval - countInInterval) % updateInterval;

    int i = untilUpdate < n ? untilUpdate : n;
    if (i > 0)
        ProcessSpan<Isa> (in, output, i, weight0, weight1);

    Plan plan;
    while (i < n)
    {
        const int groupsLeft = (n - i + updateInterval - 1) / updateInterval;
        const int updates = groupsLeft < updatesPerPlan ? groupsLeft : updatesPerPlan;
        const int samples = updates * updateInterval < n - i ? updates * updateInterval : n - i;

        if (RunUpdates<Isa> (plan, updates))
        {
            MoveTaps (plan.taps[0].delaySamples);
            ProcessSpan<Isa> (in + i, output + i, samples, plan.taps[0].weight0, plan.taps[0].weight1);
            i += samples;
            continue;
        }

        // A modulated line: one group per update. Where no group of the plan
        // has a position past the end of the line (the writes short of the
        // end, no tap before the start) and no tap reads ahead of its write,
        // every group is plain; see ProcessSpan for why a group gives the same
        // result.
        const bool plainGroups = samples == updates * updateInterval && plan.shortestDelay >= 0 && writeIndex + samples <= lineLength
                                 && writeIndex + plan.furthestReach >= 0;
        if (plainGroups)
        {
            ProcessPlainGroups<Isa> (in + i, output + i, plan, updates);
            i += samples;
            continue;
        }

        for (int u = 0; u < updates; ++u)
        {
            const int length = updateInterval < n - i ? updateInterval : n - i;
            MoveTaps (plan.taps[u].delaySamples);
            ProcessSpan<Isa> (in + i, output + i, length, plan.taps[u].weight0, plan.taps[u].weight1);
            i += length;
        }
    }

    sampleCounter += n;
}

// Runs the next `updates` modulation updates into the plan. Returns true when
// they all give the same taps (the line is not modulated), which then stand in
// plan.taps[0] alone.
template <typename Isa>
MORV_ALWAYS_INLINE bool ModulatedDelay::RunUpdates (Plan& plan, int updates)
{
    // The depth limit holds from the first update on and then changes nothing.
    if (depth >= (double) delay)
        depth = (double) (delay - 1);

    const double step = (double) updateInterval * rate;
    float angles[updatesPerPlan];
    float sines[updatesPerPlan];

    // An update that leaves the phase as it was is repeated exactly by every
    // later one: their inputs are the same.
    const double phaseBefore = phase;
    phase = phase + step;
    if (phase > 1.0)
        phase -= 1.0;
    const float firstAngle = (float) ((phase + phase) * pi);
    const bool steady = SameBits (phase, phaseBefore);
    const int distinct = steady ? 1 : updates;

    if (steady)
    {
        sines[0] = steadySine.Of (firstAngle);
    }
    else
    {
        const auto nextAngle = [&] {
            phase = phase + step;
            if (phase > 1.0)
                phase -= 1.0;
            return (float) ((phase + phase) * pi);
        };
        SinesOfAngles<Isa> (firstAngle, nextAngle, angles, sines, distinct);
    }

    // The members take the last update's weights (kept in registers: reading
    // them back from the plan would wait on the stores just made).
    Taps last{};
    int shortest = 0x7fffffff, furthest = 0x7fffffff;
    for (int u = 0; u < distinct; ++u)
    {
        const double m = (double) sines[u] * depth + (double) delay;
        const int t = (int) m;
        const double f = m - (double) t;
        last = { t, 1.0 - f, f };
        plan.taps[u] = last;
        shortest = t < shortest ? t : shortest;
        furthest = updateInterval * u - t - 1 < furthest ? updateInterval * u - t - 1 : furthest;
    }
    plan.shortestDelay = shortest;
    plan.furthestReach = furthest;

    weight0 = last.weight0;
    weight1 = last.weight1;
    return steady;
}

// One group per update, none of them near the end of the line.
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessPlainGroups (const float* in, float* out, const Plan& plan, int updates)
{
    float* line = buffer + writeIndex;
    for (int u = 0; u < updates; ++u)
    {
        const Taps& taps = plan.taps[u];
        const float* tap0 = line - taps.delaySamples;
        const float* tap1 = tap0 - 1;
        for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
            Isa::Store (line + k, Isa::Load (in + k));
        for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
            Isa::Store (out + k, Isa::WeightedSumInDouble (Isa::Load (tap0 + k), Isa::Load (tap1 + k), taps.weight0, taps.weight1));
        line += Simd::groupLength;
        in += Simd::groupLength;
        out += Simd::groupLength;
    }

    // The positions the last update's taps have reached after its group.
    const int lastGroup = writeIndex + (updates - 1) * Simd::groupLength;
    readIndex0 = lastGroup - plan.taps[updates - 1].delaySamples + Simd::groupLength;
    readIndex1 = readIndex0 - 1;
    writeIndex = lastGroup + Simd::groupLength;
    if (writeIndex == lineLength)
        writeIndex = 0;
    if (readIndex0 == lineLength)
        readIndex0 = 0;
}

MORV_ALWAYS_INLINE void ModulatedDelay::MoveTaps (int delaySamples)
{
    readIndex0 = writeIndex - delaySamples;
    if (readIndex0 < 0)
        readIndex0 += lineLength;
    readIndex1 = writeIndex - delaySamples - 1;
    if (readIndex1 < 0)
        readIndex1 += lineLength;
}

// While the taps stand still any eight consecutive samples form a group. A
// group writes all its samples before it reads, where each sample writes then
// reads; the two agree unless a tap reads a position that a later sample of
// the group writes, so no tap may start inside the group's writes after their
// first position. Groups stop short of the end of the line, where the
// positions wrap; the samples there go one by one.
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessSpan (const float* in, float* out, int length, double w0, double w1)
{
    constexpr int g = Simd::groupLength;
    int k = 0;
    while (length - k >= g)
    {
        const int w = writeIndex, r0 = readIndex0, r1 = readIndex1;
        const bool tapsClear = (r0 <= w || r0 >= w + g) && (r1 <= w || r1 >= w + g);
        const int furthest = w > r0 ? (w > r1 ? w : r1) : (r0 > r1 ? r0 : r1);
        const int room = lineLength - furthest < length - k ? lineLength - furthest : length - k;
        if (!tapsClear || room < g)
        {
            ProcessSample (in[k], out[k], w0, w1);
            ++k;
            continue;
        }
        // Within the room the taps keep their distance to the write position,
        // so one check covers every group.
        ProcessGroups<Isa> (in + k, out + k, room / g, w0, w1);
        k += room / g * g;
    }

    for (; k < length; ++k)
        ProcessSample (in[k], out[k], w0, w1);
}

MORV_ALWAYS_INLINE void ModulatedDelay::ProcessSample (float x, float& y, double w0, double w1)
{
    buffer[writeIndex] = x;
    y = (float) ((double) buffer[readIndex0] * w0 + (double) buffer[readIndex1] * w1);

    if (++writeIndex == lineLength)
        writeIndex = 0;
    if (++readIndex0 == lineLength)
        readIndex0 = 0;
    if (++readIndex1 == lineLength)
        readIndex1 = 0;
}

template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedDelay::ProcessGroups (const float* in, float* out, int groups, double w0, double w1)
{
    const int samples = groups * Simd::groupLength;
    float* line = buffer + writeIndex;
    const float* tap0 = buffer + readIndex0;
    const float* tap1 = buffer + readIndex1;
    for (int k = 0; k < samples; k += Simd::groupLength)
    {
        for (int j = k; j < k + Simd::groupLength; j += Isa::lanes)
            Isa::Store (line + j, Isa::Load (in + j));
        for (int j = k; j < k + Simd::groupLength; j += Isa::lanes)
            Isa::Store (out + j, Isa::WeightedSumInDouble (Isa::Load (tap0 + j), Isa::Load (tap1 + j), w0, w1));
    }

    writeIndex = writeIndex + samples == lineLength ? 0 : writeIndex + samples;
    readIndex0 = readIndex0 + samples == lineLength ? 0 : readIndex0 + samples;
    readIndex1 = readIndex1 + samples == lineLength ? 0 : readIndex1 + samples;
}

void ModulatedDelay::Process (const float* in, int n)
{
    if (Simd::WideInUse())
        ProcessWide (in, n);
    else
        ProcessBaseline (in, n);
    if (n > 0)
    {
        written.Add (n, lineLength);
        outputWritten.Add (n);
        if (fetchWritesAhead)
            FetchForWriting (buffer, writeIndex, n);
    }
}

void ModulatedDelay::ProcessBaseline (const float* in, int n)
{
    ProcessIn<Simd::Baseline> (in, n);
}

void ModulatedDelay::ProcessWide (const float* in, int n)
{
    ProcessIn<Simd::Wide> (in, n);
}

void ModulatedDelay::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
    written.Reset();
    outputWritten.Reset();
}

void ModulatedDelay::ClearWritten()
{
    written.Clear (buffer, lineLength, writeIndex);
    outputWritten.Clear (output);
}

} // namespace Morv
