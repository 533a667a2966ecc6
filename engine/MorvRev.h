#pragma once

#include "engine/Biquad.h"
#include "engine/GranularPitchShift.h"
#include "engine/ModulatedAllpass.h"
#include "engine/ModulatedDelay.h"

#include <cstddef>
#include <cstdint>

namespace Morv
{

// One reverb voice. Signal flow of a chunk (ProcessChunk):
//   1. input: one side, or half the sum of both;
//   2. input filters lowPass (HighCut), then highPass (LowCut);
//   3. twelve diffusers in series, tapped after diffuser `stages` - 1;
//   4. shimmer: octave-up and octave-down copies mixed with the diffused signal;
//   5. tank: four branches in a ring; branch k takes the tank input plus the
//      previous branch's delay-line output times the feedback gain (branch 0
//      reads delay line 3's block as the previous chunk left it, then saturates
//      and runs the two shelves), then two all-passes and its own delay line;
//   6. output: half the sum of two delay lines times the wet gain, plus the dry input.
// All memory is inline (about 2 MB); nothing is allocated, locked or virtual.
class MorvRev
{
public:
    static constexpr int chunkLength = 1024;
    static constexpr int diffuserCount = 12;
    static constexpr int tankBranchCount = 4;

    // The engine runs at host rates from lowestSampleRate to highestSampleRate;
    // a rate outside (zero, negative or absurd) runs as the nearer of the two.
    // Above 192000 Hz the delays are held inside their lines.
    static constexpr int lowestSampleRate = 1000;
    static constexpr int highestSampleRate = 768000;

    using Allpass = ModulatedAllpass<19200, chunkLength>;
    using PitchShift = GranularPitchShift<8000>;

    enum ParameterIndex
    {
        Dry,
        Wet,
        Decay,
        Diffuse,
        EarlySize,
        LateSize,
        LowCut,
        HighCut,
        Modulate,
        ModRate,
        Lows,
        Highs,
        Stages,
        Shimmer,
        Stereo,
        Saturate,
        Freeze,
        parameterCount
    };

    // Channel 0 is engine 0 (left side in Stereo mode), channel 1 engine 1 (right side).
    explicit MorvRev (int channel);

    // Sets parameter `index` (ParameterIndex) from its normalised value 0 to 1.
    // Any double is safe: a value outside 0 to 1 counts as the nearer end, one
    // that is not finite changes nothing, and so does an unknown index.
    void SetParameter (int index, double value);
    // SetParameter (i, values[i]) for every parameter i whose bit is set in
    // `changed`, in index order.
    void SetParameters (uint32_t changed, const double (&values)[parameterCount]);
    void UpdateAll();
    void SetSamplerate (int rate);
    // Zeroes every delay and filter memory; settings, positions and phases stay.
    void ClearBuffers();

    // Takes every setting of `leader`, which runs at the same sample rate: the
    // values its SetParameter calls stored and everything UpdateAll derived
    // from them. Memories, positions, phases, grains and freezeSmoothed stay.
    // Settings follow from the parameter values and the rate alone, so an
    // engine given the same calls as `leader` would hold exactly these.
    void TakeSettingsFrom (const MorvRev& leader);

    // Processes n samples in chunks of at most chunkLength. Either output may be
    // the same memory as either input. In Stereo mode only this engine's side
    // is read and written.
    void Process (const float* inL, const float* inR, float* outL, float* outR, int n);
    void ProcessChunk (const float* inL, const float* inR, float* outL, float* outR, int n);

    PitchShift shiftDown{ 0.5f };
    PitchShift shiftUp{ 2.0f };
    ModulatedDelay tankDelays[tankBranchCount];
    Allpass tankAllpasses[2 * tankBranchCount];
    Allpass diffusers[diffuserCount];
    Biquad lowPass{ Biquad::LowPass, 20000.0f };
    Biquad highPass{ Biquad::HighPass, 20.0f };
    Biquad highShelf{ Biquad::HighShelf, 4000.0f };
    Biquad lowShelf{ Biquad::LowShelf, 150.0f };

    float diffuserDelayMs[diffuserCount] = { 56.797f, 59.12f, 65.1785f, 67.324f, 69.7954f, 72.55f, 75.6531f, 80.804f, 83.157f, 86.45f, 90.234f, 96.194f };
    // Entries 0 to 3: tank all-passes 0 to 3; entries 4 to 7: delay lines 0 to 3.
    float tankDelayMs[2 * tankBranchCount] = { 70.312f, 78.5123f, 87.9312f, 92.1576f, 73.459f, 95.961f, 104.1248f, 117.934f };
    float diffuserRateHz[diffuserCount] = { 0.65f, 0.85f, 0.95f, 1.15f, 1.45f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float tankRateHz[2 * tankBranchCount] = { 0.62f, 0.74f, 0.82f, 0.86f, 0.47f, 0.53f, 0.59f, 0.61f };

    int sampleRate = 48000;
    bool isRightChannel = false;
    bool stereo = false;
    float feedbackGain = 0.0f;
    float decaySeconds = 5.0f;
    float wetGain = 0.0f;
    float dryGain = 1.0f;
    float earlySize = 0.1f;
    float lateAllpassScale = 1.0f;
    float lateSize = 0.1f;
    float modDepth = 0.2f;
    float modRate = 0.5f;
    float tankAllpassCoef = 0.7f;
    int stages = 4;
    bool freeze = false;
    float freezeSmoothed = 0.0f;
    int shimmerMode = 0;
    int saturateMode = 0;

private:
    // The inputs from which UpdateAll derived a group of values last time, as
    // bit patterns: a derivation whose inputs are unchanged gives the same
    // values, which are then already in place.
    template <int Count>
    struct Inputs
    {
        uint32_t bits[static_cast<std::size_t> (Count)] = {};
        bool valid = false;

        bool Changed (const uint32_t (&now)[static_cast<std::size_t> (Count)])
        {
            bool same = valid;
            for (int i = 0; i < Count; ++i)
                same = same && bits[i] == now[i];
            if (same)
                return false;
            for (int i = 0; i < Count; ++i)
                bits[i] = now[i];
            valid = true;
            return true;
        }
    };

    void UpdateFilter (Biquad&, Inputs<6>&);
    void MixOutput (const float* a, const float* b, const float* in, float* out, int n) const;

    // Groups of values that UpdateAll derives.
    enum Derivation : unsigned
    {
        lowPassDerived = 1u << 0,
        highPassDerived = 1u << 1,
        lowShelfDerived = 1u << 2,
        highShelfDerived = 1u << 3,
        feedbackDerived = 1u << 4,
        diffuserRatesDerived = 1u << 5,
        diffuserDelaysDerived = 1u << 6,
        tankAllpassRatesDerived = 1u << 7,
        tankAllpassGainsDerived = 1u << 8,
        tankAllpassDelaysDerived = 1u << 9,
        tankDelayRatesDerived = 1u << 10,
        tankDelayDelaysDerived = 1u << 11,
        allDerived = (1u << 12) - 1
    };
    static const unsigned derivedFrom[parameterCount];
    void UpdateDerived (unsigned groups);
    // Stores what SetParameter stores; returns the groups it feeds.
    unsigned StoreParameter (int index, double value);

    // Sets every line's fetchWritesAhead from `stereo`.
    void FetchWritesAheadWhileStereo();

    // Whether Process has run since the last ClearBuffers.
    bool memoriesWritten = false;

    // Processing limits a block's depth where it reaches the delay, storing
    // the limit back; UpdateAll sets the depths again after any processing.
    bool depthsMayBeLimited = true;

    Inputs<6> lowPassInputs, highPassInputs, lowShelfInputs, highShelfInputs;
    Inputs<2> feedbackInputs;
    Inputs<2> diffuserRateInputs, tankAllpassRateInputs, tankDelayRateInputs;
    Inputs<3> diffuserDelayInputs, tankAllpassDelayInputs, tankDelayDelayInputs;
    Inputs<1> tankAllpassGainInputs;

    // Each table rate divided by the sample rate rateQuotientsFs.
    float diffuserRateQuotients[diffuserCount] = {};
    float tankRateQuotients[2 * tankBranchCount] = {};
    int rateQuotientsFs = 0;
};

} // namespace Morv
