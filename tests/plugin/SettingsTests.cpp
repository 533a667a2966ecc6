/*
 * Checks where the plugin keeps its settings and how PluginSettings loads and saves the LargeGui
 * flag in a JSON file. The fixture deletes the whole manufacturer folder and resets the in-memory
 * flag to true, so every Load and Save starts from a known disk state. Loads are checked for the
 * value read and for leaving the file byte for byte as it was. Hostile texts and odd file kinds
 * are loaded in a child process, so a hang or crash fails one test rather than the run. Saves are
 * checked for exact bytes, for keeping links and for leaving no temporary file.
 */
#include "outside/JsonGate.h"
#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "tests/plugin/ChildProcess.h"
#include "tests/plugin/ProcessorTestSupport.h"
#include "tests/support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <unistd.h>

namespace
{
// Exact bytes a save writes for true, 24 in all: the brace, CRLF, two spaces, the 10-byte quoted
// key, the colon, a space, the 4 letters of true, CRLF and the closing brace.
const char* const trueText = "{\r\n  \"LargeGui\": true\r\n}";
// Same layout as trueText but with false, which is one letter longer, so 25 bytes.
const char* const falseText = "{\r\n  \"LargeGui\": false\r\n}";

class Settings : public testing::Test
{
protected:
    // Deleting the manufacturer folder removes every file, FIFO and link an earlier test left.
    // Resetting the flag gives each test the same starting value, which Load must either overwrite
    // or keep, as each test expects.
    void SetUp() override
    {
        juce::File (PluginPaths::getManufacturerDir()).deleteRecursively();
        PluginSettings::settings.LargeGui = true;
    }

    static juce::File settingsFile() { return juce::File (PluginPaths::getSettingsFile()); }

    // The folders are created first because SetUp removed them.
    static void writeSettings (const juce::String& text)
    {
        PluginPaths::EnsureDirs();
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    // Raw bytes rather than text, so CR, LF and any extra trailing byte all count in the
    // comparisons.
    static juce::MemoryBlock fileBytes()
    {
        juce::MemoryBlock block;
        settingsFile().loadFileAsData (block);
        return block;
    }
};

TEST_F (Settings, FoldersLieUnderTheApplicationDataFolder)
{
    // Each path is the user application data folder joined with '/' and fixed names; the last
    // check ties that folder to HOME, with "?" as the fallback so an unset HOME fails it.
    const auto data = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
    EXPECT_EQ (PluginPaths::getManufacturerDir(), data + "/Brakewell");
    EXPECT_EQ (PluginPaths::getPluginResourceDir(), data + "/Brakewell/Tessary");
    EXPECT_EQ (PluginPaths::getPresetsDir(), data + "/Brakewell/Tessary/Presets");
    EXPECT_EQ (PluginPaths::getSettingsFile(), data + "/Brakewell/Tessary/Settings.json");
    EXPECT_TRUE (data.startsWith (juce::SystemStats::getEnvironmentVariable ("HOME", "?")));
}

TEST_F (Settings, FirstLoadCreatesTheFoldersAndWritesTheDefault)
{
    // With no file present, Load must create the presets folder and write the in-memory value,
    // which is the fixture's true.
    PluginSettings::Load();

    EXPECT_TRUE (juce::File (PluginPaths::getPresetsDir()).isDirectory());
    // 24 is the length of trueText, so the file must hold exactly that text with no terminating
    // zero.
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
    EXPECT_TRUE (PluginSettings::settings.LargeGui);

    // Nothing but the settings file and the presets folder: no temporary file left behind.
    EXPECT_EQ (juce::File (PluginPaths::getPluginResourceDir()).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

// Saving twice with opposite values shows the file is replaced, not appended to or partly
// overwritten: the false text is 25 bytes and the later true text 24, so a leftover byte would
// show.
TEST_F (Settings, SaveWritesTheExactBytes)
{
    PluginSettings::settings.LargeGui = false;
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));

    PluginSettings::settings.LargeGui = true;
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
}

// One row of the load table: the file's text and the flag Load must leave in memory, starting from
// the fixture's true.
struct LoadCase
{
    const char* text;
    bool largeGui;
};

class SettingsLoad : public Settings, public testing::WithParamInterface<LoadCase>
{
};

// The second check compares the whole file, so Load must not rewrite a file it reads, whether the
// text parses or not.
TEST_P (SettingsLoad, ReadsTheKeyAndLeavesTheFileAsItIs)
{
    writeSettings (GetParam().text);
    PluginSettings::Load();
    EXPECT_EQ (PluginSettings::settings.LargeGui.load(), GetParam().largeGui);
    EXPECT_EQ (settingsFile().loadFileAsString(), GetParam().text);
}

// Rows that read as false from the fixture's true show that a missing key, a top level that is not
// an object, and unparseable text all set the flag to false. Brackets inside a string do not count
// as nesting, and the short run of nested arrays stays under the bound.
const LoadCase loadCases[] = {
    { "{\r\n  \"LargeGui\": true\r\n}", true },
    { "{\"LargeGui\": false}", false },
    { "{}", false },
    { "{\"LargeGui\": true, \"Theme\": \"dark\", \"Zoom\": 2}", true },
    { "[true]", false },
    { "not json at all", false },
    { "", false },
    { "{\"LargeGui\": true, \"deep\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", true },
    { "{\"LargeGui\": true, \"text\": \"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\\\"\"}", true },
    // Only a boolean or a number says it; the last of two keys holds.
    { "{\"LargeGui\": 1}", true },
    { "{\"LargeGui\": 0.0}", false },
    { "{\"LargeGui\": \"true\"}", false },
    { "{\"LargeGui\": {\"LargeGui\": true}}", false },
    { "{\"LargeGui\": true, \"LargeGui\": false}", false },
    { "{\"x\": {\"LargeGui\": true}}", false },
    { "[{\"LargeGui\": true}]", false },
};

INSTANTIATE_TEST_SUITE_P (Texts, SettingsLoad, testing::ValuesIn (loadCases));

TEST_F (Settings, DeeplyNestedTextIsUnparseableNotACrash)
{
    // A million unclosed brackets after the key: the text must be refused before the key is taken,
    // so the true written before the nesting does not survive and the flag ends false.
    writeSettings ("{\"LargeGui\": true, \"x\": " + juce::String::repeatedString ("[", 1000000) + "}");
    PluginSettings::Load();
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

// Strict JSON that JUCE reads well passes the checks and reads as before.
TEST_F (Settings, ValidJsonOfEveryKindIsRead)
{
    // A byte-order mark, whitespace around the object, and strings and numbers in the forms strict
    // JSON allows must all still parse. replaceWithData puts exactly these bytes on disk.
    const std::string texts[] = {
        "\xef\xbb\xbf{\"LargeGui\": true}",
        " \t\r\n{\"LargeGui\": true} \r\n",
        "{\"LargeGui\": true, \"s\": \"caf\\u00e9 \\\"q\\\" \\\\ \\/ \\n \xe2\x98\x83 \xf0\x9d\x84\x9e\", "
        "\"n\": [-12, 2.5e3, 0.125, -0.0, 1E-300, 999999999999999999], \"o\": {\"a\": null, \"b\": false}}",
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        PluginPaths::EnsureDirs();
        ASSERT_TRUE (settingsFile().replaceWithData (text.data(), text.size()));
        // Setting false before each load shows that the true comes from this text, not from the
        // previous pass.
        PluginSettings::settings.LargeGui = false;
        PluginSettings::Load();
        EXPECT_TRUE (PluginSettings::settings.LargeGui);
    }
}

TEST_F (Settings, NestingUpToTheBoundIsRead)
{
    // nested(n) puts n arrays inside the object, so the text is n + 1 levels deep. maximumNesting
    // - 1 arrays (maximumNesting levels) must be read, and maximumNesting arrays (one level more)
    // must be refused.
    const auto nested = [] (int levels) { return "{\"LargeGui\": true, \"x\": " + juce::String::repeatedString ("[", levels) + juce::String::repeatedString ("]", levels) + "}"; };

    writeSettings (nested (JsonGate::maximumNesting - 1));
    PluginSettings::Load();
    EXPECT_TRUE (PluginSettings::settings.LargeGui);

    writeSettings (nested (JsonGate::maximumNesting));
    PluginSettings::Load();
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

// Loads the settings in a child process, so that a load that hangs, crashes
// or reads without end fails the test instead of the test program.
std::string loadInChildProcess()
{
    // Starting from true inside the child makes a refusal visible, since refused text leaves the
    // flag false.
    const auto largeGui = TestSupport::runInChildProcess ([] {
        PluginSettings::settings.LargeGui = true;
        PluginSettings::Load();
        return std::string (PluginSettings::settings.LargeGui ? "true" : "false");
    });

    // An empty result becomes a message that can equal neither "true" nor "false", so the caller's
    // EXPECT_EQ fails and prints why.
    return largeGui.value_or ("the load hung, crashed or ran out of memory");
}

// One hostile file: a label that also becomes the test name, and the exact bytes, kept in
// std::string so embedded zero bytes survive.
struct HostileText
{
    const char* what;
    std::string bytes;
};

class HostileSettingsText : public Settings, public testing::WithParamInterface<HostileText>
{
};

// Text that JUCE's JSON parser must never see: it reads as unparseable, in
// bounded time, and the file is left as it was.
TEST_P (HostileSettingsText, ReadsAsUnparseableAndStaysAsItIs)
{
    // Raw bytes are written here and compared raw afterwards, so even the zero byte and the
    // ill-formed bytes must stay untouched.
    PluginPaths::EnsureDirs();
    ASSERT_TRUE (settingsFile().replaceWithData (GetParam().bytes.data(), GetParam().bytes.size()));

    // Even rows holding "LargeGui": true must give false, meaning the whole text is refused rather
    // than partly read.
    EXPECT_EQ (loadInChildProcess(), "false");

    juce::MemoryBlock after;
    ASSERT_TRUE (settingsFile().loadFileAsData (after));
    EXPECT_EQ (after, juce::MemoryBlock (GetParam().bytes.data(), GetParam().bytes.size()));
}

// Builds the long runs in the hostile table by plain concatenation.
std::string repeated (const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Each row fails for a different reason: depth beyond the bound, quoting JSON does not allow,
// surrogate or zero escapes, numbers out of range, trailing or extra text, ill-formed bytes, or a
// size far over any settings file. The zero-byte row gives its length as 23 so the string keeps
// the zero and its tail: 18 bytes of object, the zero, and the 4 of "tail".
const HostileText hostileTexts[] = {
    { "a single-quoted string hiding deep nesting", "['\"'," + repeated ("[", 100000) },
    { "deeply nested objects", repeated ("{\"a\":", 100000) },
    { "deep but well-formed nesting", "{\"LargeGui\": true, \"x\": " + repeated ("[", 100000) + repeated ("]", 100000) + "}" },
    { "a single-quoted key", "{'LargeGui': true}" },
    { "a single-quoted value", "{\"LargeGui\": true, \"s\": 'x'}" },
    { "a lone high surrogate", R"({"LargeGui": true, "s": "\ud800"})" },
    { "a lone low surrogate", R"({"LargeGui": true, "s": "\udc00"})" },
    { "an escaped surrogate pair, which JUCE writes as two broken halves", R"({"LargeGui": true, "s": "\ud83d\ude00"})" },
    { "an escaped zero", R"({"LargeGui": true, "s": "a\u0000b"})" },
    { "a number beyond double", R"({"LargeGui": true, "n": 1e999})" },
    { "an integer beyond 64 bits", R"({"LargeGui": true, "n": 123456789012345678901234567890})" },
    { "an exponent beyond int", R"({"LargeGui": true, "n": 1e99999999999})" },
    { "NaN", R"({"LargeGui": true, "n": NaN})" },
    { "a trailing comma", R"({"LargeGui": true,})" },
    { "text after the object", R"({"LargeGui": true} {})" },
    { "a comment", "{\"LargeGui\": true} // large" },
    { "an empty key", R"({"": 1, "LargeGui": true})" },
    { "ill-formed UTF-8", "{\"LargeGui\": true, \"s\": \"\xff\"}" },
    { "a control character in a string", "{\"LargeGui\": true, \"s\": \"a\x01"
                                         "b\"}" },
    { "a zero byte after the object", std::string ("{\"LargeGui\": true}\0tail", 23) },
    { "far more than a settings file", "{\"LargeGui\": true, \"s\": \"" + std::string (70000, 'x') + "\"}" },
    { "a top-level string", R"("LargeGui")" },
    { "garbage", std::string ("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) },
};

// "a lone high surrogate" gives the test name ALoneHighSurrogate.
std::string testNameOf (const testing::TestParamInfo<HostileText>& info)
{
    // Keeps letters and digits only and capitalises the first of each run, so each label gives a
    // name gtest accepts; "ill-formed UTF-8" becomes IllFormedUTF8, the hyphen and space each
    // starting a new word and the 8 passing toupper unchanged.
    std::string name;
    bool startOfWord = true;

    for (const char c : std::string (info.param.what))
    {
        // The cast to unsigned char keeps isalnum defined for bytes above 0x7F.
        if (std::isalnum ((unsigned char) c) == 0)
        {
            startOfWord = true;
            continue;
        }

        name += startOfWord ? (char) std::toupper ((unsigned char) c) : c;
        startOfWord = false;
    }

    return name;
}

// Names come from the labels, so no two rows may share a label.
INSTANTIATE_TEST_SUITE_P (Attacks, HostileSettingsText, testing::ValuesIn (hostileTexts), testNameOf);

// Things at the settings file's place that are not regular files of sane
// size: never read, never replaced by a load, and read in bounded time as
// unparseable (a FIFO would block an open for ever, /dev/zero never ends).
TEST_F (Settings, AnythingButARegularFileReadsAsUnparseableAndStays)
{
    // Each kind is removed at the end of its pass, so the next kind can be made at the same path.
    const auto path = settingsFile().getFullPathName();

    for (const auto kind : TestSupport::hostileFileKinds)
    {
        SCOPED_TRACE (TestSupport::describeKind (kind));
        PluginPaths::EnsureDirs();
        ASSERT_TRUE (TestSupport::makeHostileFile (path, kind));
        // The snapshot taken before the load must match afterwards, so Load must neither replace,
        // delete nor write through whatever is at the path.
        const auto before = TestSupport::describeFile (path);

        EXPECT_EQ (loadInChildProcess(), "false");
        EXPECT_EQ (TestSupport::describeFile (path), before);

        TestSupport::removeHostileFile (path);
    }
}

TEST_F (Settings, ALinkLoopCountsAsNoFileAndIsLeftAlone)
{
    // Two relative links point at each other, so opening either never reaches a file; Load treats
    // the settings as missing and keeps the fixture's true.
    PluginPaths::EnsureDirs();
    const auto path = settingsFile().getFullPathName();
    const auto other = juce::File (PluginPaths::getPluginResourceDir()).getChildFile ("Other.json").getFullPathName();
    // Relative targets resolve inside the resource folder that holds both links.
    ASSERT_EQ (::symlink ("Other.json", path.toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("Settings.json", other.toRawUTF8()), 0);

    // The missing file is written again, but a save cannot get through the loop.
    EXPECT_EQ (loadInChildProcess(), "true");
    // The settings path must still be the same link afterwards.
    EXPECT_EQ (TestSupport::describeFile (path), "link to Other.json");
}

TEST_F (Settings, SavingThroughALinkWritesTheLinkedFileAndKeepsTheLink)
{
    PluginPaths::EnsureDirs();
    // The link target sits in its own subfolder, so that folder can be counted for leftover
    // temporary files.
    const auto elsewhere = juce::File (PluginPaths::getPluginResourceDir()).getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (elsewhere.getChildFile ("Real.json").replaceWithText ("{}"));
    ASSERT_EQ (::symlink ("Elsewhere/Real.json", settingsFile().getFullPathName().toRawUTF8()), 0);

    PluginSettings::settings.LargeGui = false;
    PluginSettings::Save();

    // The path must still be the same link, so Save writes through it instead of putting a new
    // file in the link's place.
    EXPECT_EQ (TestSupport::describeFile (settingsFile().getFullPathName()), "link to Elsewhere/Real.json");
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));
    // Only Real.json may be in the target's folder: nothing temporary is left beside it.
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    PluginSettings::settings.LargeGui = true;
    // Load follows the link as well, and must read false back from Real.json although memory
    // starts at true.
    PluginSettings::Load();
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

// A save replaces only a regular file: a FIFO at the settings file's place,
// or at the end of its link, stays (a device such as /dev/null alike), and
// so does the link.
TEST_F (Settings, SavingNeverReplacesWhatIsNotARegularFile)
{
    PluginPaths::EnsureDirs();
    const auto product = juce::File (PluginPaths::getPluginResourceDir());
    const auto path = settingsFile().getFullPathName();

    // The expected entry count after each Save is one higher for linkToFifo than for fifo.
    for (const auto kind : { TestSupport::HostileFile::fifo, TestSupport::HostileFile::linkToFifo })
    {
        SCOPED_TRACE (TestSupport::describeKind (kind));
        ASSERT_TRUE (TestSupport::makeHostileFile (path, kind));
        const auto before = TestSupport::describeFile (path);

        // Save must return without writing into the FIFO or into whatever the link ends at.
        PluginSettings::Save();
        EXPECT_EQ (TestSupport::describeFile (path), before);

        // Nothing else there: no temporary file left behind.
        EXPECT_EQ (product.getNumberOfChildFiles (juce::File::findFilesAndDirectories), kind == TestSupport::HostileFile::fifo ? 2 : 3);
        TestSupport::removeHostileFile (path);
    }
}

TEST_F (Settings, ExtraKeysAreDroppedByTheNextSave)
{
    // Save writes only the key it knows, so Theme is gone and the bytes match a plain false save.
    writeSettings ("{\"LargeGui\": false, \"Theme\": \"dark\"}");
    PluginSettings::Load();
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));
}

TEST_F (Settings, AFolderNamedSettingsJsonMakesEverySaveFail)
{
    PluginPaths::EnsureDirs();
    // A folder at the file's path can neither be read nor replaced.
    ASSERT_TRUE (settingsFile().createDirectory());

    // Both values must survive: unlike unparseable text, which sets false, an unreadable path
    // keeps whatever is in memory, and the folder stays.
    for (const bool value : { true, false })
    {
        PluginSettings::settings.LargeGui = value;
        PluginSettings::Load();
        EXPECT_EQ (PluginSettings::settings.LargeGui.load(), value);
        EXPECT_TRUE (settingsFile().isDirectory());
    }
}

TEST_F (Settings, ADeletedFileIsWrittenAgainWithTheValueInMemory)
{
    // Load first so the file exists, then set false in memory and delete the file.
    PluginSettings::Load();
    PluginSettings::settings.LargeGui = false;
    ASSERT_TRUE (settingsFile().deleteFile());

    // Building a processor writes the missing file from the value in memory, not from the default
    // true, and leaves memory as it was.
    auto processor = TestSupport::makeProcessor();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

TEST_F (Settings, AFileWhereAFolderBelongsIsLeftAlone)
{
    // Only the resource folder is created, and a plain file takes the presets folder's place.
    ASSERT_TRUE (juce::File (PluginPaths::getPluginResourceDir()).createDirectory());
    ASSERT_TRUE (juce::File (PluginPaths::getPresetsDir()).replaceWithText ("in the way"));

    // Load must leave that file alone and still write the settings file beside it.
    PluginSettings::Load();
    EXPECT_TRUE (juce::File (PluginPaths::getPresetsDir()).existsAsFile());
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
}
} // namespace
