#pragma once

#include "engine/Sine.h"
#include "engine/WrittenSpan.h"

#include <cstddef>

namespace Morv
{

// A Schroeder all-pass around a sine-modulated, linearly interpolated delay
// line: s[t] = x[t] + g s[t - D], y[t] = s[t - D] - g s[t]. The modulation is
// updated once every 8 samples; between updates the taps and weights are held.
template <int LineLength, int BlockLength>
class ModulatedAllpass
{
public:
    static constexpr int lineLength = LineLength;
    static constexpr int blockLength = BlockLength;

    // Processes n samples (at most BlockLength) into output[0] to output[n - 1].
    // The input is only read and may be another block's output.
    void Process (const float* in, int n);

    // Silences the line and the output block; positions, phase and settings stay.
    void Clear();
    // Zeroes what Process has written since the last clearing: the same as
    // Clear while nothing else writes into the line or the block.
    void ClearWritten();

    // Takes the delay, gain, depth, rate and interpolation of `other`.
    void TakeSettingsFrom (const ModulatedAllpass& other)
    {
        delay = other.delay;
        gain = other.gain;
        depth = other.depth;
        rate = other.rate;
        interpolate = other.interpolate;
    }

    float buffer[static_cast<std::size_t> (LineLength)] = {};
    float output[static_cast<std::size_t> (BlockLength)] = {};
    int writeIndex = LineLength - 1;
    int counter = 0;
    float phase = 0.0f;
    int offset0 = 100;
    int offset1 = 101;
    float weight0 = 1.0f;
    float weight1 = 0.0f;
    int delay = 100;
    float gain = 0.0f;
    float depth = 0.0f;
    float rate = 0.0f;
    bool interpolate = true;
    // Whether each call asks for the cache lines that a next call of the same
    // length will write, which were last used a whole line ago. Worth it where
    // the lines outgrow the cache; the engine sets it (see MorvRev).
    bool fetchWritesAhead = false;

private:
    // The taps from one modulation update to the next.
    struct Taps
    {
        int offset0;
        int offset1;
        float weight0;
        float weight1;
    };

    // The taps of the next updates, worked out ahead of the audio.
    struct Plan;

    void ProcessBaseline (const float* in, int n);
    // Compiled for AVX2 and FMA; run only where the processor has both.
    __attribute__ ((target ("avx2,fma"))) void ProcessWide (const float* in, int n);
    template <typename Isa>
    void ProcessIn (const float* in, int n);
    template <typename Isa>
    bool RunUpdates (Plan&, int updates);
    template <typename Isa>
    void ProcessSpan (const float* in, float* out, int length, const Taps&);
    void ProcessSample (float x, float& y, const Taps&);
    template <typename Isa>
    void ProcessGroups (const float* in, float* out, int groups, int j0, int j1, const Taps&);
    template <typename Isa>
    void ProcessPlainGroups (const float* in, float* out, const Plan&, int updates);

    // The sine taken while the phase stands still.
    SineMemo steadySine;

    // What the last update ran on, kept when it left the phase as it was:
    // while phase and settings stay so, every update repeats it, so the taps
    // stay as they are.
    struct SteadyInputs
    {
        float phase;
        float rate;
        float depth;
        int delay;
    };
    SteadyInputs steadyInputs{};
    bool steadyKnown = false;
    bool StillSteady() const;

    WrittenSpan written;
    WrittenBlock outputWritten;
};

// The engine's instance is compiled in the engine library only, with its
// floating-point flags.
extern template class ModulatedAllpass<19200, 1024>;

} // namespace Morv
