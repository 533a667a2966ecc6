/*
 * Checks which channel layouts the hosted instance offers and accepts, that a track with a mono
 * input still gets reverb on both outputs, and that double precision is declined. Each test
 * creates its own instance. The mono test creates a fresh one for each Stereo setting, so the
 * layout and state from the earlier pass do not carry over.
 */
#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>

TEST (HostLayout, OneStereoInputAndOneStereoOutputByDefault)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    // Asserted first so the getBus calls below have a bus at index 0 to return.
    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST (HostLayout, TheInputMayBeMonoOrStereoAndTheOutputOnlyStereo)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    struct Case
    {
        const char* what;
        juce::AudioChannelSet input, output;
        bool supported;
    };

    // No row for a disabled input: a VST3 host may switch any bus off whatever
    // the plug-in says, and the wrapper then feeds the plug-in silence.
    using Set = juce::AudioChannelSet;
    // One instance answers every row. Each row builds its own layout of one input bus and one
    // output bus, and only a mono or stereo input with a stereo output is expected to pass.
    const Case cases[] = {
        { "stereo in, stereo out", Set::stereo(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), true },
        { "stereo in, mono out", Set::stereo(), Set::mono(), false },
        { "mono in, mono out", Set::mono(), Set::mono(), false },
        { "three channels in, stereo out", Set::createLCR(), Set::stereo(), false },
        { "stereo in, three channels out", Set::stereo(), Set::createLCR(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (instance->checkBusesLayoutSupported (layout), c.supported);
    }
}

// A DAW that puts the plug-in on a mono track: one input channel, two output
// channels, and both output channels carry the reverb of that one input.
TEST (HostLayout, AMonoInputFeedsBothOutputs)
{
    for (const auto stereoMode : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (stereoMode > 0.5f ? "Stereo on" : "Stereo off");
        const auto instance = HostedTessary::createInstance();
        ASSERT_NE (instance, nullptr);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        // Set before prepareToPlay so the instance is prepared for one input channel and two
        // output channels.
        ASSERT_TRUE (instance->setBusesLayout (layout));
        EXPECT_EQ (instance->getTotalNumInputChannels(), 1);
        EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);

        // Dry muted: what comes out is the reverb alone.
        HostedAudio::makeAudible (*instance);
        HostedAudio::setParameters (*instance, { { "Dry", 0.0f }, { "Stereo", stereoMode } });

        instance->prepareToPlay (48000.0, 512);
        auto audio = HostedAudio::noise (48000);
        // The noise buffer has two channels; silencing channel 1 leaves channel 0 as the only
        // input, so any level on output channel 1 must come from the reverb of channel 0.
        audio.clear (1, 0, audio.getNumSamples());
        HostedAudio::process (*instance, audio, 512);
        instance->releaseResources();

        ASSERT_TRUE (HostedAudio::allFinite (audio));
        // An RMS above 1e-3 on each channel shows that both outputs carry the reverb, with either
        // Stereo setting.
        EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-3f);
        EXPECT_GT (audio.getRMSLevel (1, 0, audio.getNumSamples()), 1.0e-3f);
    }
}

TEST (HostLayout, SixtyFourBitProcessingIsRefused)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    // A host therefore processes this instance with float buffers only.
    EXPECT_FALSE (instance->supportsDoublePrecisionProcessing());
}
