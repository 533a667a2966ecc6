#include "engine/Biquad.h"

#include <cstring>
#include <math.h>

namespace Morv
{

namespace
{
    constexpr double pi = 3.14159265358979323846;
    constexpr float sqrt2 = 1.4142135f;

    // The bilinear transform maps fs / 2 to K = infinity: corner frequencies are
    // kept this far below it, where K stays finite and the poles well inside the
    // unit circle. No frequency the engine sets (its 20000 Hz construction value
    // included) reaches the limit at 44100 Hz or more.
    constexpr float highestCornerRatio = 0.49f;

    template <typename Memo, typename Function>
    float Remembered (Memo& memo, float argument, Function function)
    {
        if (!memo.valid || std::memcmp (&memo.argument, &argument, sizeof argument) != 0)
        {
            memo.argument = argument;
            memo.result = function (argument);
            memo.valid = true;
        }
        return memo.result;
    }
} // namespace

Biquad::Biquad (int filterType, float cornerFrequency)
    : type (filterType)
    , frequency (cornerFrequency)
{
}

void Biquad::Update()
{
    const float V = Remembered (powerOfTen, fabsf (gainDb) / 20.0f, [] (float x) { return powf (10.0f, x); });

    const float highestCorner = highestCornerRatio * sampleRate;
    const float corner = frequency < highestCorner ? frequency : highestCorner;
    const float K = Remembered (tangent, (float) ((double) corner * pi * (double) inverseSampleRate), [] (float x) { return tanf (x); });
    const float KK = K * K;

    switch (type)
    {
        case LowPass:
        {
            const float norm = 1.0f / (K / q + 1.0f + KK);
            b0 = KK * norm;
            b1 = b0 + b0;
            b2 = b0;
            a1 = 2.0f * (KK - 1.0f) * norm;
            a2 = (1.0f - K / q + KK) * norm;
            break;
        }
        case HighPass:
        {
            const float norm = 1.0f / (K / q + 1.0f + KK);
            b0 = norm;
            b1 = -2.0f * norm;
            b2 = norm;
            a1 = 2.0f * (KK - 1.0f) * norm;
            a2 = (1.0f - K / q + KK) * norm;
            break;
        }
        case LowShelf:
        {
            const float sqrt2V = sqrtf (V + V);
            if (gainDb >= 0.0f)
            {
                const float norm = 1.0f / (1.0f + sqrt2 * K + KK);
                b0 = (1.0f + sqrt2V * K + V * K * K) * norm;
                b1 = 2.0f * (V * K * K - 1.0f) * norm;
                b2 = (1.0f - sqrt2V * K + V * K * K) * norm;
                a1 = 2.0f * (KK - 1.0f) * norm;
                a2 = (1.0f - sqrt2 * K + KK) * norm;
            }
            else
            {
                const float norm = 1.0f / (1.0f + sqrt2V * K + V * K * K);
                b0 = (1.0f + sqrt2 * K + KK) * norm;
                b1 = 2.0f * (KK - 1.0f) * norm;
                b2 = (1.0f - sqrt2 * K + KK) * norm;
                a1 = 2.0f * (V * K * K - 1.0f) * norm;
                a2 = (1.0f - sqrt2V * K + V * K * K) * norm;
            }
            break;
        }
        case HighShelf:
        {
            const float sqrt2V = sqrtf (V + V);
            if (gainDb >= 0.0f)
            {
                const float norm = 1.0f / (1.0f + sqrt2 * K + KK);
                b0 = (V + sqrt2V * K + KK) * norm;
                b1 = 2.0f * (KK - V) * norm;
                b2 = (V - sqrt2V * K + KK) * norm;
                a1 = 2.0f * (KK - 1.0f) * norm;
                a2 = (1.0f - sqrt2 * K + KK) * norm;
            }
            else
            {
                const float norm = 1.0f / (V + sqrt2V * K + KK);
                b0 = (1.0f + sqrt2 * K + KK) * norm;
                b1 = 2.0f * (KK - 1.0f) * norm;
                b2 = (1.0f - sqrt2 * K + KK) * norm;
                a1 = 2.0f * (KK - V) * norm;
                a2 = (V - sqrt2V * K + KK) * norm;
            }
            break;
        }
        default:
            // Unknown types pass the signal through unchanged.
            b0 = 1.0f;
            b1 = b2 = a1 = a2 = 0.0f;
            break;
    }
}

} // namespace Morv
