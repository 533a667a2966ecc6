// SetParameter takes any double: values come from hosts, saved states and
// preset files. Whatever it is given, every delay and tap stays inside its
// memory and the output stays finite.
#include "EngineTestSupport.h"
#include "MemoryChecks.h"
#include "engine/EnginePair.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using EngineTest::ExpectInsideMemory;
using EngineTest::MakeEngine;
using EngineTest::Parameters;
using Morv::MorvRev;

namespace
{

// What a hostile value must act as: nothing (the parameter stays as it was) or
// the nearer end of 0 to 1.
enum class ActsAs
{
    nothing,
    zero,
    one
};

struct HostileValue
{
    const char* name;
    double value;
    ActsAs actsAs;
};

double SignallingNan()
{
    const uint64_t bits = 0x7ff0000000000001ull;
    double value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

const std::vector<HostileValue>& HostileValues()
{
    static const std::vector<HostileValue> values = {
        { "NaN", std::numeric_limits<double>::quiet_NaN(), ActsAs::nothing },
        { "negative NaN", -std::numeric_limits<double>::quiet_NaN(), ActsAs::nothing },
        { "signalling NaN", SignallingNan(), ActsAs::nothing },
        { "+inf", std::numeric_limits<double>::infinity(), ActsAs::nothing },
        { "-inf", -std::numeric_limits<double>::infinity(), ActsAs::nothing },
        { "largest double", DBL_MAX, ActsAs::one },
        { "lowest double", -DBL_MAX, ActsAs::zero },
        { "1e300", 1e300, ActsAs::one },
        { "-1e300", -1e300, ActsAs::zero },
        { "beyond float", 1e39, ActsAs::one },
        { "beyond int", 3e9, ActsAs::one },
        { "2", 2.0, ActsAs::one },
        { "slightly above 1", std::nextafter (1.0, 2.0), ActsAs::one },
        { "1 + 1e-7", 1.0 + 1e-7, ActsAs::one },
        { "-1", -1.0, ActsAs::zero },
        { "-1e-300", -1e-300, ActsAs::zero },
        { "smallest negative", -std::numeric_limits<double>::denorm_min(), ActsAs::zero },
        { "-3e9", -3e9, ActsAs::zero },
    };
    return values;
}

const int unknownIndexes[] = { INT_MIN, -1000000, -1, MorvRev::parameterCount, 1000, INT_MAX };

// Every stage in use: modulation, shimmer both ways, soft saturation, a long decay.
Parameters BusyParameters()
{
    auto values = EngineTest::AudibleParameters();
    values[MorvRev::Modulate] = 0.7;
    values[MorvRev::ModRate] = 0.6;
    values[MorvRev::Shimmer] = 1.0;
    values[MorvRev::Saturate] = 0.5;
    values[MorvRev::Decay] = 0.8;
    return values;
}

// Noise through the engine in blocks, in place; memory checked after each block.
std::vector<float> Render (MorvRev& engine, int samples, uint32_t seed)
{
    constexpr int blockLength = 500;
    auto left = EngineTest::Noise ((size_t) samples, seed);
    auto right = EngineTest::Noise ((size_t) samples, seed + 1);
    for (int done = 0; done < samples; done += blockLength)
    {
        const int n = std::min (blockLength, samples - done);
        engine.Process (left.data() + done, right.data() + done, left.data() + done, right.data() + done, n);
        ExpectInsideMemory (engine);
        if (testing::Test::HasFatalFailure())
            break;
    }
    left.insert (left.end(), right.begin(), right.end());
    return left;
}

bool AllFinite (const std::vector<float>& samples)
{
    for (float x : samples)
        if (!std::isfinite (x))
            return false;
    return true;
}

} // namespace

// Every hostile value at every index, on an engine that has been running: the
// render afterwards stays inside memory, is finite, and is exactly the render
// of an engine given what the value acts as (nothing, 0 or 1).
TEST (HostileParameterValues, StayInsideMemoryAndActAsNothingOrTheNearerEnd)
{
    const EngineTest::FlushDenormals flush;
    constexpr int samples = 3000;

    for (int index = 0; index < MorvRev::parameterCount; ++index)
    {
        for (const auto& hostile : HostileValues())
        {
            SCOPED_TRACE (std::string ("index ") + std::to_string (index) + ", " + hostile.name);
            auto engine = MakeEngine();
            auto expected = MakeEngine();
            for (auto* e : { engine.get(), expected.get() })
            {
                EngineTest::SetAll (*e, BusyParameters());
                std::srand (1); // the shifters' grains take rand()
                Render (*e, 700, 11);
            }

            engine->SetParameter (index, hostile.value);
            if (hostile.actsAs != ActsAs::nothing)
                expected->SetParameter (index, hostile.actsAs == ActsAs::one ? 1.0 : 0.0);
            ExpectInsideMemory (*engine);
            ASSERT_FALSE (HasFatalFailure());

            std::srand (2);
            const auto output = Render (*engine, samples, 5);
            ASSERT_FALSE (HasFatalFailure());
            std::srand (2);
            const auto reference = Render (*expected, samples, 5);
            EXPECT_TRUE (AllFinite (output));
            EXPECT_TRUE (EngineTest::BitIdentical (output, reference));
        }
    }
}

// An index outside 0 to 16 changes nothing, whatever the value.
TEST (HostileParameterValues, UnknownIndexesChangeNothing)
{
    const EngineTest::FlushDenormals flush;
    auto expected = MakeEngine();
    EngineTest::SetAll (*expected, BusyParameters());
    std::srand (1);
    const auto reference = Render (*expected, 3000, 5);

    std::vector<double> values = { 0.0, 0.5, 1.0 };
    for (const auto& hostile : HostileValues())
        values.push_back (hostile.value);

    for (int index : unknownIndexes)
        for (double value : values)
        {
            SCOPED_TRACE (std::to_string (index) + ", " + std::to_string (value));
            auto engine = MakeEngine();
            EngineTest::SetAll (*engine, BusyParameters());
            engine->SetParameter (index, value);
            std::srand (1);
            const auto output = Render (*engine, 3000, 5);
            ASSERT_FALSE (HasFatalFailure());
            EXPECT_TRUE (EngineTest::BitIdentical (output, reference));
        }
}

// Long runs of random bit patterns (mostly huge, tiny or not numbers at all)
// at random indexes, between blocks, at several rates and in both modes.
TEST (HostileParameterValues, RandomBitPatternsBetweenBlocks)
{
    const EngineTest::FlushDenormals flush;
    for (int rate : { 44100, 192000, 768000 })
        for (int channel : { 0, 1 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, engine " + std::to_string (channel));
            auto engine = MakeEngine (channel);
            engine->SetSamplerate (rate);
            EngineTest::SetAll (*engine, BusyParameters());
            EngineTest::Random random ((uint32_t) (rate + channel));
            std::vector<float> left (256), right (256);

            for (int step = 0; step < 400; ++step)
            {
                for (int calls = 1 + (int) (random.Next() % 4); calls > 0; --calls)
                {
                    const uint64_t bits = (uint64_t) random.Next() << 32 | random.Next();
                    double value;
                    std::memcpy (&value, &bits, sizeof value);
                    // Now and then a usable value, so that modes keep changing.
                    if (random.Next() % 4 == 0)
                        value = random.Unit();
                    engine->SetParameter ((int) (random.Next() % (MorvRev::parameterCount + 2)) - 1, value);
                }

                for (size_t i = 0; i < left.size(); ++i)
                {
                    left[i] = 0.5f * random.Bipolar();
                    right[i] = 0.5f * random.Bipolar();
                }
                engine->Process (left.data(), right.data(), left.data(), right.data(), 1 + (int) (random.Next() % 256));
                ExpectInsideMemory (*engine);
                ASSERT_FALSE (HasFatalFailure()) << "step " << step;
                ASSERT_TRUE (AllFinite (left) && AllFinite (right)) << "step " << step;
            }
        }
}

// The batch call and the processor's engine pair take hostile values as
// single calls do. A value that is not finite must not take the place of the
// last good one that engine 1, waiting while Stereo is off, still has to take.
TEST (HostileParameterValues, BatchesAndTheEnginePairActAsSingleCalls)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double values[MorvRev::parameterCount] = {};

    for (int otherRate : { 48000, 96000 })
    {
        SCOPED_TRACE (otherRate);
        auto engine0 = MakeEngine (0);
        auto engine1 = MakeEngine (1);
        engine1->SetSamplerate (otherRate);
        Morv::EnginePair pair;

        values[MorvRev::Decay] = 0.3;
        pair.SetParameters (*engine0, *engine1, 1u << MorvRev::Decay, values);
        values[MorvRev::Decay] = nan;
        values[MorvRev::EarlySize] = 1e300;
        pair.SetParameters (*engine0, *engine1, 1u << MorvRev::Decay | 1u << MorvRev::EarlySize, values);
        values[MorvRev::Stereo] = 1.0;
        pair.SetParameters (*engine0, *engine1, 1u << MorvRev::Stereo, values);

        auto alone = MakeEngine (1);
        alone->SetSamplerate (otherRate);
        alone->SetParameter (MorvRev::Decay, 0.3);
        alone->SetParameter (MorvRev::EarlySize, 1.0);
        alone->SetParameter (MorvRev::Stereo, 1.0);
        EXPECT_EQ (engine1->decaySeconds, alone->decaySeconds);
        EXPECT_EQ (engine1->earlySize, alone->earlySize);
        EXPECT_EQ (engine1->feedbackGain, alone->feedbackGain);
        EXPECT_EQ (engine1->diffusers[11].delay, alone->diffusers[11].delay);
        EXPECT_EQ (engine0->decaySeconds, alone->decaySeconds);
        EXPECT_TRUE (engine1->stereo);
    }

    // Every parameter in one batch: not finite changes nothing, the rest clamps.
    auto batch = MakeEngine();
    auto single = MakeEngine();
    double hostile[MorvRev::parameterCount];
    for (int i = 0; i < MorvRev::parameterCount; ++i)
        hostile[i] = i % 3 == 0 ? nan : (i % 3 == 1 ? -1e300 : 1e300);
    batch->SetParameters ((1u << MorvRev::parameterCount) - 1u, hostile);
    for (int i = 0; i < MorvRev::parameterCount; ++i)
        if (i % 3 != 0)
            single->SetParameter (i, i % 3 == 1 ? 0.0 : 1.0);
    std::srand (1);
    const auto a = Render (*batch, 2000, 3);
    std::srand (1);
    const auto b = Render (*single, 2000, 3);
    EXPECT_TRUE (EngineTest::BitIdentical (a, b));
}
