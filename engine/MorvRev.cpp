#include "engine/MorvRev.h"

#include <cmath>
#include <cstring>
#include <math.h>

namespace Morv
{

namespace
{
    // Normalised 0 to 1 onto -30 to 0 dB; the bottom of the range is silence.
    float DecibelGain (double value)
    {
        const double d = 30.0 * value - 30.0;
        if (d <= -30.0)
            return 0.0f;
        return powf (10.0f, (float) d * 0.05f);
    }

    // Normalised 0 to 1 onto 0 to 1 along 2^(4 v), for the cut frequencies.
    float CutCurve (double value)
    {
        return (powf (2.0f, 4.0f * (float) value) - 1.0f) * 0.06666667f;
    }

    float ShelfGainDb (double value)
    {
        const float g = (float) (10.0 * value - 10.0);
        return g < -60.0f ? -60.0f : (g > 60.0f ? 60.0f : g);
    }

    int DelaySamples (float milliseconds, float scale, int fs)
    {
        return (int) ((double) milliseconds * 0.001 * (double) scale * (double) fs);
    }

    // The longest delay that, with its modulation depth, stays inside the line.
    int LongestDelay (double depth, int lineLength)
    {
        return lineLength - 2 - (int) std::ceil (std::fabs (depth));
    }

    // Keeps delay plus modulation depth inside the line at any sample rate, and
    // the delay at one sample or more. A no-op up to 192000 Hz.
    int LimitDelay (int delay, int longest)
    {
        if (delay > longest)
            delay = longest;
        return delay < 1 ? 1 : delay;
    }

    uint32_t Bits (float x)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    void SetFilterRate (Biquad& filter, int rate)
    {
        filter.sampleRate = (float) rate;
        filter.inverseSampleRate = 1.0f / filter.sampleRate;
        filter.Update();
    }
} // namespace

// The derived values each parameter feeds, by ParameterIndex.
const unsigned MorvRev::derivedFrom[parameterCount] = {
    0,                                                                         // Dry
    0,                                                                         // Wet
    feedbackDerived,                                                           // Decay
    tankAllpassGainsDerived,                                                   // Diffuse
    diffuserDelaysDerived,                                                     // EarlySize
    feedbackDerived | tankAllpassDelaysDerived | tankDelayDelaysDerived,       // LateSize
    highPassDerived,                                                           // LowCut
    lowPassDerived,                                                            // HighCut
    diffuserDelaysDerived | tankAllpassDelaysDerived | tankDelayDelaysDerived, // Modulate
    diffuserRatesDerived | tankAllpassRatesDerived | tankDelayRatesDerived,    // ModRate
    lowShelfDerived,                                                           // Lows
    highShelfDerived,                                                          // Highs
    0,                                                                         // Stages
    0,                                                                         // Shimmer
    0,                                                                         // Stereo
    0,                                                                         // Saturate
    0,                                                                         // Freeze
};

MorvRev::MorvRev (int channel)
    : isRightChannel (channel == 1)
{
    UpdateAll();
}

void MorvRev::SetParameter (int index, double value)
{
    // UpdateAll, looking only at what this parameter feeds: the other derived
    // values have inputs it left as they were.
    UpdateDerived (StoreParameter (index, value));
}

void MorvRev::SetParameters (uint32_t changed, const double (&values)[parameterCount])
{
    static_assert (parameterCount <= 32, "one bit per parameter");
    if (changed == 0)
        return;

    // The derived values follow from the stored values alone, so deriving once
    // after storing them all gives what deriving after each would.
    unsigned groups = 0;
    for (int index = 0; index < parameterCount; ++index)
        if ((changed >> index & 1u) != 0)
            groups |= StoreParameter (index, values[index]);
    UpdateDerived (groups);
}

unsigned MorvRev::StoreParameter (int index, double value)
{
    if (index < 0 || index >= parameterCount)
        return allDerived;

    // The value comes from outside. One that is not a number is no value: the
    // parameter stays as it was. Others are held to 0 to 1, which leaves every
    // value in that range as it is and keeps every setting inside the range
    // the lines, tables and conversions below are made for.
    if (!std::isfinite (value))
        return 0;
    value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);

    switch (index)
    {
        case Dry:
            dryGain = DecibelGain (value);
            break;
        case Wet:
            wetGain = DecibelGain (value);
            break;
        case Decay:
        {
            // 0.001001001 is 1 / 999: (10^(3 v) - 1) / 999 runs from 0 to 1.
            const float t = (powf (10.0f, 3.0f * (float) value) - 1.0f) * 0.001001001f;
            decaySeconds = (float) ((double) t * 59.95 + 0.05);
            break;
        }
        case Diffuse:
            tankAllpassCoef = (float) ((1.0 - value) * 0.47 + 0.5);
            break;
        case EarlySize:
            earlySize = (float) (0.9 * value + 0.1);
            break;
        case LateSize:
        {
            const double x = 0.9 * value + 0.1;
            lateAllpassScale = (float) (0.8 * x + 0.2);
            lateSize = (float) x;
            break;
        }
        case LowCut:
            highPass.frequency = CutCurve (value) * 1980.0f + 20.0f;
            break;
        case HighCut:
            lowPass.frequency = CutCurve (value) * 15800.0f + 200.0f;
            break;
        case Modulate:
            modDepth = (float) value;
            break;
        case ModRate:
            modRate = (float) (2.0 * value);
            break;
        case Lows:
            lowShelf.gainDb = ShelfGainDb (value);
            break;
        case Highs:
            highShelf.gainDb = ShelfGainDb (value);
            break;
        case Stages:
            stages = (int) (11.999 * value + 1.0);
            break;
        case Shimmer:
            shimmerMode = (int) (5.999 * value);
            break;
        case Stereo:
            stereo = value > 0.5;
            FetchWritesAheadWhileStereo();
            ClearBuffers();
            break;
        case Saturate:
            saturateMode = (int) (2.999 * value);
            break;
        case Freeze:
            freeze = value > 0.5;
            break;
        default:
            break;
    }
    return derivedFrom[index];
}

// A filter's coefficients follow from its settings alone; they are computed
// again only when those changed.
void MorvRev::UpdateFilter (Biquad& filter, Inputs<6>& inputs)
{
    if (inputs.Changed ({ (uint32_t) filter.type, Bits (filter.frequency), Bits (filter.gainDb), Bits (filter.q), Bits (filter.sampleRate), Bits (filter.inverseSampleRate) }))
        filter.Update();
}

void MorvRev::UpdateAll()
{
    UpdateDerived (allDerived);
}

void MorvRev::UpdateDerived (unsigned groups)
{
    const int fs = sampleRate;

    if ((groups & lowPassDerived) != 0)
        UpdateFilter (lowPass, lowPassInputs);
    if ((groups & highPassDerived) != 0)
        UpdateFilter (highPass, highPassInputs);
    if ((groups & lowShelfDerived) != 0)
        UpdateFilter (lowShelf, lowShelfInputs);
    if ((groups & highShelfDerived) != 0)
        UpdateFilter (highShelf, highShelfInputs);

    if ((groups & feedbackDerived) != 0 && feedbackInputs.Changed ({ Bits (lateSize), Bits (decaySeconds) }))
    {
        // A signal recirculates once per L seconds; lowering it by 60 dB in
        // decaySeconds takes decaySeconds / L trips of -60 / (decaySeconds / L) dB each.
        const float recirculationSeconds = (float) (0.15 * (double) sqrtf (lateSize));
        const float decibelsPerTrip = -60.0f / (decaySeconds / recirculationSeconds);
        feedbackGain = (float) pow (10.0, (double) (decibelsPerTrip / 20.0f));
    }

    // The depths are set again when processing may have limited them (see
    // depthsMayBeLimited), the rest only when their inputs changed.
    const uint32_t rateInputs[] = { (uint32_t) fs, Bits (modRate) };
    const float allpassDepth = 60.0f * modDepth;

    // Rates are (rate in hertz / fs) x modRate: the quotients are kept per fs.
    const bool ratesChange = (groups & (diffuserRatesDerived | tankAllpassRatesDerived | tankDelayRatesDerived)) != 0;
    if (ratesChange && rateQuotientsFs != fs)
    {
        for (int i = 0; i < diffuserCount; ++i)
            diffuserRateQuotients[i] = diffuserRateHz[i] / (float) fs;
        for (int j = 0; j < 2 * tankBranchCount; ++j)
            tankRateQuotients[j] = tankRateHz[j] / (float) fs;
        rateQuotientsFs = fs;
    }

    if ((groups & diffuserRatesDerived) != 0 && diffuserRateInputs.Changed (rateInputs))
        for (int i = 0; i < diffuserCount; ++i)
            diffusers[i].rate = diffuserRateQuotients[i] * modRate;

    const bool diffuserDelaysChanged = (groups & diffuserDelaysDerived) != 0 && diffuserDelayInputs.Changed ({ (uint32_t) fs, Bits (earlySize), Bits (modDepth) });
    if (diffuserDelaysChanged)
    {
        const int longestAllpassDelay = LongestDelay (allpassDepth, Allpass::lineLength);
        for (int i = 0; i < diffuserCount; ++i)
        {
            auto& diffuser = diffusers[i];
            diffuser.gain = 0.73f;
            diffuser.interpolate = true;
            diffuser.delay = LimitDelay (DelaySamples (diffuserDelayMs[i], earlySize, fs), longestAllpassDelay);
        }
    }
    if (diffuserDelaysChanged || depthsMayBeLimited)
        for (auto& diffuser : diffusers)
            diffuser.depth = allpassDepth;

    // Tank all-passes 4 to 7 keep their construction values: plain 100-sample delays.
    if ((groups & tankAllpassRatesDerived) != 0 && tankAllpassRateInputs.Changed (rateInputs))
        for (int j = 0; j < tankBranchCount; ++j)
            tankAllpasses[j].rate = tankRateQuotients[j] * modRate;

    if ((groups & tankAllpassGainsDerived) != 0 && tankAllpassGainInputs.Changed ({ Bits (tankAllpassCoef) }))
    {
        for (int j = 0; j < tankBranchCount; ++j)
        {
            tankAllpasses[j].gain = tankAllpassCoef;
            tankAllpasses[j].interpolate = true;
        }
    }

    const bool tankAllpassDelaysChanged = (groups & tankAllpassDelaysDerived) != 0 && tankAllpassDelayInputs.Changed ({ (uint32_t) fs, Bits (lateAllpassScale), Bits (modDepth) });
    if (tankAllpassDelaysChanged)
    {
        const int longestAllpassDelay = LongestDelay (allpassDepth, Allpass::lineLength);
        for (int j = 0; j < tankBranchCount; ++j)
            tankAllpasses[j].delay = LimitDelay (DelaySamples (tankDelayMs[j], lateAllpassScale, fs), longestAllpassDelay);
    }
    if (tankAllpassDelaysChanged || depthsMayBeLimited)
        for (int j = 0; j < tankBranchCount; ++j)
            tankAllpasses[j].depth = allpassDepth;

    if ((groups & tankDelayRatesDerived) != 0 && tankDelayRateInputs.Changed (rateInputs))
        for (int k = 0; k < tankBranchCount; ++k)
            tankDelays[k].rate = (double) (tankRateQuotients[tankBranchCount + k] * modRate);

    const double firstLineDepth = (double) (200.0f * modDepth);
    const double otherLineDepth = (double) (25.0f * modDepth);
    const bool tankDelayDelaysChanged = (groups & tankDelayDelaysDerived) != 0 && tankDelayDelayInputs.Changed ({ (uint32_t) fs, Bits (lateSize), Bits (modDepth) });
    if (tankDelayDelaysChanged)
    {
        const int longestFirst = LongestDelay (firstLineDepth, ModulatedDelay::lineLength);
        const int longestOther = LongestDelay (otherLineDepth, ModulatedDelay::lineLength);
        for (int k = 0; k < tankBranchCount; ++k)
            tankDelays[k].delay = LimitDelay (DelaySamples (tankDelayMs[tankBranchCount + k], lateSize, fs), k == 0 ? longestFirst : longestOther);
    }
    if (tankDelayDelaysChanged || depthsMayBeLimited)
        for (int k = 0; k < tankBranchCount; ++k)
            tankDelays[k].depth = k == 0 ? firstLineDepth : otherLineDepth;

    depthsMayBeLimited = false;
}

void MorvRev::SetSamplerate (int rate)
{
    if (rate < lowestSampleRate)
        rate = lowestSampleRate;
    else if (rate > highestSampleRate)
        rate = highestSampleRate;

    sampleRate = rate;

    SetFilterRate (lowPass, rate);
    SetFilterRate (highPass, rate);
    SetFilterRate (lowShelf, rate);
    SetFilterRate (highShelf, rate);

    shiftDown.SetSamplerate (rate);
    shiftUp.SetSamplerate (rate);

    UpdateAll();
}

void MorvRev::TakeSettingsFrom (const MorvRev& leader)
{
    std::memcpy (diffuserDelayMs, leader.diffuserDelayMs, sizeof diffuserDelayMs);
    std::memcpy (tankDelayMs, leader.tankDelayMs, sizeof tankDelayMs);
    std::memcpy (diffuserRateHz, leader.diffuserRateHz, sizeof diffuserRateHz);
    std::memcpy (tankRateHz, leader.tankRateHz, sizeof tankRateHz);

    stereo = leader.stereo;
    FetchWritesAheadWhileStereo();
    feedbackGain = leader.feedbackGain;
    decaySeconds = leader.decaySeconds;
    wetGain = leader.wetGain;
    dryGain = leader.dryGain;
    earlySize = leader.earlySize;
    lateAllpassScale = leader.lateAllpassScale;
    lateSize = leader.lateSize;
    modDepth = leader.modDepth;
    modRate = leader.modRate;
    tankAllpassCoef = leader.tankAllpassCoef;
    stages = leader.stages;
    freeze = leader.freeze;
    shimmerMode = leader.shimmerMode;
    saturateMode = leader.saturateMode;

    for (int i = 0; i < diffuserCount; ++i)
        diffusers[i].TakeSettingsFrom (leader.diffusers[i]);
    for (int j = 0; j < 2 * tankBranchCount; ++j)
        tankAllpasses[j].TakeSettingsFrom (leader.tankAllpasses[j]);
    for (int k = 0; k < tankBranchCount; ++k)
        tankDelays[k].TakeSettingsFrom (leader.tankDelays[k]);
    lowPass.TakeSettingsFrom (leader.lowPass);
    highPass.TakeSettingsFrom (leader.highPass);
    lowShelf.TakeSettingsFrom (leader.lowShelf);
    highShelf.TakeSettingsFrom (leader.highShelf);

    // What the next derivation compares against, and whether processing may
    // have limited the depths just taken.
    depthsMayBeLimited = leader.depthsMayBeLimited;
    lowPassInputs = leader.lowPassInputs;
    highPassInputs = leader.highPassInputs;
    lowShelfInputs = leader.lowShelfInputs;
    highShelfInputs = leader.highShelfInputs;
    feedbackInputs = leader.feedbackInputs;
    diffuserRateInputs = leader.diffuserRateInputs;
    tankAllpassRateInputs = leader.tankAllpassRateInputs;
    tankDelayRateInputs = leader.tankDelayRateInputs;
    diffuserDelayInputs = leader.diffuserDelayInputs;
    tankAllpassDelayInputs = leader.tankAllpassDelayInputs;
    tankDelayDelayInputs = leader.tankDelayDelayInputs;
    tankAllpassGainInputs = leader.tankAllpassGainInputs;
    std::memcpy (diffuserRateQuotients, leader.diffuserRateQuotients, sizeof diffuserRateQuotients);
    std::memcpy (tankRateQuotients, leader.tankRateQuotients, sizeof tankRateQuotients);
    rateQuotientsFs = leader.rateQuotientsFs;
}

// With both engines running, their lines hold about 4 MB, more than a core's
// second-level cache, and every block writes to positions last used a whole
// line ago: at 64-sample blocks those writes waited on memory, and asking for
// them a block ahead made Stereo 20% faster as blocks come. One engine's lines
// stay in that cache, where the requests only cost.
void MorvRev::FetchWritesAheadWhileStereo()
{
    for (auto& line : tankDelays)
        line.fetchWritesAhead = stereo;
    for (auto& allpass : tankAllpasses)
        allpass.fetchWritesAhead = stereo;
    for (auto& diffuser : diffusers)
        diffuser.fetchWritesAhead = stereo;
}

void MorvRev::ClearBuffers()
{
    // Only Process writes into the rings, lines and blocks, so zeroing what it
    // wrote since the last clearing silences them all.
    if (memoriesWritten)
    {
        shiftDown.ClearWritten();
        shiftUp.ClearWritten();
        for (auto& line : tankDelays)
            line.ClearWritten();
        for (auto& allpass : tankAllpasses)
            allpass.ClearWritten();
        for (auto& diffuser : diffusers)
            diffuser.ClearWritten();
        memoriesWritten = false;
    }
    lowPass.Clear();
    highPass.Clear();
    lowShelf.Clear();
    highShelf.Clear();
}

} // namespace Morv
