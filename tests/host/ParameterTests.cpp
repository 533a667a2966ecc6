/*
 * Checks the parameter list the host sees: seventeen plug-in parameters in a fixed order followed
 * by the wrapper's bypass, their defaults, and the text each shows at chosen normalized values.
 * The name table doubles as the index map for all three tests, so its order must match the host's
 * parameter indices.
 */
#include "tests/host/FactoryModule.h"
#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

namespace
{
const char* const hostParameterNames[] = {
    "Dry",
    "Wet",
    "Decay",
    "Diffuse",
    "Early Size",
    "Late Size",
    "Low Cut",
    "High Cut",
    "Modulate",
    "Mod Rate",
    "Lows",
    "Highs",
    "Stages",
    "Shimmer",
    "Stereo",
    "Saturate",
    "Freeze",
    "Bypass"
};

// Every name in the table except the trailing bypass.
constexpr int numPluginParameters = 17;
} // namespace

TEST (HostParameters, SeventeenParametersThenTheHostBypass)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (hostParameterNames));

    for (int i = 0; i < parameters.size(); ++i)
    {
        SCOPED_TRACE (hostParameterNames[i]);
        EXPECT_EQ (parameters[i]->getName (1024), hostParameterNames[i]);
        EXPECT_EQ (parameters[i]->getParameterIndex(), i);
        // Each parameter, bypass included, starts at normalized 0, and its default is 0 too.
        EXPECT_EQ (parameters[i]->getDefaultValue(), 0.0f);
        EXPECT_EQ (parameters[i]->getValue(), 0.0f);
        EXPECT_TRUE (parameters[i]->isAutomatable());
        // No label: units are part of the value text, as the later test shows.
        EXPECT_EQ (parameters[i]->getLabel(), "");
    }

    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, parameters.getLast());
    auto* hostedBypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (bypass);
    ASSERT_NE (hostedBypass, nullptr);
    // The ID is the four-character code turned into a number, then into its decimal text by
    // juce::String.
    EXPECT_EQ (hostedBypass->getParameterID(), juce::String (FactoryModule::fourCharacterCode ("byps")));
}

// A fresh instance, with no "Basic Reverb" preset in the user's folder, stands
// at every parameter's default: the texts the host shows for it.
TEST (HostParameters, TheDefaultsReadAsTheirTexts)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    // Texts at normalized 0, in the order of hostParameterNames; for example, Low Cut reads 20 Hz
    // and Stages reads 1.
    const char* const defaultTexts[] = {
        "Muted",
        "Muted",
        "50 ms",
        "0%",
        "0%",
        "0%",
        "20 Hz",
        "200 Hz",
        "0%",
        "0%",
        "-10.0 dB",
        "-10.0 dB",
        "1",
        "Off",
        "Disabled",
        "Off",
        "Disabled"
    };

    const auto& parameters = instance->getParameters();
    // At least, not exactly: the bypass beyond index 16 is left out of the loop.
    ASSERT_GE (parameters.size(), numPluginParameters);

    for (int i = 0; i < numPluginParameters; ++i)
    {
        SCOPED_TRACE (hostParameterNames[i]);
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), defaultTexts[i]);
    }
}

TEST (HostParameters, TheHostShowsEachValueInItsUnit)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    struct Case
    {
        const char* name;
        float value;
        const char* text;
    };

    // Each row gives a normalized value and the text expected for it. Together with the default
    // texts, the rows pin both ends and the middle: Low Cut reads 20 Hz at 0, 416 Hz at 0.5 and
    // 2000 Hz at 1, and Stages reads 1, 6 and 12.
    const Case cases[] = {
        { "Dry", 1.0f, "0.0 dB" },
        { "Dry", 0.5f, "-15.0 dB" },
        { "Wet", 0.0001f, "-30.0 dB" },
        { "Decay", 0.25f, "327 ms" },
        { "Decay", 0.5f, "1.89 sec" },
        { "Decay", 0.75f, "10.7 sec" },
        { "Decay", 1.0f, "60.0 sec" },
        { "Diffuse", 0.01f, "1%" },
        { "Modulate", 0.01f, "0%" },
        { "Late Size", 1.0f, "100%" },
        { "Low Cut", 0.5f, "416 Hz" },
        { "Low Cut", 1.0f, "2000 Hz" },
        { "High Cut", 0.5f, "3360 Hz" },
        { "High Cut", 1.0f, "16000 Hz" },
        { "Mod Rate", 1.0f, "200%" },
        { "Lows", 0.5f, "-5.0 dB" },
        { "Highs", 0.9999f, "-0.0 dB" },
        { "Stages", 0.5f, "6" },
        { "Stages", 1.0f, "12" },
        { "Shimmer", 0.5f, "Down" },
        { "Shimmer", 0.7f, "+ Down" },
        { "Shimmer", 1.0f, "+ U/D" },
        { "Stereo", 0.5f, "Disabled" },
        { "Stereo", 1.0f, "Enabled" },
        { "Saturate", 0.5f, "Soft" },
        { "Saturate", 1.0f, "Hard" },
        { "Freeze", 1.0f, "Enabled" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + " at " + std::to_string (c.value));
        auto* parameter = HostedAudio::parameterNamed (*instance, c.name);
        // Asserted so a name missing from the list ends that case instead of dereferencing null.
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getText (c.value, 1024), c.text);
    }
}
