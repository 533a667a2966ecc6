#include "outside/FileReplace.h"
#include "outside/SavedState.h"
#include "outside/XmlGate.h"
#include "presets/PluginPaths.h"
#include "presets/PresetMenu.h"
#include "presets/Presets.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace TestSupport;

// Preset folders filled from elsewhere: file names that are not UTF-8, files
// that a save left behind, and names at the bounds of what a state carries.
// Nothing here lists the folder through JUCE, which cannot take such names.
namespace
{
std::string presetsPath() { return PluginPaths::getPresetsDir().toStdString(); }

// Writes a file under a name of raw bytes, which juce::File cannot be given.
void writeRaw (const std::string& fileName, const std::string& content)
{
    std::ofstream out (presetsPath() + "/" + fileName, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE (out.good()) << fileName;
}

bool existsRaw (const std::string& fileName) { return ::access ((presetsPath() + "/" + fileName).c_str(), F_OK) == 0; }

class ForeignFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        removeEverything();
        processor = makeProcessor();
        ASSERT_TRUE (juce::File (PluginPaths::getPresetsDir()).isDirectory());
    }

    // Not through JUCE, which lists a folder's names before it removes them.
    void TearDown() override { removeEverything(); }

    static void removeEverything()
    {
        std::error_code ignored;
        std::filesystem::remove_all (PluginPaths::getManufacturerDir().toStdString(), ignored);
    }

    std::unique_ptr<MorvReverbAudioProcessor> processor;
};

const char* const namesThatAreNotText[] = {
    "Salle \xe0 vo\xfbte.xml",    // Latin-1
    "100\x80 Hall.xml",           // Windows-1252
    "\xc0\xaf.xml",               // an overlong "/"
    "Cut \xe2\x82.xml",           // a character cut short
    "\xed\xa0\x80 surrogate.xml", // a surrogate
    "Bell\x07.xml",               // a control character
};

TEST_F (ForeignFiles, NamesThatAreNotTextAreNeitherListedNorTouched)
{
    processor->changeProgramName (0, "Basic");
    const auto basic = stateText (*processor).toStdString();
    writeRaw ("Basic.xml", basic);

    // One long Latin-1 name, as long as a file name can be.
    const auto longLatin1 = std::string (251, '\xe0') + ".xml";
    writeRaw (longLatin1, basic);

    for (const auto* name : namesThatAreNotText)
        writeRaw (name, basic);

    EXPECT_EQ (Presets::getPresets(), juce::StringArray ("Basic"));

    // The menu, the arrows' listing and a delete see only "Basic".
    const auto menu = PresetMenu::build (Presets::getPresets(), nullptr);
    EXPECT_EQ (menu.getNumItems(), 3); // Save, Delete and Basic (the separator is no item)

    Presets::loadPreset (processor.get(), "Basic");
    ASSERT_EQ (processor->getProgramName (0), "Basic");
    EXPECT_TRUE (Presets::deleteCurrentPreset (processor.get()));
    EXPECT_TRUE (Presets::getPresets().isEmpty());
    EXPECT_EQ (processor->getProgramName (0), "Basic");

    EXPECT_TRUE (existsRaw (longLatin1));
    for (const auto* name : namesThatAreNotText)
        EXPECT_TRUE (existsRaw (name)) << name;
}

TEST_F (ForeignFiles, TemporaryFilesOfSavesAreNotListed)
{
    // One left by a save that a crash cut short, one of a save under way in
    // another instance: after a delete, neither may become the preset shown.
    writeRaw (".tessary-a1B2c3", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tessary><PresetName>Half</PresetName></Tessary>");
    writeRaw (".tessary-zzzzzz", "");
    writeRaw (".DS_Store", "x");
    writeRaw (".tessary-abc", "x"); // not a name a save gives

    EXPECT_EQ (Presets::getPresets(), juce::StringArray ({ ".DS_Store", ".tessary-abc" }));

    EXPECT_TRUE (isTemporaryFileName (".tessary-a1B2c3"));
    for (const auto* name : { ".tessary-a1B2c", ".tessary-a1B2c3.xml", ".tessary-a1B2-3", "tessary-a1B2c3" })
        EXPECT_FALSE (isTemporaryFileName (name)) << name;
}

TEST_F (ForeignFiles, ASaveLeavesOnlyItsPresetFile)
{
    ASSERT_TRUE (Presets::savePreset (*processor, "Hall"));
    ASSERT_TRUE (Presets::savePreset (*processor, "Live/Room"));
    EXPECT_EQ (Presets::getPresets(), juce::StringArray ("Hall"));
    EXPECT_EQ (juce::File (PluginPaths::getPresetsDir()).getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 2);
    EXPECT_EQ (juce::File (PluginPaths::getPresetsDir()).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

// The most a name can hold, written with the most escapes JUCE's writer
// makes, still comes back from the saved text within the bounds.
TEST_F (ForeignFiles, LongestNamesWithTheMostEscapesComeBack)
{
    // Each as many whole characters as fit: quotes (6 bytes each written),
    // U+0080 (2 bytes, written as "&#128;"), U+10FFFF (4, written as "&#1114111;").
    const auto filled = [] (const std::string& character) {
        std::string name;
        while (name.size() + character.size() <= SavedState::longestPresetName)
            name += character;
        return name;
    };

    for (const auto& name : { filled ("\""), filled ("\xc2\x80"), filled ("\xf4\x8f\xbf\xbf") })
    {
        const auto juceName = juce::String::fromUTF8 (name.data(), (int) name.size());
        // A state carries it; a preset file's name could not (255 bytes at most).
        processor->changeProgramName (0, juceName);
        const auto text = stateText (*processor).toStdString();
        EXPECT_LE (text.size(), XmlGate::maximumTextSize);

        auto reopened = makeProcessor();
        const auto block = blockAround (juce::String::fromUTF8 (text.data(), (int) text.size()));
        reopened->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (reopened->getProgramName (0), juceName);
        EXPECT_EQ (stateText (*reopened).toStdString(), text);
    }
}

TEST_F (ForeignFiles, NamesLongerThanAStateCarriesAreNotSavedOrWritten)
{
    const auto tooLong = juce::String::repeatedString ("n", (int) SavedState::longestPresetName + 1);
    processor->changeProgramName (0, "Before");
    EXPECT_FALSE (Presets::savePreset (*processor, tooLong));
    EXPECT_EQ (processor->getProgramName (0), "Before");
    EXPECT_TRUE (Presets::getPresets().isEmpty());

    // A name set from elsewhere is written as no name: a restore would read
    // it as that anyway.
    processor->changeProgramName (0, tooLong);
    EXPECT_TRUE (stateText (*processor).endsWith ("<PresetName></PresetName></Tessary>"));
}

// One fixed set of white space, whatever the locale the host runs in.
TEST_F (ForeignFiles, WhiteSpaceNamesReadTheSameInEveryLocale)
{
    const std::string previous = std::setlocale (LC_ALL, nullptr);

    for (const auto* locale : { "C", "C.UTF-8" })
    {
        if (std::setlocale (LC_ALL, locale) == nullptr)
            continue;

        for (const auto* blank : { "\xe3\x80\x80", " ", "\xc2\xa0", "\xe2\x80\xaf", "\t\n" })
        {
            const auto block = blockAround (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tessary><PresetName>") + juce::String::fromUTF8 (blank) + "</PresetName></Tessary>");
            processor->setStateInformation (block.getData(), (int) block.getSize());
            EXPECT_EQ (processor->getProgramName (0), "") << locale << " " << blank;
            EXPECT_FALSE (Presets::savePreset (*processor, juce::String::fromUTF8 (blank))) << locale;
        }

        const auto named = juce::String::fromUTF8 ("\xe3\x80\x80Hall\xe3\x80\x80");
        EXPECT_TRUE (Presets::savePreset (*processor, named)) << locale;
        EXPECT_EQ (processor->getProgramName (0), named);
    }

    std::setlocale (LC_ALL, previous.c_str());
}
} // namespace
