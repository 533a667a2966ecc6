#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

TEST (HostLayout, OneStereoInputAndOneStereoOutputByDefault)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST (HostLayout, SixtyFourBitProcessingIsRefused)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    EXPECT_FALSE (instance->supportsDoublePrecisionProcessing());
}
