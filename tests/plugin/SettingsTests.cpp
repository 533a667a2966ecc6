#include "presets/PluginPaths.h"
#include "presets/PluginSettings.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const char* const trueText = "{\r\n  \"LargeGui\": true\r\n}";
const char* const falseText = "{\r\n  \"LargeGui\": false\r\n}";

class Settings : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::File (PluginPaths::getManufacturerDir()).deleteRecursively();
        PluginSettings::settings.LargeGui = true;
    }

    static juce::File settingsFile() { return juce::File (PluginPaths::getSettingsFile()); }

    static void writeSettings (const juce::String& text)
    {
        PluginPaths::EnsureDirs();
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    static juce::MemoryBlock fileBytes()
    {
        juce::MemoryBlock block;
        settingsFile().loadFileAsData (block);
        return block;
    }
};

TEST_F (Settings, FoldersLieUnderTheApplicationDataFolder)
{
    const auto data = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
    EXPECT_EQ (PluginPaths::getManufacturerDir(), data + "/Brakewell");
    EXPECT_EQ (PluginPaths::getPluginResourceDir(), data + "/Brakewell/Tessary");
    EXPECT_EQ (PluginPaths::getPresetsDir(), data + "/Brakewell/Tessary/Presets");
    EXPECT_EQ (PluginPaths::getSettingsFile(), data + "/Brakewell/Tessary/Settings.json");
    EXPECT_TRUE (data.startsWith (juce::SystemStats::getEnvironmentVariable ("HOME", "?")));
}

TEST_F (Settings, FirstLoadCreatesTheFoldersAndWritesTheDefault)
{
    PluginSettings::Load();

    EXPECT_TRUE (juce::File (PluginPaths::getPresetsDir()).isDirectory());
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
    EXPECT_TRUE (PluginSettings::settings.LargeGui);

    // Nothing but the settings file and the presets folder: no temporary file left behind.
    EXPECT_EQ (juce::File (PluginPaths::getPluginResourceDir()).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (Settings, SaveWritesTheExactBytes)
{
    PluginSettings::settings.LargeGui = false;
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));

    PluginSettings::settings.LargeGui = true;
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
}

struct LoadCase
{
    const char* text;
    bool largeGui;
};

class SettingsLoad : public Settings, public testing::WithParamInterface<LoadCase>
{
};

TEST_P (SettingsLoad, ReadsTheKeyAndLeavesTheFileAsItIs)
{
    writeSettings (GetParam().text);
    PluginSettings::Load();
    EXPECT_EQ (PluginSettings::settings.LargeGui.load(), GetParam().largeGui);
    EXPECT_EQ (settingsFile().loadFileAsString(), GetParam().text);
}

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
};

INSTANTIATE_TEST_SUITE_P (Texts, SettingsLoad, testing::ValuesIn (loadCases));

TEST_F (Settings, DeeplyNestedTextIsUnparseableNotACrash)
{
    writeSettings ("{\"LargeGui\": true, \"x\": " + juce::String::repeatedString ("[", 1000000) + "}");
    PluginSettings::Load();
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

TEST_F (Settings, ExtraKeysAreDroppedByTheNextSave)
{
    writeSettings ("{\"LargeGui\": false, \"Theme\": \"dark\"}");
    PluginSettings::Load();
    PluginSettings::Save();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));
}

TEST_F (Settings, AFolderNamedSettingsJsonMakesEverySaveFail)
{
    PluginPaths::EnsureDirs();
    ASSERT_TRUE (settingsFile().createDirectory());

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
    PluginSettings::Load();
    PluginSettings::settings.LargeGui = false;
    ASSERT_TRUE (settingsFile().deleteFile());

    auto processor = TestSupport::makeProcessor();
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (falseText, 25));
    EXPECT_FALSE (PluginSettings::settings.LargeGui);
}

TEST_F (Settings, AFileWhereAFolderBelongsIsLeftAlone)
{
    ASSERT_TRUE (juce::File (PluginPaths::getPluginResourceDir()).createDirectory());
    ASSERT_TRUE (juce::File (PluginPaths::getPresetsDir()).replaceWithText ("in the way"));

    PluginSettings::Load();
    EXPECT_TRUE (juce::File (PluginPaths::getPresetsDir()).existsAsFile());
    EXPECT_EQ (fileBytes(), juce::MemoryBlock (trueText, 24));
}
} // namespace
