#pragma once

namespace Morv
{

// A second-order section: settings, the coefficients that Update derives from
// them, and the state of a direct-form-I filter. Coefficients are normalised so
// that the leading feedback coefficient is 1.
class Biquad
{
public:
    enum Type : int
    {
        LowPass = 2,
        HighPass = 3,
        LowShelf = 7,
        HighShelf = 8
    };

    Biquad() = default;
    Biquad (int filterType, float cornerFrequency);

    // Recomputes a1, a2, b0, b1 and b2; the state is kept, so coefficients can
    // change while the filter runs.
    void Update();

    // One filter step: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, summed in that order.
    float Process (float x)
    {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void Process (float* samples, int n)
    {
        for (int i = 0; i < n; ++i)
            samples[i] = Process (samples[i]);
    }

    void Clear() { x1 = x2 = y1 = y2 = 0.0f; }

    // Takes every setting and coefficient of `other`; the state stays.
    void TakeSettingsFrom (const Biquad& other)
    {
        const float state[] = { x1, x2, y1, y2 };
        *this = other;
        x1 = state[0];
        x2 = state[1];
        y1 = state[2];
        y2 = state[3];
    }

    float sampleRate = 48000.0f;
    float inverseSampleRate = 1.0f / 48000.0f;
    float gainDb = 0.0f;
    float q = 0.5f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
    int type = LowPass;
    float frequency = 1000.0f;

private:
    // Update above 192000 Hz, where single precision cannot place the poles
    // of the lowest corners inside the unit circle.
    void UpdateInDoublePrecision();

    // The last arguments of the two library calls and their results: a change
    // of gain leaves the tangent as it was, a change of frequency the power.
    struct Memo
    {
        float argument = 0.0f;
        float result = 0.0f;
        bool valid = false;
    };
    Memo powerOfTen, tangent;
};

} // namespace Morv
