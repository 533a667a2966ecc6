#pragma once

#include "engine/Sine.h"
#include "engine/WrittenSpan.h"

#include <cstdint>

namespace Morv
{

// A sine-modulated, linearly interpolated delay line with no gain or feedback of
// its own. Phase, depth and weights are kept in double precision; the taps are
// moved once every 8 samples of its running sample count.
class ModulatedDelay
{
public:
    static constexpr int lineLength = 24000;
    static constexpr int blockLength = 1024;

    // Processes n samples (1 to blockLength) into output[0] to output[n - 1].
    void Process (const float* in, int n);

    // Silences the line and the output block; positions, phase and settings stay.
    void Clear();
    // Zeroes what Process has written since the last clearing: the same as
    // Clear while nothing else writes into the line or the block.
    void ClearWritten();

    // Takes the delay, depth and rate of `other`.
    void TakeSettingsFrom (const ModulatedDelay& other)
    {
        delay = other.delay;
        depth = other.depth;
        rate = other.rate;
    }

    float buffer[lineLength] = {};
    float output[blockLength] = {};
    int writeIndex = 0;
    // The taps of a 1000-sample delay at write index 0.
    int readIndex0 = lineLength - 1000;
    int readIndex1 = lineLength - 1001;
    int64_t sampleCounter = 0;
    double phase = 0.0;
    double weight0 = 1.0;
    double weight1 = 0.0;
    int delay = 1000;
    double depth = 0.0;
    double rate = 0.0;
    // Whether each call asks for the cache lines that a next call of the same
    // length will write, which were last used a whole line ago. Worth it where
    // the lines outgrow the cache; the engine sets it (see MorvRev).
    bool fetchWritesAhead = false;

private:
    // The taps from one modulation update to the next: the whole part of the
    // delay, from which the read positions are set when the audio gets there,
    // and the weights.
    struct Taps
    {
        int delaySamples;
        double weight0;
        double weight1;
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
    void MoveTaps (int delaySamples);
    template <typename Isa>
    void ProcessSpan (const float* in, float* out, int length, double weight0, double weight1);
    void ProcessSample (float x, float& y, double weight0, double weight1);
    template <typename Isa>
    void ProcessGroups (const float* in, float* out, int groups, double weight0, double weight1);
    template <typename Isa>
    void ProcessPlainGroups (const float* in, float* out, const Plan&, int updates);

    // The sine taken while the phase stands still.
    SineMemo steadySine;

    WrittenSpan written;
    WrittenBlock outputWritten;
};

} // namespace Morv
