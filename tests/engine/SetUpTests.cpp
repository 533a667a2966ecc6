/*
 * Checks the state the engine is built with and what later parameter and sample rate calls leave
 * in its delays, filters and pitch shifters. Each test makes an engine through MakeEngine, drives
 * it only through SetParameter, SetSamplerate or Process, and then reads its public fields
 * directly. The expected delay lengths are pinned as integers, so a change to rounding or scaling
 * shows up as a mismatch of a few samples. Engines start at 48000 Hz; the rate tests move them to
 * 44100 and 192000.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using EngineTest::MakeEngine;
using Morv::MorvRev;

// The same defaults are expected for the left engine (channel 0) and the right one (channel 1),
// apart from isRightChannel.
TEST (EngineSetUp, ConstructionValues)
{
    for (int channel : { 0, 1 })
    {
        auto engine = MakeEngine (channel);
        EXPECT_EQ (engine->isRightChannel, channel == 1);
        EXPECT_EQ (engine->sampleRate, 48000);
        EXPECT_FALSE (engine->stereo);
        EXPECT_EQ (engine->decaySeconds, 5.0f);
        EXPECT_EQ (engine->wetGain, 0.0f);
        EXPECT_EQ (engine->dryGain, 1.0f);
        EXPECT_EQ (engine->earlySize, 0.1f);
        EXPECT_EQ (engine->lateAllpassScale, 1.0f);
        EXPECT_EQ (engine->lateSize, 0.1f);
        EXPECT_EQ (engine->modDepth, 0.2f);
        EXPECT_EQ (engine->modRate, 0.5f);
        EXPECT_EQ (engine->tankAllpassCoef, 0.7f);
        EXPECT_EQ (engine->stages, 4);
        EXPECT_FALSE (engine->freeze);
        EXPECT_EQ (engine->freezeSmoothed, 0.0f);
        EXPECT_EQ (engine->shimmerMode, 0);
        EXPECT_EQ (engine->saturateMode, 0);
        EXPECT_EQ (engine->shiftDown.ratio, 0.5f);
        EXPECT_EQ (engine->shiftUp.ratio, 2.0f);

        // Holds a reference into the engine, so these cases are only valid while the engine is
        // alive inside this loop pass.
        struct FilterCase
        {
            const Morv::Biquad& filter;
            int type;
            float frequency;
        };
        for (const auto& f : { FilterCase{ engine->lowPass, Morv::Biquad::LowPass, 20000.0f },
                               FilterCase{ engine->highPass, Morv::Biquad::HighPass, 20.0f },
                               FilterCase{ engine->lowShelf, Morv::Biquad::LowShelf, 150.0f },
                               FilterCase{ engine->highShelf, Morv::Biquad::HighShelf, 4000.0f } })
        {
            EXPECT_EQ (f.filter.type, f.type);
            EXPECT_EQ (f.filter.frequency, f.frequency);
            EXPECT_EQ (f.filter.sampleRate, 48000.0f);
            EXPECT_EQ (f.filter.inverseSampleRate, 1.0f / 48000.0f);
            EXPECT_EQ (f.filter.gainDb, 0.0f);
            EXPECT_EQ (f.filter.q, 0.5f);
            EXPECT_EQ (f.filter.x1, 0.0f);
            // Of the filter memory, only x1 and y2 are checked to start at zero.
            EXPECT_EQ (f.filter.y2, 0.0f);
        }
    }
}

TEST (EngineSetUp, DiffuserDelaysAtFortyEightKilohertz)
{
    auto engine = MakeEngine();
    // With the early size parameter at 0, the twelve diffuser lengths below are what 48 kHz gives.
    engine->SetParameter (MorvRev::EarlySize, 0.0);
    const int expected[] = { 272, 283, 312, 323, 335, 348, 363, 387, 399, 414, 433, 461 };
    for (int i = 0; i < MorvRev::diffuserCount; ++i)
    {
        EXPECT_EQ (engine->diffusers[i].delay, expected[i]) << i;
        EXPECT_EQ (engine->diffusers[i].gain, 0.73f);
        EXPECT_TRUE (engine->diffusers[i].interpolate);
    }
}

TEST (EngineSetUp, TankDelaysAtFortyEightKilohertz)
{
    auto engine = MakeEngine();
    // The tank line and allpass lengths are taken with the late size at 1.
    engine->SetParameter (MorvRev::LateSize, 1.0);
    const int lines[] = { 3526, 4606, 4997, 5660 };
    const int allpasses[] = { 3374, 3768, 4220, 4423 };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (engine->tankDelays[k].delay, lines[k]) << k;
        EXPECT_EQ (engine->tankAllpasses[k].delay, allpasses[k]) << k;
        EXPECT_EQ (engine->tankAllpasses[k].gain, engine->tankAllpassCoef);
    }
}

// Every size and the modulation are at full at the highest rate, so these are the longest lengths
// the engine sets. A cap on delay length would show up as a mismatch.
TEST (EngineSetUp, LongestDelaysAtOneHundredNinetyTwoKilohertzAreUnlimited)
{
    auto engine = MakeEngine();
    engine->SetSamplerate (192000);
    engine->SetParameter (MorvRev::EarlySize, 1.0);
    engine->SetParameter (MorvRev::LateSize, 1.0);
    engine->SetParameter (MorvRev::Modulate, 1.0);
    EXPECT_EQ (engine->diffusers[11].delay, 18469);
    EXPECT_EQ (engine->tankAllpasses[3].delay, 17694);
    EXPECT_EQ (engine->tankDelays[3].delay, 22643);
    EXPECT_EQ (engine->tankDelays[0].delay, 14104);
}

TEST (EngineSetUp, ModulationSettings)
{
    auto engine = MakeEngine();
    engine->SetParameter (MorvRev::Modulate, 0.5);
    engine->SetParameter (MorvRev::ModRate, 0.5);

    // With Modulate at 0.5, the diffusers and tank allpasses get a depth of 30 samples and the
    // tank lines get their own depths. Each rate is a per-sample increment: a frequency in Hz
    // divided by 48000.
    EXPECT_EQ (engine->diffusers[0].depth, 30.0f);
    EXPECT_EQ (engine->diffusers[0].rate, 0.65f / 48000.0f);
    // Diffuser 7 is expected to have a rate of zero even while modulation is on.
    EXPECT_EQ (engine->diffusers[7].rate, 0.0f);
    EXPECT_EQ (engine->tankAllpasses[2].depth, 30.0f);
    EXPECT_EQ (engine->tankAllpasses[2].rate, 0.82f / 48000.0f);
    EXPECT_EQ (engine->tankDelays[0].depth, 100.0);
    EXPECT_EQ (engine->tankDelays[1].depth, 12.5);
    EXPECT_EQ (engine->tankDelays[3].rate, (double) (0.61f / 48000.0f));
}

// Two hundred random parameter calls (seeded, so every run is the same) and three rate changes
// must leave the allpasses at indices 4 to 7 as they were built: 100 samples, with no gain and no
// modulation.
TEST (EngineSetUp, TankAllpassesOfBranchesTwoAndThreeNeverChange)
{
    auto engine = MakeEngine();
    EngineTest::Random random (5);
    for (int call = 0; call < 200; ++call)
        engine->SetParameter ((int) (random.Next() % MorvRev::parameterCount), random.Unit());
    for (int rate : { 44100, 96000, 192000 })
        engine->SetSamplerate (rate);

    for (int j = 4; j < 8; ++j)
    {
        EXPECT_EQ (engine->tankAllpasses[j].delay, 100);
        EXPECT_EQ (engine->tankAllpasses[j].gain, 0.0f);
        EXPECT_EQ (engine->tankAllpasses[j].depth, 0.0f);
        EXPECT_EQ (engine->tankAllpasses[j].rate, 0.0f);
    }
}

// The engine first processes noise with shimmer on, so that the rings and the filter state hold
// nonzero data before the rate changes.
TEST (EngineSetUp, SampleRateChangeSetsFiltersAndShiftersAndClearsOnlyTheRings)
{
    auto engine = MakeEngine();
    EngineTest::SetAll (*engine, EngineTest::AudibleParameters());
    engine->SetParameter (MorvRev::Shimmer, 1.0);
    auto left = EngineTest::Noise (5000, 3);
    auto right = EngineTest::Noise (5000, 4);
    engine->Process (left.data(), right.data(), left.data(), right.data(), 5000);
    const float diffuserSample = engine->diffusers[3].buffer[100];
    const float filterState = engine->lowPass.y1;
    // A nonzero sample is required so that the equality check after the rate change cannot pass on
    // a ring that was never written.
    ASSERT_NE (diffuserSample, 0.0f);

    engine->SetSamplerate (44100);

    EXPECT_EQ (engine->sampleRate, 44100);
    for (const Morv::Biquad* filter : { &engine->lowPass, &engine->highPass, &engine->lowShelf, &engine->highShelf })
    {
        EXPECT_EQ (filter->sampleRate, 44100.0f);
        EXPECT_EQ (filter->inverseSampleRate, 1.0f / 44100.0f);
    }
    for (const auto* shifter : { &engine->shiftDown, &engine->shiftUp })
    {
        EXPECT_EQ (shifter->sampleRate, 44100);
        for (int g = 0; g < 6; ++g)
        {
            // Six grains start 612 samples apart, so the last one begins at 3060, inside the
            // 3675-sample grain length.
            EXPECT_EQ (shifter->grains[g].start, g * 612);
            EXPECT_EQ (shifter->grains[g].length, 3675);
        }
        for (float x : shifter->buffer)
            ASSERT_EQ (x, 0.0f);
    }
    // The rate change leaves the diffuser rings and the filter state untouched; only the shifter
    // buffers are zeroed.
    EXPECT_EQ (engine->diffusers[3].buffer[100], diffuserSample);
    EXPECT_EQ (engine->lowPass.y1, filterState);
    // The lengths are recomputed from the new rate. With the default early size of 0.1, 56.797 ×
    // 0.001 × 0.1 × 44100 is about 250.47, which truncates to 250.
    EXPECT_EQ (engine->diffusers[0].delay, (int) (56.797f * 0.001 * (double) engine->earlySize * 44100.0));
}
