/*
 * Builds the 17 host parameters, each a 0..1 float with step 0.0001 and default 0 whose text comes
 * from FormatParameter with its own index, and turns a normalised value into that text.
 * FormatParameter clamps the value, then picks by index one of the helpers below, each mapping
 * 0..1 onto a unit: decibels, milliseconds or seconds, hertz, percent, a stage count, a named
 * choice or an on/off state.
 */
#include "plugin/Parameters.h"

#include <cmath>

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (juce::AudioProcessorParameter::Listener* listener)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (int index = 0; index < numParameters; ++index)
    {
        // The index is captured by value, so each parameter formats with its own index.
        const auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction ([index] (float value, int maximumLength) {
            return FormatParameter (value, index, maximumLength);
        });

        auto parameter = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{ ParameterIds[index], 0 },
                                                                      ParameterLabel[index],
                                                                      juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f),
                                                                      0.0f,
                                                                      attributes);
        parameter->addListener (listener);
        layout.add (std::move (parameter));
    }

    return layout;
}

namespace
{
juce::String truncated (double number) { return juce::String ((int) number); }

juce::String level (double d)
{
    const double gain = d * 30.0 - 30.0;
    // A level of 0.5 gives -15.0 dB; only 0 reaches -30 and reads as Muted.
    return gain <= -30.0 ? juce::String ("Muted") : juce::String (gain, 1) + " dB";
}

juce::String decayTime (float v)
{
    // The power curve runs 1 to 1000 and is scaled to 0..1: v = 0.5 gives about 31.62, then
    // 0.0307, then 1.89 sec; v = 0 gives 50 ms and v = 1 about 60.0 sec.
    float e = std::pow (10.0f, v * 3.0f);
    e = (e - 1.0f) * 0.001001001f;
    const double seconds = (double) e * 59.95 + 0.05;

    if (seconds < 1.0)
        return truncated (seconds * 1000.0) + " ms";

    return juce::String (seconds, seconds < 10.0 ? 2 : 1) + " sec";
}

// Low Cut and High Cut share one curve: 2^(4v), mapped from 1..16 onto the frequency range.
juce::String cutFrequency (float v, float span, float lowest)
{
    const float f = ((std::pow (2.0f, v * 4.0f) - 1.0f) * 0.06666667f) * span + lowest;
    return truncated (f) + " Hz";
}

juce::String choice (double d, double scale, std::initializer_list<const char*> names)
{
    // The scales stop just short of the list's size so that 1 still lands on the last name: 1 ×
    // 5.999 truncates to 5.
    const auto k = (size_t) (int) (d * scale);
    return k < names.size() ? juce::String (names.begin()[k]) : juce::String();
}

juce::String onOff (float v) { return v > 0.5f ? "Enabled" : "Disabled"; }
} // namespace

juce::String FormatParameter (float value, int index, int /*maximumLength*/)
{
    // Callers keep to 0..1; clamping keeps every conversion to an integer defined.
    const float v = std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
    const double d = v;

    switch (index)
    {
        case 0:
        case 1:
            return level (d);
        case 2:
            return decayTime (v);
        case 3:
        case 4:
        case 5:
            return truncated (v * 100.0f) + "%";
        case 6:
            return cutFrequency (v, 1980.0f, 20.0f);
        case 7:
            return cutFrequency (v, 15800.0f, 200.0f);
        case 8:
            return truncated (d * 100.0) + "%";
        case 9:
            return truncated ((d + d) * 100.0) + "%";
        case 10:
        case 11:
            return juce::String (d * 10.0 - 10.0, 1) + " dB";
        case 12:
            // Stages run 1 to 12: 1 × 11.999 + 1 = 12.999, truncated to 12.
            return truncated (d * 11.999 + 1.0);
        case 13:
            return choice (d, 5.999, { "Off", "Up", "Down", "+ Up", "+ Down", "+ U/D" });
        case 14:
        case 16:
            return onOff (v);
        case 15:
            return choice (d, 2.999, { "Off", "Soft", "Hard" });
        default:
            return {};
    }
}
