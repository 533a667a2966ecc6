#include "engine/Biquad.h"

#include <cmath>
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

    // Up to this rate the coefficients are worked out in single precision.
    // Above it the lowest corners are so small a part of the rate that
    // single-precision coefficients can put a pole on or beyond the unit
    // circle (from about 384000 Hz for a 20 Hz high-pass).
    constexpr float highestSinglePrecisionRate = 192000.0f;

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

    template <typename T>
    struct Coefficients
    {
        T b0, b1, b2, a1, a2;
    };

    // The bilinear-transform designs for K = tan (pi f / fs); the shelves
    // have a fixed slope (rootTwo in place of 1 / q), a cut being the exact
    // inverse of the boost of the same size. Each expression keeps its order
    // of operations, on which the single-precision results depend.
    template <typename T>
    Coefficients<T> Design (int type, T K, T q, T V, bool boost, T rootTwo)
    {
        const T KK = K * K;
        const T one = 1;
        const T two = 2;
        switch (type)
        {
            case Biquad::LowPass:
            {
                const T norm = one / (K / q + one + KK);
                const T b0 = KK * norm;
                return { b0, b0 + b0, b0, two * (KK - one) * norm, (one - K / q + KK) * norm };
            }
            case Biquad::HighPass:
            {
                const T norm = one / (K / q + one + KK);
                return { norm, -two * norm, norm, two * (KK - one) * norm, (one - K / q + KK) * norm };
            }
            case Biquad::LowShelf:
            {
                const T sqrt2V = std::sqrt (V + V);
                if (boost)
                {
                    const T norm = one / (one + rootTwo * K + KK);
                    return { (one + sqrt2V * K + V * K * K) * norm,
                             two * (V * K * K - one) * norm,
                             (one - sqrt2V * K + V * K * K) * norm,
                             two * (KK - one) * norm,
                             (one - rootTwo * K + KK) * norm };
                }
                const T norm = one / (one + sqrt2V * K + V * K * K);
                return { (one + rootTwo * K + KK) * norm,
                         two * (KK - one) * norm,
                         (one - rootTwo * K + KK) * norm,
                         two * (V * K * K - one) * norm,
                         (one - sqrt2V * K + V * K * K) * norm };
            }
            case Biquad::HighShelf:
            {
                const T sqrt2V = std::sqrt (V + V);
                if (boost)
                {
                    const T norm = one / (one + rootTwo * K + KK);
                    return { (V + sqrt2V * K + KK) * norm,
                             two * (KK - V) * norm,
                             (V - sqrt2V * K + KK) * norm,
                             two * (KK - one) * norm,
                             (one - rootTwo * K + KK) * norm };
                }
                const T norm = one / (V + sqrt2V * K + KK);
                return { (one + rootTwo * K + KK) * norm,
                         two * (KK - one) * norm,
                         (one - rootTwo * K + KK) * norm,
                         two * (KK - V) * norm,
                         (V - sqrt2V * K + KK) * norm };
            }
            default:
                // Unknown types pass the signal through unchanged.
                return { one, 0, 0, 0, 0 };
        }
    }
} // namespace

Biquad::Biquad (int filterType, float cornerFrequency)
    : type (filterType)
    , frequency (cornerFrequency)
{
}

void Biquad::Update()
{
    if (sampleRate > highestSinglePrecisionRate)
    {
        UpdateInDoublePrecision();
        return;
    }

    const float V = Remembered (powerOfTen, fabsf (gainDb) / 20.0f, [] (float x) { return powf (10.0f, x); });

    const float highestCorner = highestCornerRatio * sampleRate;
    const float corner = frequency < highestCorner ? frequency : highestCorner;
    const float K = Remembered (tangent, (float) ((double) corner * pi * (double) inverseSampleRate), [] (float x) { return tanf (x); });

    const auto c = Design (type, K, q, V, gainDb >= 0.0f, sqrt2);
    b0 = c.b0;
    b1 = c.b1;
    b2 = c.b2;
    a1 = c.a1;
    a2 = c.a2;
}

void Biquad::UpdateInDoublePrecision()
{
    const double V = pow (10.0, fabs ((double) gainDb) / 20.0);
    const double highestCorner = (double) highestCornerRatio * (double) sampleRate;
    const double corner = (double) frequency < highestCorner ? (double) frequency : highestCorner;
    const double K = tan (corner * pi / (double) sampleRate);

    const auto c = Design (type, K, (double) q, V, gainDb >= 0.0f, sqrt (2.0));
    b0 = (float) c.b0;
    b1 = (float) c.b1;
    b2 = (float) c.b2;
    a1 = (float) c.a1;
    a2 = (float) c.a2;

    // Rounded one by one, a1 and a2 can split a double pole near z = 1 into
    // two real poles some 1e-4 apart, one of them on or beyond the unit
    // circle. Every design here (low- and high-pass at q 0.5 or more, the
    // shelves) has coincident or complex poles; kept so, they lie at radius
    // sqrt (a2), which rounding moves by less than 1e-7.
    const bool polesMeantComplex = type == LowShelf || type == HighShelf || q >= 0.5f;
    const double a1a1 = (double) a1 * (double) a1; // exact: a float's square fits a double
    if (polesMeantComplex && 4.0 * (double) a2 < a1a1)
    {
        a2 = (float) (a1a1 / 4.0);
        if (4.0 * (double) a2 < a1a1)
            a2 = nextafterf (a2, 2.0f);
    }

    // The gain at 0 Hz is 4 b0 / (1 + a1 + a2); with the poles this near
    // z = 1 their rounding alone would move it by several per cent.
    if (type == LowPass)
    {
        b0 = (float) ((1.0 + (double) a1 + (double) a2) / 4.0);
        b1 = b0 + b0;
        b2 = b0;
    }
}

} // namespace Morv
