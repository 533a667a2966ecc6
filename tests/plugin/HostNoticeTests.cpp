#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace TestSupport;

namespace
{
// Stands in for JUCE's VST3 wrapper: it hears the processor's parameter
// notifications and passes them to the host, except those made during the
// host's own call into the plug-in, on the thread of that call.
class WrapperStandIn : public juce::AudioProcessorListener
{
public:
    // A host call that sets parameter `index`, as the wrapper makes it.
    void hostSets (juce::AudioProcessorParameter& parameter, float value)
    {
        inHostCall = true;
        parameter.setValueNotifyingHost (value);
        inHostCall = false;
    }

    float lastToldHost() const { return told.load(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float value) override
    {
        if (!inHostCall)
            told.store (value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    static thread_local bool inHostCall;
    std::atomic<float> told{ std::numeric_limits<float>::quiet_NaN() };
};

thread_local bool WrapperStandIn::inHostCall = false;

struct NotANumberCase
{
    const char* name;
    float value;
    // The host's call comes on the audio thread (automation) or on the message thread.
    bool fromAudioThread;
};

class HostSendsNotANumber : public testing::TestWithParam<NotANumberCase>
{
};

// The parameter puts its last value back inside the host's call, where the
// wrapper tells the host nothing; once the message loop runs, the host hears
// the value the plug-in holds.
TEST_P (HostSendsNotANumber, IsToldTheValueThePluginHoldsOnceItsCallIsOver)
{
    const auto& c = GetParam();
    auto processor = makeProcessor();
    WrapperStandIn wrapper;
    auto& decay = parameter (*processor, Morv::MorvRev::Decay);
    setParameter (*processor, Morv::MorvRev::Decay, 0.25f);
    processor->addListener (&wrapper);

    if (c.fromAudioThread)
        std::thread ([&] { wrapper.hostSets (decay, c.value); }).join();
    else
        wrapper.hostSets (decay, c.value);

    EXPECT_EQ (decay.getValue(), 0.25f);
    EXPECT_TRUE (dispatchMessagesUntil ([&] { return wrapper.lastToldHost() == 0.25f; }));
    processor->removeListener (&wrapper);
}

INSTANTIATE_TEST_SUITE_P (Values,
                          HostSendsNotANumber,
                          testing::Values (NotANumberCase{ "NaNFromTheMessageThread", std::numeric_limits<float>::quiet_NaN(), false },
                                           NotANumberCase{ "NaNFromTheAudioThread", std::numeric_limits<float>::quiet_NaN(), true },
                                           NotANumberCase{ "InfinityFromTheAudioThread", std::numeric_limits<float>::infinity(), true }),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// Telling the host again does not reach the engines a second time: for
// Stereo that would clear the reverb that is ringing.
TEST (HostSendsNotANumber, TellingTheHostLeavesTheRingingReverbAlone)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    const float values[numParameters] = { 0.0f, 1.0f, 0.8f, 0.5f, 0.5f, 0.7f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f };
    for (int index = 0; index < numParameters; ++index)
        setParameter (*processor, index, values[index]);
    process (*processor, testSignal (4096, 1));

    WrapperStandIn wrapper;
    processor->addListener (&wrapper);
    wrapper.hostSets (parameter (*processor, Morv::MorvRev::Stereo), std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (dispatchMessagesUntil ([&] { return wrapper.lastToldHost() == 1.0f; }));
    processor->removeListener (&wrapper);

    juce::AudioBuffer<float> silence (2, 1024);
    silence.clear();
    const auto tail = process (*processor, silence);
    EXPECT_GT (tail.getMagnitude (0, 1024), 1.0e-3f);
}
} // namespace
