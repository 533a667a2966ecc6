#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace
{
struct NotANumberCase
{
    const char* name;
    float value;
    // Automation sent with a block on the audio thread, or an edit on the message thread.
    bool withABlock;
};

class HostSetsNotANumber : public testing::TestWithParam<NotANumberCase>
{
};
} // namespace

// The plug-in keeps its last value; once the host's call is over and the
// message loop has run, the host reads that value back instead of its own.
TEST_P (HostSetsNotANumber, ReadsBackTheValueThePluginHolds)
{
    const auto& c = GetParam();
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    auto* decay = HostedAudio::parameterNamed (*instance, "Decay");
    ASSERT_NE (decay, nullptr);

    HostedAudio::setParameters (*instance, { { "Decay", 0.25f } });
    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    HostedAudio::process (*instance, block, 512);

    if (c.withABlock)
    {
        std::thread ([&] {
            decay->setValue (c.value);
            HostedAudio::process (*instance, block, 512);
        }).join();
    }
    else
    {
        decay->setValueNotifyingHost (c.value);
    }

    EXPECT_TRUE (TestSupport::dispatchMessagesUntil ([&] { return decay->getValue() == 0.25f; }, 2000))
        << "the host reads " << decay->getValue();

    // It stays so, with more blocks and messages.
    HostedAudio::process (*instance, block, 512);
    TestSupport::dispatchMessagesUntil ([] { return false; }, 200);
    EXPECT_EQ (decay->getValue(), 0.25f);
    EXPECT_EQ (decay->getCurrentValueAsText(), instance->getParameters()[2]->getText (0.25f, 1024));
}

INSTANTIATE_TEST_SUITE_P (Values,
                          HostSetsNotANumber,
                          testing::Values (NotANumberCase{ "NaNAsAnEdit", std::numeric_limits<float>::quiet_NaN(), false },
                                           NotANumberCase{ "NaNAsAutomation", std::numeric_limits<float>::quiet_NaN(), true }),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
