/*
 * Checks the two parameter tables, the parameters that a processor builds from them, and the texts
 * FormatParameter gives for normalised values. The tables are compared entry by entry in index
 * order, and each ends in a null entry. Each parameter the processor lists is matched to its table
 * entry by position and checked for a 0..1 range, steps of 0.0001 and a default of 0.
 * FormatParameter's texts are compared with four tables through one parameterised test: values of
 * 0, 1 and 0.5 for every index, and edge cases. A few direct tests cover maximum lengths, the
 * change of Decay from milliseconds to seconds, and values outside the range.
 */
#include "plugin/Parameters.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The position in these arrays is the index that the processor's parameter list and
// FormatParameter both use, so an entry out of order fails here and not somewhere further on.
TEST (Parameters, TablesNameSeventeenParametersInIndexOrder)
{
    const char* ids[] = { "Dry", "Wet", "Decay", "Diffuse", "EarlySize", "LateSize", "LowCut", "HighCut", "Modulate", "ModRate", "Lows", "Highs", "Stages", "Shimmer", "Stereo", "Saturate", "Freeze" };
    const char* labels[] = { "Dry", "Wet", "Decay", "Diffuse", "Early Size", "Late Size", "Low Cut", "High Cut", "Modulate", "Mod Rate", "Lows", "Highs", "Stages", "Shimmer", "Stereo", "Saturate", "Freeze" };

    for (int index = 0; index < numParameters; ++index)
    {
        EXPECT_STREQ (ParameterIds[index], ids[index]);
        EXPECT_STREQ (ParameterLabel[index], labels[index]);
    }

    // Index numParameters must hold nullptr in both tables, so a loop that walks a table until it
    // meets null stops after the seventeenth entry.
    EXPECT_EQ (ParameterIds[numParameters], nullptr);
    EXPECT_EQ (ParameterLabel[numParameters], nullptr);
}

TEST (Parameters, ProcessorHoldsSeventeenZeroToOneParametersInTenThousandthStepsWithIdsNamesAndZeroDefaults)
{
    auto processor = TestSupport::makeProcessor();
    const auto& list = processor->getParameters();
    ASSERT_EQ (list.size(), numParameters);

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (ParameterIds[index]);
        // ASSERT_NE returns from the whole test body, so the first parameter that is not an
        // AudioParameterFloat ends the loop and none of its members are read.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (list[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterIndex(), index);
        EXPECT_EQ (parameter->paramID, ParameterIds[index]);
        EXPECT_EQ (parameter->getVersionHint(), 0);
        // A maximum length of 100 is longer than any label, so the full label must come back.
        EXPECT_EQ (parameter->getName (100), ParameterLabel[index]);
        EXPECT_EQ (parameter->getLabel(), "");

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, 1.0f);
        EXPECT_EQ (range.interval, 0.0001f);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // Snapping rounds to the nearest step: 0.12345678 is 1234.5678 steps of 0.0001, which
        // rounds to 1235 steps and so to 0.1235.
        EXPECT_EQ (range.snapToLegalValue (0.12345678f), 0.1235f);

        // Called through AudioProcessorParameter, the base class through which the host's text
        // further down is also read.
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getDefaultValue(), 0.0f);
        EXPECT_EQ (parameter->get(), 0.0f);
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());

        // The host's text is FormatParameter's, never shortened.
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getText (0.5f, 1), FormatParameter (0.5f, index, 1));
    }
}

// One expected text for a normalised value given to FormatParameter with a parameter index.
struct FormatCase
{
    float value;
    int index;
    const char* text;
};

class FormatParameterTexts : public testing::TestWithParam<FormatCase>
{
};

TEST_P (FormatParameterTexts, MatchTheTable)
{
    const auto& c = GetParam();
    // A maximum length of 100 is longer than every expected text, so no case can pass or fail
    // because of shortening.
    EXPECT_EQ (FormatParameter (c.value, c.index, 100), c.text) << "value " << c.value << ", index " << c.index;
}

// 0.01f is what snapping to steps of 0.0001 gives for 100 steps.
constexpr float stepNearestOneHundredth = 0.01f;

// Every default is 0, so these are also the texts of the defaults.
const FormatCase atZero[] = {
    { 0.0f, 0, "Muted" },
    { 0.0f, 1, "Muted" },
    { 0.0f, 2, "50 ms" },
    { 0.0f, 3, "0%" },
    { 0.0f, 4, "0%" },
    { 0.0f, 5, "0%" },
    { 0.0f, 6, "20 Hz" },
    { 0.0f, 7, "200 Hz" },
    { 0.0f, 8, "0%" },
    { 0.0f, 9, "0%" },
    { 0.0f, 10, "-10.0 dB" },
    { 0.0f, 11, "-10.0 dB" },
    { 0.0f, 12, "1" },
    { 0.0f, 13, "Off" },
    { 0.0f, 14, "Disabled" },
    { 0.0f, 15, "Off" },
    { 0.0f, 16, "Disabled" },
};

// At 1 each text shows the top of that parameter's scale: for example, Decay reads 60.0 sec, Mod
// Rate 200% and Stages 12.
const FormatCase atOne[] = {
    { 1.0f, 0, "0.0 dB" },
    { 1.0f, 1, "0.0 dB" },
    { 1.0f, 2, "60.0 sec" },
    { 1.0f, 3, "100%" },
    { 1.0f, 4, "100%" },
    { 1.0f, 5, "100%" },
    { 1.0f, 6, "2000 Hz" },
    { 1.0f, 7, "16000 Hz" },
    { 1.0f, 8, "100%" },
    { 1.0f, 9, "200%" },
    { 1.0f, 10, "0.0 dB" },
    { 1.0f, 11, "0.0 dB" },
    { 1.0f, 12, "12" },
    { 1.0f, 13, "+ U/D" },
    { 1.0f, 14, "Enabled" },
    { 1.0f, 15, "Hard" },
    { 1.0f, 16, "Enabled" },
};

// 0.5 is not greater than 0.5: Stereo and Freeze stay disabled.
const FormatCase atOneHalf[] = {
    { 0.5f, 0, "-15.0 dB" },
    { 0.5f, 1, "-15.0 dB" },
    { 0.5f, 2, "1.89 sec" },
    { 0.5f, 3, "50%" },
    { 0.5f, 4, "50%" },
    { 0.5f, 5, "50%" },
    { 0.5f, 6, "416 Hz" },
    { 0.5f, 7, "3360 Hz" },
    { 0.5f, 8, "50%" },
    { 0.5f, 9, "100%" },
    { 0.5f, 10, "-5.0 dB" },
    { 0.5f, 11, "-5.0 dB" },
    { 0.5f, 12, "6" },
    { 0.5f, 13, "Down" },
    { 0.5f, 14, "Disabled" },
    { 0.5f, 15, "Soft" },
    { 0.5f, 16, "Disabled" },
};

// Besides the single values, the cases show Decay between its ends (0.25 reads 327 ms, 0.75 reads
// 10.7 sec) and show that every index outside 0 to 16 gives an empty text, down to the smallest
// int.
const FormatCase edgeCases[] = {
    { 0.25f, 2, "327 ms" },
    { 0.75f, 2, "10.7 sec" },
    { 0.0001f, 0, "-30.0 dB" }, // the first step above 0 is not muted
    { 0.0001f, 1, "-30.0 dB" },
    { 0.9999f, 0, "-0.0 dB" }, // a negative value rounding to zero keeps its sign
    { 0.9999f, 1, "-0.0 dB" },
    { 0.9999f, 10, "-0.0 dB" },
    { 0.9999f, 11, "-0.0 dB" },
    { stepNearestOneHundredth, 3, "1%" }, // single precision
    { stepNearestOneHundredth, 4, "1%" },
    { stepNearestOneHundredth, 5, "1%" },
    { stepNearestOneHundredth, 8, "0%" }, // double precision
    { 0.7f, 13, "+ Down" },
    { 0.5001f, 14, "Enabled" },
    { 0.5001f, 16, "Enabled" },
    { 0.5f, -1, "" }, // indices outside 0 to 16
    { 0.5f, 17, "" },
    { 0.5f, 1000, "" },
    { 0.5f, std::numeric_limits<int>::min(), "" },
};

// Each table is its own instantiation, so a failing case is named after the table it comes from.
INSTANTIATE_TEST_SUITE_P (AtZero, FormatParameterTexts, testing::ValuesIn (atZero));
INSTANTIATE_TEST_SUITE_P (AtOne, FormatParameterTexts, testing::ValuesIn (atOne));
INSTANTIATE_TEST_SUITE_P (AtOneHalf, FormatParameterTexts, testing::ValuesIn (atOneHalf));
INSTANTIATE_TEST_SUITE_P (EdgeCases, FormatParameterTexts, testing::ValuesIn (edgeCases));

// Maximum lengths of 2 and of 0 still give the whole text.
TEST (FormatParameter, DoesNotShortenToTheMaximumLength)
{
    EXPECT_EQ (FormatParameter (0.7f, 13, 2), "+ Down");
    EXPECT_EQ (FormatParameter (1.0f, 2, 0), "60.0 sec");
}

// Walks every one of the 10001 steps of the range and stops at the first text that ends in " sec".
// That text must be "1.00 sec" and the one before it must be "999 ms", so no step reads as
// something like "1000 ms" and none falls between the two. If no step reads in seconds, the loop
// runs out and the test fails.
TEST (FormatParameter, DecayGoesFrom999MillisecondsTo1Second)
{
    const juce::NormalisableRange<float> range (0.0f, 1.0f, 0.0001f);
    juce::String previous;

    for (int step = 0; step <= 10000; ++step)
    {
        // step * 0.0001f in float does not always land exactly on a step, so the value is snapped
        // to the value a parameter would hold.
        const auto text = FormatParameter (range.snapToLegalValue ((float) step * 0.0001f), 2, 100);

        if (text.endsWith (" sec"))
        {
            EXPECT_EQ (previous, "999 ms");
            EXPECT_EQ (text, "1.00 sec");
            return;
        }

        previous = text;
    }

    FAIL() << "no step reads in seconds";
}

// A value below 0 reads like 0 and one above 1 reads like 1: Shimmer at -3 reads Off and at 7
// reads + U/D. NaN given to Saturate reads Off, and 1e30 given to Stages reads 12.
TEST (FormatParameter, ValuesOutsideTheRangeGiveBoundedTexts)
{
    EXPECT_EQ (FormatParameter (-3.0f, 13, 10), "Off");
    EXPECT_EQ (FormatParameter (7.0f, 13, 10), "+ U/D");
    EXPECT_EQ (FormatParameter (std::numeric_limits<float>::quiet_NaN(), 15, 10), "Off");
    EXPECT_EQ (FormatParameter (1.0e30f, 12, 10), "12");
}
} // namespace
