#include "engine/MorvRev.h"

#include <cmath>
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

    // Keeps delay plus modulation depth inside the line at any sample rate, and
    // the delay at one sample or more. A no-op up to 192000 Hz.
    int LimitDelay (int delay, double depth, int lineLength)
    {
        const int longest = lineLength - 2 - (int) std::ceil (std::fabs (depth));
        if (delay > longest)
            delay = longest;
        return delay < 1 ? 1 : delay;
    }

    void SetFilterRate (Biquad& filter, int rate)
    {
        filter.sampleRate = (float) rate;
        filter.inverseSampleRate = 1.0f / filter.sampleRate;
        filter.Update();
    }
} // namespace

MorvRev::MorvRev (int channel)
    : isRightChannel (channel == 1)
{
    UpdateAll();
}

void MorvRev::SetParameter (int index, double value)
{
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

    UpdateAll();
}

void MorvRev::UpdateAll()
{
    const int fs = sampleRate;

    lowPass.Update();
    highPass.Update();
    lowShelf.Update();
    highShelf.Update();

    // A signal recirculates once per L seconds; lowering it by 60 dB in
    // decaySeconds takes decaySeconds / L trips of -60 / (decaySeconds / L) dB each.
    const float recirculationSeconds = (float) (0.15 * (double) sqrtf (lateSize));
    const float decibelsPerTrip = -60.0f / (decaySeconds / recirculationSeconds);
    feedbackGain = (float) pow (10.0, (double) (decibelsPerTrip / 20.0f));

    for (int i = 0; i < diffuserCount; ++i)
    {
        auto& diffuser = diffusers[i];
        diffuser.gain = 0.73f;
        diffuser.interpolate = true;
        diffuser.rate = diffuserRateHz[i] / (float) fs * modRate;
        diffuser.depth = 60.0f * modDepth;
        diffuser.delay = LimitDelay (DelaySamples (diffuserDelayMs[i], earlySize, fs), diffuser.depth, Allpass::lineLength);
    }

    // Tank all-passes 4 to 7 keep their construction values: plain 100-sample delays.
    for (int j = 0; j < tankBranchCount; ++j)
    {
        auto& allpass = tankAllpasses[j];
        allpass.gain = tankAllpassCoef;
        allpass.interpolate = true;
        allpass.rate = tankRateHz[j] / (float) fs * modRate;
        allpass.depth = 60.0f * modDepth;
        allpass.delay = LimitDelay (DelaySamples (tankDelayMs[j], lateAllpassScale, fs), allpass.depth, Allpass::lineLength);
    }

    for (int k = 0; k < tankBranchCount; ++k)
    {
        auto& line = tankDelays[k];
        line.rate = (double) (tankRateHz[tankBranchCount + k] / (float) fs * modRate);
        line.depth = (double) ((k == 0 ? 200.0f : 25.0f) * modDepth);
        line.delay = LimitDelay (DelaySamples (tankDelayMs[tankBranchCount + k], lateSize, fs), line.depth, ModulatedDelay::lineLength);
    }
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

void MorvRev::ClearBuffers()
{
    // Only Process writes into the rings, lines and blocks, so zeroing what it
    // wrote since the last clearing silences them all.
    shiftDown.ClearWritten();
    shiftUp.ClearWritten();
    for (auto& line : tankDelays)
        line.ClearWritten();
    for (auto& allpass : tankAllpasses)
        allpass.ClearWritten();
    for (auto& diffuser : diffusers)
        diffuser.ClearWritten();
    lowPass.Clear();
    highPass.Clear();
    lowShelf.Clear();
    highShelf.Clear();
}

} // namespace Morv
