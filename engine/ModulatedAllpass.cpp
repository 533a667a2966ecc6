#include "engine/ModulatedAllpass.h"

#include "engine/FetchAhead.h"
#include "engine/FourLaneSine.h"
#include "engine/Simd.h"

#include <math.h>

namespace Morv
{

namespace
{
    constexpr double pi = 3.14159265358979323846;
    // The taps and weights are held for this many samples.
    constexpr int updateInterval = 8;
    static_assert (updateInterval == Simd::groupLength, "a group is one modulation interval");
    // Modulation updates worked out ahead of the audio at a time.
    constexpr int updatesPerPlan = 32;

    bool SameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    // The least lane, halving the vector at each step (lane by lane, the
    // compiler moves every lane out on its own).
    MORV_ALWAYS_INLINE int Least (Simd::Int4 v)
    {
        v = v < __builtin_shufflevector (v, v, 2, 3, 0, 1) ? v : __builtin_shufflevector (v, v, 2, 3, 0, 1);
        v = v < __builtin_shufflevector (v, v, 1, 0, 3, 2) ? v : __builtin_shufflevector (v, v, 1, 0, 3, 2);
        return v[0];
    }

    MORV_ALWAYS_INLINE int Least (Simd::Int8 v)
    {
        const Simd::Int4 low = __builtin_shufflevector (v, v, 0, 1, 2, 3);
        const Simd::Int4 high = __builtin_shufflevector (v, v, 4, 5, 6, 7);
        return Least (low < high ? low : high);
    }

    // Lane k of a, b, c and d (bit patterns of four 32-bit members) into
    // record k: a transpose of four vectors into as many records as lanes.
    template <typename Record>
    MORV_ALWAYS_INLINE void StoreTaps (Record* to, Simd::Float4 a, Simd::Float4 b, Simd::Float4 c, Simd::Float4 d)
    {
        static_assert (sizeof (Record) == sizeof (Simd::Float4), "four 32-bit members");
        const Simd::Float4 ab01 = __builtin_shufflevector (a, b, 0, 4, 1, 5);
        const Simd::Float4 ab23 = __builtin_shufflevector (a, b, 2, 6, 3, 7);
        const Simd::Float4 cd01 = __builtin_shufflevector (c, d, 0, 4, 1, 5);
        const Simd::Float4 cd23 = __builtin_shufflevector (c, d, 2, 6, 3, 7);
        const Simd::Float4 records[] = { __builtin_shufflevector (ab01, cd01, 0, 1, 4, 5),
                                         __builtin_shufflevector (ab01, cd01, 2, 3, 6, 7),
                                         __builtin_shufflevector (ab23, cd23, 0, 1, 4, 5),
                                         __builtin_shufflevector (ab23, cd23, 2, 3, 6, 7) };
        std::memcpy (to, records, sizeof records);
    }

    template <typename Record>
    MORV_ALWAYS_INLINE void StoreTaps (Record* to, Simd::Float8 a, Simd::Float8 b, Simd::Float8 c, Simd::Float8 d)
    {
        using Simd::Wide;
        StoreTaps (to, Wide::Low (a), Wide::Low (b), Wide::Low (c), Wide::Low (d));
        StoreTaps (to + 4, Wide::High (a), Wide::High (b), Wide::High (c), Wide::High (d));
    }
} // namespace

template <int LineLength, int BlockLength>
struct ModulatedAllpass<LineLength, BlockLength>::Plan
{
    Taps taps[updatesPerPlan];
    // Over the updates u: the least and greatest offset, and the least of
    // 8 u - offset1, the furthest any tap reaches back from the first write.
    int lowestOffset = 0;
    int highestOffset = 0;
    int furthestReach = 0;
};

// The modulation follows the settings alone, never the audio: the taps of the
// coming updates are worked out first, in the same order, and the audio then
// runs without waiting on each sine.
template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessIn (const float* in, int n)
{
    int i = 0;
    if (counter < updateInterval)
    {
        // Until the first update of this call the taps stay as they are.
        const int untilUpdate = updateInterval - counter;
        const int length = untilUpdate < n ? untilUpdate : n;
        ProcessSpan<Isa> (in, output, length, { offset0, offset1, weight0, weight1 });
        counter += length;
        i = length;
    }

    if (i < n && StillSteady())
    {
        // Every update of the call repeats the last one: the taps stand.
        const int groups = (n - i + updateInterval - 1) / updateInterval;
        ProcessSpan<Isa> (in + i, output + i, n - i, { offset0, offset1, weight0, weight1 });
        counter = n - i - (groups - 1) * updateInterval;
        return;
    }

    Plan plan;
    while (i < n)
    {
        const int groupsLeft = (n - i + updateInterval - 1) / updateInterval;
        const int updates = groupsLeft < updatesPerPlan ? groupsLeft : updatesPerPlan;
        const int samples = updates * updateInterval < n - i ? updates * updateInterval : n - i;
        counter = samples - (updates - 1) * updateInterval;

        if (RunUpdates<Isa> (plan, updates))
        {
            ProcessSpan<Isa> (in + i, output + i, samples, plan.taps[0]);
            i += samples;
            continue;
        }

        // A modulated block: one group per update. Where no group of the plan
        // has a tap closer than 8 samples or a position past the end of the
        // line (all its taps behind its writes, the writes short of the end,
        // no tap before the start), every group is plain; see ProcessSpan
        // for why a group gives the same result.
        const bool plainGroups = samples == updates * updateInterval && plan.lowestOffset >= updateInterval
                                 && plan.highestOffset <= LineLength && writeIndex + samples <= LineLength && writeIndex + plan.furthestReach >= 0;
        if (plainGroups)
        {
            ProcessPlainGroups<Isa> (in + i, output + i, plan, updates);
            i += samples;
            continue;
        }

        for (int u = 0; u < updates; ++u)
        {
            const int length = updateInterval < n - i ? updateInterval : n - i;
            ProcessSpan<Isa> (in + i, output + i, length, plan.taps[u]);
            i += length;
        }
    }
}

template <int LineLength, int BlockLength>
bool ModulatedAllpass<LineLength, BlockLength>::StillSteady() const
{
    return steadyKnown && SameBits (phase, steadyInputs.phase) && SameBits (rate, steadyInputs.rate) && SameBits (depth, steadyInputs.depth)
           && delay == steadyInputs.delay;
}

// One group per update, none of them near the end of the line.
template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessPlainGroups (const float* in, float* out, const Plan& plan, int updates)
{
    using V = typename Isa::Float;
    const V g = Isa::Broadcast (gain);
    const bool interpolated = interpolate;
    float* line = buffer + writeIndex;

    for (int u = 0; u < updates; ++u)
    {
        const Taps& taps = plan.taps[u];
        const V w0 = Isa::Broadcast (taps.weight0);
        const V w1 = Isa::Broadcast (taps.weight1);
        const float* tap0 = line - taps.offset0;
        const float* tap1 = line - taps.offset1;
        for (int k = 0; k < Simd::groupLength; k += Isa::lanes)
        {
            const V v = interpolated ? Isa::Load (tap0 + k) * w0 + Isa::Load (tap1 + k) * w1 : Isa::Load (tap0 + k);
            const V s = Isa::Load (in + k) + g * v;
            Isa::Store (line + k, s);
            Isa::Store (out + k, v - g * s);
        }
        line += Simd::groupLength;
        in += Simd::groupLength;
        out += Simd::groupLength;
    }

    writeIndex += updates * Simd::groupLength;
    if (writeIndex == LineLength)
        writeIndex = 0;
}

// Runs the next `updates` modulation updates into the plan. Returns true when
// they all give the same taps (the block is not modulated), which then stand
// in plan.taps[0] alone.
template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE bool ModulatedAllpass<LineLength, BlockLength>::RunUpdates (Plan& plan, int updates)
{
    // The depth limit holds from the first update on and then changes nothing.
    if (depth >= (float) delay)
        depth = (float) (delay - 1);

    const float step = (float) updateInterval * rate;
    float angles[updatesPerPlan];
    float sines[updatesPerPlan];

    // An update that leaves the phase as it was is repeated exactly by every
    // later one: their inputs are the same.
    const float phaseBefore = phase;
    phase = phase + step;
    if (phase > 1.0f)
        phase -= 1.0f;
    const float firstAngle = (float) ((double) (phase + phase) * pi);
    const bool steady = SameBits (phase, phaseBefore);
    const int distinct = steady ? 1 : updates;
    steadyKnown = steady;
    steadyInputs = { phase, rate, depth, delay };

    if (steady)
    {
        sines[0] = steadySine.Of (firstAngle);
    }
    else
    {
        const auto nextAngle = [&] {
            phase = phase + step;
            if (phase > 1.0f)
                phase -= 1.0f;
            return (float) ((double) (phase + phase) * pi);
        };
        SinesOfAngles<Isa> (firstAngle, nextAngle, angles, sines, distinct);
    }

    // The taps: a vector of updates at a time, each lane doing its update's own
    // float operations, so the results are the same. Only for long batches: a
    // short batch's sines have only just been stored, and a vector load of
    // them would wait for those stores (measured no faster). The members take
    // the last update's taps, kept in registers: reading them back from the
    // plan would wait on the stores just made.
    Taps last{};
    int lowest = 0x7fffffff, highest = -0x7fffffff, furthest = 0x7fffffff;
    int u = 0;
    if (distinct >= SineDetail::fourLaneBatchFrom)
    {
        using V = typename Isa::Float;
        using I = typename Isa::Int;
        const V depths = Isa::Broadcast (depth);
        const V delays = Isa::Broadcast ((float) delay);
        I lowestLanes = I{} + lowest, highestLanes = I{} + highest, furthestLanes = I{} + furthest;
        I whole{};
        V f{};
        for (; u + Isa::lanes <= distinct; u += Isa::lanes)
        {
            const V m = Isa::Load (sines + u) * depths + delays;
            whole = __builtin_convertvector(m, I);
            f = m - __builtin_convertvector(whole, V);
            StoreTaps (plan.taps + u, (V) whole, (V) (whole + 1), 1.0f - f, f);
            const I reach = (Isa::Lanes() + u) * updateInterval - (whole + 1);
            lowestLanes = whole < lowestLanes ? whole : lowestLanes;
            highestLanes = whole + 1 > highestLanes ? whole + 1 : highestLanes;
            furthestLanes = reach < furthestLanes ? reach : furthestLanes;
        }
        lowest = Least (lowestLanes);
        highest = -Least (-highestLanes);
        furthest = Least (furthestLanes);
        const int top = Isa::lanes - 1;
        last = { whole[top], whole[top] + 1, 1.0f - f[top], f[top] };
    }
    for (; u < distinct; ++u)
    {
        const float m = sines[u] * depth + (float) delay;
        const int whole = (int) m;
        const float f = m - (float) whole;
        last = { whole, whole + 1, 1.0f - f, f };
        plan.taps[u] = last;
        lowest = whole < lowest ? whole : lowest;
        highest = whole + 1 > highest ? whole + 1 : highest;
        furthest = updateInterval * u - (whole + 1) < furthest ? updateInterval * u - (whole + 1) : furthest;
    }
    plan.lowestOffset = lowest;
    plan.highestOffset = highest;
    plan.furthestReach = furthest;

    offset0 = last.offset0;
    offset1 = last.offset1;
    weight0 = last.weight0;
    weight1 = last.weight1;
    return steady;
}

// While the taps stand still any eight consecutive samples form a group. A
// group reads all its taps before it writes, where each sample reads then
// writes; the two agree when no tap reaches a position the group writes before
// that tap's own sample: every offset is 8 or more (and not beyond the line).
// Groups stop short of the end of the line, where the positions wrap; the
// samples there go one by one.
template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessSpan (const float* in, float* out, int length, const Taps& taps)
{
    constexpr int g = Simd::groupLength;
    int k = 0;
    const bool tapsBehindGroups = taps.offset0 >= g && taps.offset1 >= g && taps.offset0 <= LineLength && taps.offset1 <= LineLength;
    while (tapsBehindGroups && length - k >= g)
    {
        const int w = writeIndex;
        const int j0 = w - taps.offset0 + (w < taps.offset0 ? LineLength : 0);
        const int j1 = w - taps.offset1 + (w < taps.offset1 ? LineLength : 0);
        const int furthest = w > j0 ? (w > j1 ? w : j1) : (j0 > j1 ? j0 : j1);
        const int room = LineLength - furthest < length - k ? LineLength - furthest : length - k;
        if (room < g)
        {
            ProcessSample (in[k], out[k], taps);
            ++k;
            continue;
        }
        ProcessGroups<Isa> (in + k, out + k, room / g, j0, j1, taps);
        k += room / g * g;
    }

    for (; k < length; ++k)
        ProcessSample (in[k], out[k], taps);
}

template <int LineLength, int BlockLength>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessSample (float x, float& y, const Taps& taps)
{
    int j0 = writeIndex - taps.offset0;
    if (j0 < 0)
        j0 += LineLength;
    int j1 = writeIndex - taps.offset1;
    if (j1 < 0)
        j1 += LineLength;

    const float v = interpolate ? buffer[j0] * taps.weight0 + buffer[j1] * taps.weight1 : buffer[j0];
    const float s = x + gain * v;
    buffer[writeIndex] = s;
    y = v - gain * s;

    if (++writeIndex == LineLength)
        writeIndex = 0;
}

template <int LineLength, int BlockLength>
template <typename Isa>
MORV_ALWAYS_INLINE void ModulatedAllpass<LineLength, BlockLength>::ProcessGroups (const float* in, float* out, int groups, int j0, int j1, const Taps& taps)
{
    using V = typename Isa::Float;
    const V g = Isa::Broadcast (gain);
    const V w0 = Isa::Broadcast (taps.weight0);
    const V w1 = Isa::Broadcast (taps.weight1);
    const float* tap0 = buffer + j0;
    const float* tap1 = buffer + j1;
    float* line = buffer + writeIndex;
    const int samples = groups * Simd::groupLength;

    if (interpolate)
    {
        for (int k = 0; k < samples; k += Isa::lanes)
        {
            const V v = Isa::Load (tap0 + k) * w0 + Isa::Load (tap1 + k) * w1;
            const V s = Isa::Load (in + k) + g * v;
            Isa::Store (line + k, s);
            Isa::Store (out + k, v - g * s);
        }
    }
    else
    {
        for (int k = 0; k < samples; k += Isa::lanes)
        {
            const V v = Isa::Load (tap0 + k);
            const V s = Isa::Load (in + k) + g * v;
            Isa::Store (line + k, s);
            Isa::Store (out + k, v - g * s);
        }
    }

    writeIndex += samples;
    if (writeIndex == LineLength)
        writeIndex = 0;
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Process (const float* in, int n)
{
    if (n < 1)
        return;
    if (Simd::WideInUse())
        ProcessWide (in, n);
    else
        ProcessBaseline (in, n);
    written.Add (n, LineLength);
    outputWritten.Add (n);
    if (fetchWritesAhead)
        FetchForWriting (buffer, writeIndex, n);
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::ProcessBaseline (const float* in, int n)
{
    ProcessIn<Simd::Baseline> (in, n);
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::ProcessWide (const float* in, int n)
{
    ProcessIn<Simd::Wide> (in, n);
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::Clear()
{
    for (auto& sample : buffer)
        sample = 0.0f;
    for (auto& sample : output)
        sample = 0.0f;
    written.Reset();
    outputWritten.Reset();
}

template <int LineLength, int BlockLength>
void ModulatedAllpass<LineLength, BlockLength>::ClearWritten()
{
    written.Clear (buffer, LineLength, writeIndex);
    outputWritten.Clear (output);
}

template class ModulatedAllpass<19200, 1024>;

} // namespace Morv
