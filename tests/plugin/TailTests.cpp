#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TestSupport;

namespace
{
// The settings that ring longest: the longest decay and sizes, all twelve
// diffusers, the strongest tank all-passes (Diffuse 0) without modulation to
// spread their resonances, nothing filtered away, the wet signal alone.
void ringLongest (MorvReverbAudioProcessor& processor)
{
    //                                    Dry   Wet   Decay Diff  Early Late  LowC  HighC Mod   Rate  Lows  Highs Stages Shim Stereo Sat Freeze
    const float values[numParameters] = { 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    for (int index = 0; index < numParameters; ++index)
        setParameter (processor, index, values[index]);
}

struct DecayCase
{
    const char* name;
    double sampleRate;
    // Full-scale input before silence: one sample (an impulse), or noise.
    double inputSeconds;
};

// Plays full-scale input, then silence for `seconds` in all, in blocks of the
// engine's longest chunk (which rings longest); returns the time of the last
// sample that is not 96 dB below full scale.
double lastLoudSecond (MorvReverbAudioProcessor& processor, const DecayCase& c, double seconds)
{
    constexpr int blockSize = 1024;
    const float quiet = std::pow (10.0f, -96.0f / 20.0f);
    const auto total = (juce::int64) (seconds * c.sampleRate);
    const auto inputEnd = std::max ((juce::int64) 1, (juce::int64) (c.inputSeconds * c.sampleRate));
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    juce::int64 lastLoud = -1;

    for (juce::int64 start = 0; start < total; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const bool input = start + i < inputEnd;
            const bool impulse = inputEnd == 1;
            buffer.setSample (0, i, input ? (impulse ? 1.0f : random.nextFloat() * 2.0f - 1.0f) : 0.0f);
            buffer.setSample (1, i, input ? (impulse ? 1.0f : random.nextFloat() * 2.0f - 1.0f) : 0.0f);
        }

        processor.processBlock (buffer, midi);

        for (int i = 0; i < blockSize; ++i)
            if (std::abs (buffer.getSample (0, i)) > quiet || std::abs (buffer.getSample (1, i)) > quiet)
                lastLoud = start + i;
    }

    return (double) (lastLoud - inputEnd) / c.sampleRate;
}

class TailCoversTheLongestRing : public testing::TestWithParam<DecayCase>
{
};

// Plays for a tenth longer than the reported tail: a ring that outlasts the
// tail shows as loud samples past it.
TEST_P (TailCoversTheLongestRing, UntilTheOutputIs96DecibelsBelowFullScale)
{
    const auto& c = GetParam();
    auto processor = makeProcessor();
    processor->prepareToPlay (c.sampleRate, 1024);
    ringLongest (*processor);

    const double tail = processor->getTailLengthSeconds();
    ASSERT_TRUE (std::isfinite (tail));

    const double ring = lastLoudSecond (*processor, c, c.inputSeconds + tail * 1.1);
    std::printf ("%s: rings %.1f s after the input ends; the tail reported is %.1f s\n", c.name, ring, tail);

    // A reverb that long must ring for minutes: anything less means the
    // settings did not take.
    EXPECT_GT (ring, 300.0);
    EXPECT_GE (tail, ring);
}

INSTANTIATE_TEST_SUITE_P (LongestSettings,
                          TailCoversTheLongestRing,
                          testing::Values (DecayCase{ "ImpulseAt48000Hz", 48000.0, 0.0 },
                                           DecayCase{ "NoiseHeld100SecondsAt22050Hz", 22050.0, 100.0 }),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// Hosts often read the tail only when they activate the plug-in, so with
// Freeze off it is the longest over every setting, whatever the current ones;
// Freeze holds the tail for as long as it is on.
TEST (Tail, InfiniteWhileFreezeIsOnAndTheLongestFigureOtherwise)
{
    auto processor = makeProcessor();
    const double longest = processor->getTailLengthSeconds();
    EXPECT_TRUE (std::isfinite (longest));

    const float shortest[numParameters] = {};
    for (int index = 0; index < numParameters; ++index)
        setParameter (*processor, index, shortest[index]);
    EXPECT_EQ (processor->getTailLengthSeconds(), longest);

    struct FreezeCase
    {
        float value;
        bool infinite;
    };
    const FreezeCase cases[] = { { 1.0f, true }, { 0.5f, false }, { 0.5001f, true }, { 0.0f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        setParameter (*processor, Morv::MorvRev::Freeze, c.value);
        EXPECT_EQ (processor->getTailLengthSeconds(), c.infinite ? std::numeric_limits<double>::infinity() : longest);
    }

    // A value that is not a number leaves Freeze, and so the tail, as it was.
    setParameter (*processor, Morv::MorvRev::Freeze, 1.0f);
    setParameter (*processor, Morv::MorvRev::Freeze, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (processor->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}
} // namespace
