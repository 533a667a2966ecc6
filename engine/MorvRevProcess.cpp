#include "engine/MorvRev.h"
#include "engine/SampleSpans.h"
#include "engine/Saturation.h"

#include <math.h>

namespace Morv
{

namespace
{
    struct ShimmerVoices
    {
        bool up;
        bool down;
        bool keepDiffused;
    };

    // Indexed by shimmerMode: "Off", "Up", "Down", "+ Up", "+ Down", "+ U/D".
    constexpr ShimmerVoices shimmerModes[] = {
        { false, false, true },
        { true, false, false },
        { false, true, false },
        { true, false, true },
        { false, true, true },
        { true, true, true },
    };
    constexpr int shimmerModeCount = (int) (sizeof (shimmerModes) / sizeof (shimmerModes[0]));

    // The two filters run in one pass: each sample still goes through `first`,
    // then `second`, and each filter keeps its own state. They work on copies,
    // which the compiler keeps in registers, and store their states back.
    template <typename Input>
    void FilterTwice (Biquad& first, Biquad& second, float* out, int n, Input input)
    {
        Biquad a = first;
        Biquad b = second;
        for (int i = 0; i < n; ++i)
            out[i] = b.Process (a.Process (input (i)));
        first = a;
        second = b;
    }
} // namespace

void MorvRev::Process (const float* inL, const float* inR, float* outL, float* outR, int n)
{
    // Each chunk is rendered into these and copied out only after it has read
    // all its input, so outputs may alias inputs in any way.
    float left[chunkLength];
    float right[chunkLength];

    while (n > 0)
    {
        const int c = n < chunkLength ? n : chunkLength;
        ProcessChunk (inL, inR, left, right, c);

        if (!stereo)
        {
            CopySamples (left, outL, c);
            CopySamples (right, outR, c);
            inL += c;
            inR += c;
            outL += c;
            outR += c;
        }
        else if (!isRightChannel)
        {
            CopySamples (left, outL, c);
            inL += c;
            outL += c;
        }
        else
        {
            CopySamples (right, outR, c);
            inR += c;
            outR += c;
        }

        n -= c;
    }
}

// One side's output: half the sum of two delay lines times the wet gain, plus
// the dry input. `in` and `out` may be the same memory.
void MorvRev::MixOutput (const float* a, const float* b, const float* in, float* out, int n) const
{
    for (int i = 0; i < n; ++i)
    {
        float y = 0.0f;
        y = y + wetGain * a[i];
        y = y + wetGain * b[i];
        out[i] = y * 0.5f + dryGain * in[i];
    }
}

void MorvRev::ProcessChunk (const float* inL, const float* inR, float* outL, float* outR, int n)
{
    depthsMayBeLimited = true;
    memoriesWritten = true;
    freezeSmoothed = (float) (0.95 * (double) freezeSmoothed + 0.05 * (freeze ? 1.0 : 0.0));
    const float f = freezeSmoothed;
    const float fb = (1.0f - f) * feedbackGain + f;

    const ShimmerVoices shimmer = shimmerMode >= 0 && shimmerMode < shimmerModeCount ? shimmerModes[shimmerMode]
                                                                                     : shimmerModes[0];

    // Every sample of these blocks that is read has been written earlier in
    // the same chunk, so they need no clearing.
    float tankInput[chunkLength];
    float work[chunkLength];
    float octaveUp[chunkLength];
    float octaveDown[chunkLength];

    const bool produceLeft = !stereo || !isRightChannel;
    const bool produceRight = !stereo || isRightChannel;

    if (!stereo)
        FilterTwice (lowPass, highPass, work, n, [=] (int i) { return 0.5f * inL[i] + 0.5f * inR[i]; });
    else
        FilterTwice (lowPass, highPass, work, n, [in = isRightChannel ? inR : inL] (int i) { return in[i]; });

    diffusers[0].Process (work, n);
    for (int j = 1; j < diffuserCount; ++j)
        diffusers[j].Process (diffusers[j - 1].output, n);

    const int tap = stages < 1 ? 0 : (stages > diffuserCount ? diffuserCount - 1 : stages - 1);
    const float* diffused = diffusers[tap].output;
    const int voices = (shimmer.up ? 1 : 0) + (shimmer.down ? 1 : 0) + (shimmer.keepDiffused ? 1 : 0);
    const float shimmerScale = 1.0f / sqrtf ((float) voices);

    if (!shimmer.up && !shimmer.down)
    {
        // The diffused signal alone, still scaled: times 1 quiets signalling
        // NaNs and, where the host flushes denormals, flushes them.
        for (int i = 0; i < n; ++i)
            tankInput[i] = diffused[i] * shimmerScale;
    }
    else
    {
        CopySamples (diffused, tankInput, n);
        if (shimmer.up)
            shiftUp.Process (tankInput, octaveUp, n);
        if (shimmer.down)
            shiftDown.Process (tankInput, octaveDown, n);

        for (int i = 0; i < n; ++i)
        {
            float x = shimmer.keepDiffused ? tankInput[i] : 0.0f;
            if (shimmer.up)
                x = x + octaveUp[i];
            if (shimmer.down)
                x = x + octaveDown[i];
            tankInput[i] = x * shimmerScale;
        }
    }

    for (int k = 0; k < tankBranchCount; ++k)
    {
        // Branch 0 reads delay line 3's block as the previous chunk left it.
        const float* feedback = tankDelays[(k + tankBranchCount - 1) % tankBranchCount].output;
        const auto withFeedback = [&] (int i) { return tankInput[i] + fb * feedback[i]; };

        // Branch 0: the feedback, the saturation and the two shelves in one pass.
        if (k > 0)
            for (int i = 0; i < n; ++i)
                work[i] = withFeedback (i);
        else if (saturateMode == 1)
            FilterTwice (lowShelf, highShelf, work, n, [&] (int i) { return SoftSaturate (withFeedback (i)); });
        else if (saturateMode == 2)
            FilterTwice (lowShelf, highShelf, work, n, [&] (int i) { return HardSaturate (withFeedback (i)); });
        else
            FilterTwice (lowShelf, highShelf, work, n, withFeedback);

        tankAllpasses[2 * k].Process (work, n);
        tankAllpasses[2 * k + 1].Process (tankAllpasses[2 * k].output, n);
        tankDelays[k].Process (tankAllpasses[2 * k + 1].output, n);
    }

    if (produceLeft)
        MixOutput (tankDelays[0].output, tankDelays[2].output, inL, outL, n);
    if (produceRight)
        MixOutput (tankDelays[1].output, tankDelays[3].output, inR, outR, n);
}

} // namespace Morv
