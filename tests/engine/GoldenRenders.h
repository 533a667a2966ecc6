#pragma once

#include "EngineTestSupport.h"

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Golden renders: the engine's output for fixed parameter sets, sample rates and
// block lengths, reduced to a checksum of its float bits. Any change that alters
// one bit of output changes the checksum.
namespace GoldenRenders
{

enum class Routing
{
    monoSum,    // Stereo off: engine 0 alone, in place on both channels
    twoEngines, // Stereo on: engine 0 makes the left side, engine 1 the right
};

enum class Automation
{
    none,
    // Every parameter but Stereo gets a new value before every block, and
    // Stereo is sent once, unchanged, half-way (which clears the memories).
    everyBlock,
};

struct Case
{
    std::string name;
    int sampleRate;
    int blockLength;
    int samples;
    Routing routing;
    Automation automation;
    unsigned randSeed;
    EngineTest::Parameters parameters;
};

struct Probe
{
    int frame;
    float left, right;
};

struct Result
{
    uint64_t checksum = 0;
    std::vector<Probe> probes;
};

const std::vector<Case>& Cases();

// Renders a case as the processor drives the engines, with rand() seeded.
Result Render (const Case&);

// Fixture text: one line per case, "name checksum frame:left:right ...".
void WriteFixture (std::ostream&, const std::vector<std::pair<std::string, Result>>&);
std::map<std::string, Result> ReadFixture (std::istream&);

} // namespace GoldenRenders
