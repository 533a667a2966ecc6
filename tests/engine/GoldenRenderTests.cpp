/*
 * Runs every case from GoldenRenders::Cases() as its own parameterised test. Each test renders the
 * case afresh and compares the result with the stored fixture: first the checksum of the whole
 * output, then each probe's frame and samples. The fixture file is read only once per test run and
 * shared by all cases.
 */
#include "GoldenRenders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

namespace GoldenRenders
{

// Names a case in failure messages.
void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace GoldenRenders

namespace
{

class GoldenRender : public testing::TestWithParam<GoldenRenders::Case>
{
};

// The static local is initialised by the lambda on the first call only. A file that cannot be
// opened reads as an empty map, so every case then fails at the lookup below.
const std::map<std::string, GoldenRenders::Result>& Fixture()
{
    static const auto fixture = [] {
        std::ifstream file (TESSARY_GOLDEN_FIXTURE);
        return GoldenRenders::ReadFixture (file);
    }();
    return fixture;
}

} // namespace

// The output must match the stored renders to the bit. If a change is meant to
// alter the sound, regenerate the fixture with engine_golden_render.
TEST_P (GoldenRender, MatchesTheStoredOutputBitForBit)
{
    const auto& c = GetParam();
    const auto stored = Fixture().find (c.name);
    ASSERT_NE (stored, Fixture().end()) << "no stored render named " << c.name << " in " << TESSARY_GOLDEN_FIXTURE;

    const auto result = GoldenRenders::Render (c);
    EXPECT_EQ (result.checksum, stored->second.checksum);

    // Fatal on a count mismatch, so the loop below never indexes past the stored probes.
    ASSERT_EQ (result.probes.size(), stored->second.probes.size());
    for (size_t i = 0; i < result.probes.size(); ++i)
    {
        const auto& now = result.probes[i];
        const auto& then = stored->second.probes[i];
        EXPECT_EQ (now.frame, then.frame);
        EXPECT_EQ (now.left, then.left) << "frame " << now.frame;
        EXPECT_EQ (now.right, then.right) << "frame " << now.frame;
    }
}

INSTANTIATE_TEST_SUITE_P (Engine,
                          GoldenRender,
                          testing::ValuesIn (GoldenRenders::Cases()),
                          [] (const testing::TestParamInfo<GoldenRenders::Case>& caseInfo) {
                              // Test names may hold only letters, digits and underscores, so
                              // "plain-44100-block64" becomes "plain_44100_block64".
                              std::string name;
                              for (char ch : caseInfo.param.name)
                                  name += std::isalnum ((unsigned char) ch) ? ch : '_';
                              return name;
                          });
