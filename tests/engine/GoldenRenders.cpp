/*
 * Defines the golden cases and renders each one deterministically through one or two engines. Both
 * rand(), which the shifters use, and the input generator are seeded from the case. Each render
 * hashes every output sample and keeps a few probe samples for diagnosis. WriteFixture and
 * ReadFixture share one line format: name, sixteen hex digits of checksum, then frame:left:right
 * tokens.
 */
#include "GoldenRenders.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace GoldenRenders
{

namespace
{
    using Morv::MorvRev;

    // Overrides a copy of the base values. A later change to the same index wins.
    EngineTest::Parameters With (EngineTest::Parameters values, std::initializer_list<std::pair<int, double>> changes)
    {
        for (const auto& change : changes)
            values[(size_t) change.first] = change.second;
        return values;
    }

    // The centre of slice mode out of modeCount equal slices of [0, 1], for example Mode (5, 6) =
    // 5.5 / 6 ≈ 0.917 and Mode (1, 3) = 0.5.
    double Mode (int mode, int modeCount) { return (mode + 0.5) / modeCount; }

    class Fnv1a
    {
    public:
        // Feeds the float's four bytes lowest first, each XORed in and then multiplied, wrapping
        // modulo 2^64.
        void Add (float x)
        {
            uint32_t bits = EngineTest::Bits (x);
            for (int byte = 0; byte < 4; ++byte, bits >>= 8)
                hash = (hash ^ (bits & 0xffu)) * 0x100000001b3ull;
        }

        uint64_t hash = 0xcbf29ce484222325ull;
    };

    // Half-scale noise bursts of 2048 samples every half second, so tails build
    // up and are refreshed before they fade into denormals.
    void FillInput (EngineTest::Random& random, int firstFrame, int n, int sampleRate, float* left, float* right)
    {
        // firstFrame is the absolute frame, so bursts land on the same frames whatever the block
        // length. At 48000 Hz frames 0 to 2047, 24000 to 26047 and so on are noise. Random is
        // drawn only inside bursts, left then right, so the input does not depend on how the
        // render is split.
        const int period = sampleRate / 2;
        for (int i = 0; i < n; ++i)
        {
            const bool burst = (firstFrame + i) % period < 2048;
            left[i] = burst ? 0.5f * random.Bipolar() : 0.0f;
            right[i] = burst ? 0.5f * random.Bipolar() : 0.0f;
        }
    }

    void Automate (MorvRev& engine, const EngineTest::Parameters& base, int block)
    {
        for (int index = 0; index < MorvRev::parameterCount; ++index)
        {
            // Stereo stays fixed here and is set once, halfway through, by Render.
            if (index == MorvRev::Stereo)
                continue;
            // A slow triangle around the base value, different for each parameter.
            const int period = 40 + 7 * index;
            // For index 0 the period is 40 blocks, so the triangle rises from 0 to 1 over blocks 0
            // to 20 and falls back by block 40. A base of 0.5 then swings between 0.35 and 0.65.
            const int phase = (block + 3 * index) % period;
            const double triangle = (phase < period / 2 ? phase : period - phase) / (double) (period / 2);
            const double value = base[(size_t) index] * 0.7 + 0.3 * triangle;
            engine.SetParameter (index, value > 1.0 ? 1.0 : value);
        }
    }
} // namespace

const std::vector<Case>& Cases()
{
    using M = MorvRev;
    const auto audible = EngineTest::AudibleParameters();
    EngineTest::Parameters allOne;
    allOne.fill (1.0);

    // Built once on the first call; later calls return the same vector.
    static const std::vector<Case> cases = {
        { "plain-44100-block64", 44100, 64, 33075, Routing::monoSum, Automation::none, 1, audible },
        { "shimmer-up-down-soft-48000-block1500", 48000, 1500, 48000, Routing::monoSum, Automation::none, 2, With (audible, { { M::Shimmer, Mode (5, 6) }, { M::Saturate, Mode (1, 3) }, { M::Modulate, 0.8 }, { M::ModRate, 0.7 } }) },
        { "shimmer-up-hard-96000-block1", 96000, 1, 28800, Routing::monoSum, Automation::none, 3, With (audible, { { M::Shimmer, Mode (1, 6) }, { M::Saturate, Mode (2, 3) }, { M::Wet, 1.0 } }) },
        { "shimmer-plus-down-freeze-48000-block64", 48000, 64, 48000, Routing::monoSum, Automation::none, 4, With (audible, { { M::Shimmer, Mode (4, 6) }, { M::Freeze, 1.0 }, { M::Decay, 1.0 }, { M::Stages, 1.0 } }) },
        { "stereo-plus-up-modulated-44100-block512", 44100, 512, 44100, Routing::twoEngines, Automation::none, 5, With (audible, { { M::Stereo, 1.0 }, { M::Shimmer, Mode (3, 6) }, { M::Modulate, 1.0 }, { M::ModRate, 1.0 } }) },
        { "stereo-all-at-one-96000-block1500", 96000, 1500, 48000, Routing::twoEngines, Automation::none, 6, allOne },
        { "shimmer-down-32000-block100", 32000, 100, 32000, Routing::monoSum, Automation::none, 7, With (audible, { { M::Shimmer, Mode (2, 6) }, { M::HighCut, 1.0 }, { M::Lows, 0.0 }, { M::Highs, 0.3 } }) },
        { "automated-48000-block64", 48000, 64, 60000, Routing::monoSum, Automation::everyBlock, 8, With (audible, { { M::Shimmer, Mode (5, 6) }, { M::Saturate, Mode (1, 3) } }) },
        // Past a million samples, so the shifters' positions are rebased.
        { "rebase-shimmer-22050-block1024", 22050, 1024, 1050000, Routing::monoSum, Automation::none, 9, With (audible, { { M::Shimmer, Mode (5, 6) }, { M::Decay, 0.3 } }) },
    };
    return cases;
}

Result Render (const Case& c)
{
    // Both engines are made and set in every case, though engine 1 runs only when routing is
    // twoEngines.
    auto engine0 = EngineTest::MakeEngine (0);
    auto engine1 = EngineTest::MakeEngine (1);
    for (auto* engine : { engine0.get(), engine1.get() })
    {
        engine->SetSamplerate (c.sampleRate);
        EngineTest::SetAll (*engine, c.parameters);
    }

    std::srand (c.randSeed);
    EngineTest::Random random (c.randSeed);
    std::vector<float> left ((size_t) c.blockLength), right ((size_t) c.blockLength);
    std::vector<float> silence ((size_t) c.blockLength), scratch ((size_t) c.blockLength);
    // For 33075 samples the spacing is 4134, giving probes at frames 2067, 6201, … 31005: eight in
    // all.
    const int probeSpacing = c.samples / 8;

    Result result;
    Fnv1a checksum;
    int block = 0;
    for (int done = 0; done < c.samples; done += c.blockLength, ++block)
    {
        const int n = std::min (c.blockLength, c.samples - done);

        if (c.automation == Automation::everyBlock)
        {
            Automate (*engine0, c.parameters, block);
            Automate (*engine1, c.parameters, block);
            // True only for the block that contains frame samples / 2. For 60000 samples in blocks
            // of 64, that is the block starting at 29952.
            if (done < c.samples / 2 && done + n >= c.samples / 2)
            {
                engine0->SetParameter (MorvRev::Stereo, c.parameters[MorvRev::Stereo]);
                engine1->SetParameter (MorvRev::Stereo, c.parameters[MorvRev::Stereo]);
            }
        }

        FillInput (random, done, n, c.sampleRate, left.data(), right.data());
        if (c.routing == Routing::monoSum)
        {
            engine0->Process (left.data(), right.data(), left.data(), right.data(), n);
        }
        else
        {
            // Each engine gets one channel with silence on the other and writes its own side in
            // place. The other side's output goes to scratch.
            engine0->Process (left.data(), silence.data(), left.data(), scratch.data(), n);
            engine1->Process (silence.data(), right.data(), scratch.data(), right.data(), n);
        }

        for (int i = 0; i < n; ++i)
        {
            checksum.Add (left[(size_t) i]);
            checksum.Add (right[(size_t) i]);
            const int frame = done + i;
            if (frame % probeSpacing == probeSpacing / 2)
                result.probes.push_back ({ frame, left[(size_t) i], right[(size_t) i] });
        }
    }
    result.checksum = checksum.hash;
    return result;
}

void WriteFixture (std::ostream& out, const std::vector<std::pair<std::string, Result>>& results)
{
    // The header lines begin with '#', which ReadFixture skips.
    out << "# Golden renders of the reverb engine, one case per line (see GoldenRenders.cpp):\n"
           "# name, FNV-1a 64 of the output's float bits (frame by frame, left then right),\n"
           "# then frame:left:right samples for diagnosis.\n"
           "# Regenerate deliberately: engine_golden_render tests/engine/golden/engine-renders.txt\n";
    for (const auto& [name, result] : results)
    {
        // Sixteen hex digits plus the terminator.
        char checksum[17];
        std::snprintf (checksum, sizeof checksum, "%016" PRIx64, result.checksum);
        out << name << ' ' << checksum;
        for (const auto& probe : result.probes)
        {
            char text[64];
            // Nine significant digits are enough to round-trip a float, so the exact comparisons
            // in the tests can match.
            std::snprintf (text, sizeof text, " %d:%.9g:%.9g", probe.frame, (double) probe.left, (double) probe.right);
            out << text;
        }
        out << '\n';
    }
}

std::map<std::string, Result> ReadFixture (std::istream& in)
{
    std::map<std::string, Result> results;
    std::string line;
    while (std::getline (in, line))
    {
        // Blank lines and '#' lines are skipped; any other line is taken as a case.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields (line);
        std::string name, checksum, probe;
        fields >> name >> checksum;
        Result result;
        // A missing or unparsable checksum reads as 0.
        result.checksum = std::strtoull (checksum.c_str(), nullptr, 16);
        while (fields >> probe)
        {
            Probe p{};
            // Tokens that do not parse as three fields are dropped silently.
            if (std::sscanf (probe.c_str(), "%d:%g:%g", &p.frame, &p.left, &p.right) == 3)
                result.probes.push_back (p);
        }
        // A repeated name keeps its last line.
        results[name] = result;
    }
    return results;
}

} // namespace GoldenRenders
