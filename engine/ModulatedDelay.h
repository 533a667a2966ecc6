#pragma once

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

private:
    void ProcessBaseline (const float* in, int n);
    // Compiled for AVX2; run only where the processor has it.
    __attribute__ ((target ("avx2"))) void ProcessWide (const float* in, int n);
    template <typename Isa>
    void ProcessIn (const float* in, int n);
    void UpdateModulation();
    void ProcessSample (float x, float& y);
    bool GroupReadsAfterItsWrites() const;
    template <typename Isa>
    void ProcessGroup (const float* in, float* out);
};

} // namespace Morv
