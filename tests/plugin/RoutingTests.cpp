/*
 * Compares the processor's output with engines driven directly through processLikeProcessor,
 * across input layouts, stereo on and off and block lengths. Other tests check that a restored
 * state, an empty block, a stereo switch and repeated prepareToPlay calls leave the output where
 * the engine references say it should be. A table checks which bus layouts are accepted, and the
 * last tests check the host-facing answers, the single program and the editor.
 */
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace
{
// An audible setting: dry and wet on, a long decay, some modulation and
// the octave-up shimmer, so that every engine stage shows in the output.
void makeAudible (MorvReverbAudioProcessor& processor, bool stereo)
{
    // Index 14 is the only value that depends on stereo; index 16 is held at 0.
    const float values[numParameters] = { 0.9f, 0.8f, 0.6f, 0.5f, 0.4f, 0.7f, 0.1f, 0.8f, 0.3f, 0.4f, 0.7f, 0.6f, 0.5f, 0.3f, stereo ? 1.0f : 0.0f, 0.4f, 0.0f };

    for (int index = 0; index < numParameters; ++index)
        setParameter (processor, index, values[index]);
}

// One routing scenario: whether the input bus is mono, the stereo setting, and the samples per
// block.
struct RoutingCase
{
    bool monoInput;
    bool stereo;
    int blockLength;
};

class Routing : public testing::TestWithParam<RoutingCase>
{
};

TEST_P (Routing, MatchesEnginesDrivenDirectly)
{
    const auto& c = GetParam();
    auto processor = makeProcessor();
    useMonoInput (*processor, c.monoInput);
    makeAudible (*processor, c.stereo);

    // The values are read back from the processor, so the engines receive exactly what its
    // parameters hold.
    const auto values = parameterValues (*processor);
    auto engine0 = makeEngine (0, values);
    auto engine1 = makeEngine (1, values);

    // Four consecutive blocks carry engine memory across block boundaries, so a difference in
    // state as well as within a block shows up.
    for (int block = 0; block < 4; ++block)
    {
        auto input = testSignal (c.blockLength, block);
        auto expected = input;
        // expected is computed before the second channel is altered, from channel 0 alone when the
        // input is mono.
        processLikeProcessor (*engine0, *engine1, expected, c.monoInput);

        // A mono bus still arrives as a two-channel buffer; its second
        // channel must play no part.
        if (c.monoInput)
            input.applyGain (1, 0, c.blockLength, -3.0f);

        const auto output = process (*processor, input);
        // ASSERT stops at the first block that differs, and reports its number.
        ASSERT_TRUE (sameSamples (output, expected)) << "block " << block;
    }
}

// Fields follow RoutingCase: monoInput, stereo, blockLength.
const RoutingCase routingCases[] = {
    { false, false, 512 },  // one engine, half the sum of both inputs
    { false, true, 512 },   // one engine per side
    { true, false, 512 },   // mono input into both engine inputs
    { true, true, 512 },    // both engines reverberate the dry mono input
    { false, true, 10000 }, // longer than the scratch block
    { true, true, 10000 },
    { false, false, 1 },
};

INSTANTIATE_TEST_SUITE_P (Layouts, Routing, testing::ValuesIn (routingCases));

TEST (Routing, MonoInputWithStereoOnGivesTheRightSideTheDryInput)
{
    auto processor = makeProcessor();
    useMonoInput (*processor, true);
    setParameter (*processor, 0, 0.0f); // dry muted: the output is the wet signal alone
    setParameter (*processor, 1, 1.0f);
    // Stereo on with a mono input bus.
    setParameter (*processor, 14, 1.0f);

    // The right side's wet signal from engine 1 alone, fed the dry input.
    const auto values = parameterValues (*processor);
    auto reference = makeEngine (1, values);
    const auto input = testSignal (2048, 7);
    std::vector<float> other (2048), right (2048);
    // Engine 1 takes the dry mono channel as its right input. other serves as its left input and
    // left output, and only the right output is kept.
    reference->Process (other.data(), input.getReadPointer (0), other.data(), right.data(), 2048);

    const auto output = process (*processor, input);
    // memcmp demands bit-identical samples on the right channel.
    EXPECT_EQ (std::memcmp (output.getReadPointer (1), right.data(), sizeof (float) * 2048), 0);
}

// Values off the 0.0001 step: the engines must get what the parameters
// hold, which is also what a saved state keeps.
TEST (Routing, RestoredInstanceSoundsLikeTheSavedOne)
{
    auto original = makeProcessor();
    original->prepareToPlay (48000.0, 512);
    makeAudible (*original, true);
    for (int index : { 0, 1, 2, 5, 7, 8, 9, 10 })
        setParameter (*original, index, 0.123456f + 0.0654321f * (float) index);

    auto restored = makeProcessor();
    restored->prepareToPlay (48000.0, 512);
    const auto state = stateOf (*original);
    // The restore goes into a separate instance prepared at the same rate.
    restored->setStateInformation (state.getData(), (int) state.getSize());

    for (int block = 0; block < 3; ++block)
    {
        const auto input = testSignal (4800, block);
        // process reseeds std::rand before each call, so both instances draw the same random
        // sequence.
        ASSERT_TRUE (sameSamples (process (*original, input), process (*restored, input))) << "block " << block;
    }
}

TEST (Routing, EmptyBlockChangesNothing)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    makeAudible (*processor, false);
    auto control = makeProcessor();
    control->prepareToPlay (48000.0, 512);
    makeAudible (*control, false);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    // A zero-sample block; control never receives it, so equal output afterwards shows it left no
    // trace.
    processor->processBlock (empty, midi);

    const auto input = testSignal (700, 3);
    EXPECT_TRUE (sameSamples (process (*processor, input), process (*control, input)));
}

TEST (Routing, StereoParameterChangeTakesTheTwoEngineRoadAndClearsMemories)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    makeAudible (*processor, false);

    auto values = parameterValues (*processor);
    auto engine0 = makeEngine (0, values);
    auto engine1 = makeEngine (1, values);

    auto input = testSignal (1500, 11);
    auto expected = input;
    processLikeProcessor (*engine0, *engine1, expected, false);
    ASSERT_TRUE (sameSamples (process (*processor, input), expected));

    // The listener callback is called directly, not through setParameter, with index 14 turned on.
    processor->parameterValueChanged (14, 1.0f);
    engine0->SetParameter (14, 1.0);
    engine1->SetParameter (14, 1.0);
    // Confirms that the engines are now stereo, so processLikeProcessor takes the two-engine
    // branch.
    ASSERT_TRUE (engine0->stereo);

    input = testSignal (1500, 12);
    expected = input;
    processLikeProcessor (*engine0, *engine1, expected, false);
    EXPECT_TRUE (sameSamples (process (*processor, input), expected));
}

TEST (Routing, FreshInstanceIsSilent)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->getProgramName (0), "-----");

    const auto output = process (*processor, testSignal (4096, 5));
    // The peak over every channel must be exactly zero, so with default settings neither dry nor
    // wet signal reaches the output.
    EXPECT_EQ (output.getMagnitude (0, 4096), 0.0f);
}

TEST (PrepareToPlay, SameRateLeavesTheEnginesAlone)
{
    auto processor = makeProcessor();
    auto control = makeProcessor();

    // Both instances get the same preparation, settings and first block, so their states match
    // before the re-prepare.
    for (auto* p : { processor.get(), control.get() })
    {
        p->prepareToPlay (48000.0, 512);
        makeAudible (*p, false);
        process (*p, testSignal (3000, 1));
    }

    // Engines re-initialised at 48000 would reset their shimmer and differ from the control.
    processor->releaseResources();
    // Only the block size changes; the rate stays 48000.
    processor->prepareToPlay (48000.0, 256);

    const auto input = testSignal (3000, 2);
    EXPECT_TRUE (sameSamples (process (*processor, input), process (*control, input)));
}

TEST (PrepareToPlay, RateWithAFractionReinitialisesTheEnginesOnEveryCall)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (44100.5, 512);
    makeAudible (*processor, false);

    // Short paths into the shimmer, so that its reset shows within a few blocks.
    setParameter (*processor, 4, 0.0f);
    setParameter (*processor, 12, 0.0f);

    const auto values = parameterValues (*processor);
    // The reference engines run at 44100, the whole part of 44100.5, and the expected output shows
    // the processor matching them.
    auto engine0 = makeEngine (0, values, 44100);
    auto engine1 = makeEngine (1, values, 44100);
    auto untouched0 = makeEngine (0, values, 44100);
    auto untouched1 = makeEngine (1, values, 44100);

    for (int block = 0; block < 4; ++block)
    {
        const auto input = testSignal (4800, block);
        auto expected = input;
        auto withoutReinitialising = input;
        processLikeProcessor (*engine0, *engine1, expected, false);
        processLikeProcessor (*untouched0, *untouched1, withoutReinitialising, false);

        const auto output = process (*processor, input);
        ASSERT_TRUE (sameSamples (output, expected)) << "block " << block;

        // Block 0 comes before any re-prepare, so both references agree there; a difference is
        // expected only from block 1 on.
        if (block > 0)
        {
            EXPECT_FALSE (sameSamples (output, withoutReinitialising)) << "block " << block;
        }

        processor->prepareToPlay (44100.5, 512);
        // Mirrors the processor's re-initialisation, even though the rate is unchanged.
        engine0->SetSamplerate (44100);
        engine1->SetSamplerate (44100);
    }
}

// When hasInputBus or hasOutputBus is false, that bus list is left empty; supported is the answer
// expected.
struct LayoutCase
{
    juce::AudioChannelSet input;
    bool hasInputBus;
    juce::AudioChannelSet output;
    bool hasOutputBus;
    bool supported;
};

class BusesLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (BusesLayout, FollowsTheChannelCounts)
{
    const auto& c = GetParam();
    juce::AudioProcessor::BusesLayout layout;

    if (c.hasInputBus)
        layout.inputBuses.add (c.input);

    if (c.hasOutputBus)
        layout.outputBuses.add (c.output);

    auto processor = makeProcessor();
    EXPECT_EQ (processor->isBusesLayoutSupported (layout), c.supported);
}

using Set = juce::AudioChannelSet;

// Only an output of two channels with an input of one or two channels is accepted; a disabled or
// missing bus is refused.
const LayoutCase layoutCases[] = {
    { Set::mono(), true, Set::stereo(), true, true },
    { Set::stereo(), true, Set::stereo(), true, true },
    { Set::discreteChannels (2), true, Set::discreteChannels (2), true, true }, // counts, not sets
    { Set::stereo(), true, Set::mono(), true, false },
    { Set::createLCR(), true, Set::stereo(), true, false },
    { Set::quadraphonic(), true, Set::stereo(), true, false },
    { Set::disabled(), true, Set::stereo(), true, false },
    { Set(), false, Set::stereo(), true, false }, // no input bus
    { Set::stereo(), true, Set(), false, false }, // no output bus
    { Set::stereo(), true, Set::createLCR(), true, false },
    { Set::mono(), true, Set::mono(), true, false },
};

INSTANTIATE_TEST_SUITE_P (Table, BusesLayout, testing::ValuesIn (layoutCases));

TEST (Processor, AnswersTheHostsQuestions)
{
    auto processor = makeProcessor();
    EXPECT_EQ (processor->getName(), "Tessary");
    EXPECT_GT (processor->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_FALSE (processor->supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor->getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (processor->getBypassParameter(), nullptr);
}

TEST (Processor, HasOneProgramNamedAfterThePreset)
{
    auto processor = makeProcessor();
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "-----");

    // Out-of-range indices still rename program 0, and the current program stays 0.
    processor->changeProgramName (3, "Hall");
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getProgramName (0), "Hall");
    // The index is ignored: any index returns the same name.
    EXPECT_EQ (processor->getProgramName (7), "Hall");
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

TEST (Processor, CreatesAnEditor)
{
    auto processor = makeProcessor();
    // The unique_ptr owns the returned editor, and getActiveEditor must point at that same object.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
}
} // namespace
