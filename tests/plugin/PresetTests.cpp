#include "presets/PluginPaths.h"
#include "presets/Presets.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace
{
// A value as a parameter holds it: on a step of 0.0001.
float snapped (float value) { return juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f).snapToLegalValue (value); }

class PresetFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::File (PluginPaths::getManufacturerDir()).deleteRecursively();
        processor = makeProcessor();
    }

    static juce::File presets() { return juce::File (PluginPaths::getPresetsDir()); }

    static void writePreset (const juce::String& fileName, const juce::String& text)
    {
        const auto file = presets().getChildFile (fileName);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // The text that a processor at `value` everywhere would save under `name`.
    static juce::String presetText (const juce::String& name, float value)
    {
        auto source = makeProcessor();
        for (int index = 0; index < numParameters; ++index)
            setParameter (*source, index, index == 14 ? 0.0f : value);
        source->changeProgramName (0, name);
        return stateText (*source);
    }

    // Gives the processor `name` the way a host project would.
    void restoreName (const juce::String& name)
    {
        juce::XmlElement root ("Tessary");
        root.createNewChildElement ("PresetName")->addTextElement (name);
        const auto block = blockAround (root.toString (juce::XmlElement::TextFormat().singleLine()));
        processor->setStateInformation (block.getData(), (int) block.getSize());
        ASSERT_EQ (processor->getProgramName (0), name);
    }

    std::unique_ptr<MorvReverbAudioProcessor> processor;
};

TEST_F (PresetFiles, ListingIsSortedIgnoringCase)
{
    for (const auto* name : { "Warm.xml", "bright.xml", "Air.xml" })
        writePreset (name, "x");

    EXPECT_EQ (Presets::getPresets(), juce::StringArray ({ "Air", "bright", "Warm" }));
}

TEST_F (PresetFiles, ListingTakesEveryFileButNoSubFolder)
{
    for (const auto* name : { "a.xml", "a.txt", "readme.txt", ".DS_Store", "noextension", "Live/Room.xml" })
        writePreset (name, "x");
    ASSERT_TRUE (presets().getChildFile ("Empty Folder").createDirectory());

    EXPECT_EQ (Presets::getPresets(), juce::StringArray ({ ".DS_Store", "a", "a", "noextension", "readme" }));
}

TEST_F (PresetFiles, MissingOrEmptyFolderListsNothing)
{
    EXPECT_TRUE (Presets::getPresets().isEmpty());
    ASSERT_TRUE (presets().deleteRecursively());
    EXPECT_TRUE (Presets::getPresets().isEmpty());
}

TEST_F (PresetFiles, SaveWritesTheStateTextAndTakesTheName)
{
    EXPECT_TRUE (Presets::savePreset (*processor, "Hall2"));

    EXPECT_EQ (processor->getProgramName (0), "Hall2");
    const auto written = presets().getChildFile ("Hall2.xml").loadFileAsString();
    EXPECT_EQ (written, stateText (*processor));
    EXPECT_TRUE (written.endsWith ("<PresetName>Hall2</PresetName></Tessary>"));
    EXPECT_FALSE (written.containsChar ('\n'));
    EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetFiles, SaveOverwritesAnExistingPreset)
{
    writePreset ("Hall2.xml", "old");
    EXPECT_TRUE (Presets::savePreset (*processor, "Hall2"));
    EXPECT_EQ (presets().getChildFile ("Hall2.xml").loadFileAsString(), stateText (*processor));
}

TEST_F (PresetFiles, EmptyNameIsTheFileDotXml)
{
    EXPECT_TRUE (Presets::savePreset (*processor, ""));
    EXPECT_TRUE (presets().getChildFile (".xml").existsAsFile());
    EXPECT_EQ (Presets::getPresets(), juce::StringArray (".xml"));
}

TEST_F (PresetFiles, SubFoldersInsideThePresetsFolderWork)
{
    setParameter (*processor, 1, 0.5f);
    ASSERT_TRUE (Presets::savePreset (*processor, "Live/Room"));
    EXPECT_TRUE (presets().getChildFile ("Live/Room.xml").existsAsFile());
    EXPECT_TRUE (Presets::getPresets().isEmpty());

    setParameter (*processor, 1, 0.0f);
    Presets::loadPreset (processor.get(), "Live/Room");
    EXPECT_EQ (parameter (*processor, 1).getValue(), 0.5f);
    EXPECT_EQ (processor->getProgramName (0), "Live/Room");
}

TEST_F (PresetFiles, LoadTakesTheNameInsideTheFile)
{
    writePreset ("New.xml", presetText ("Old", 0.3f));
    Presets::loadPreset (processor.get(), "New");

    EXPECT_EQ (processor->getProgramName (0), "Old");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.3f));
}

TEST_F (PresetFiles, LoadWithoutAFileChangesNothing)
{
    writePreset ("readme.txt", presetText ("Readme", 0.3f));
    ASSERT_TRUE (presets().getChildFile ("Folder.xml").createDirectory());
    processor->changeProgramName (0, "Current");

    for (const auto* name : { "Missing", "readme", "Folder" })
        Presets::loadPreset (processor.get(), name);

    EXPECT_EQ (processor->getProgramName (0), "Current");
    EXPECT_EQ (parameter (*processor, 0).getValue(), 0.0f);
}

TEST_F (PresetFiles, UnreadableFilesEmptyTheNameAndKeepTheValues)
{
    setParameter (*processor, 0, 0.7f);

    for (const auto* text : { "", "<Tessary><PARAM", "plain words" })
    {
        writePreset ("Broken.xml", text);
        processor->changeProgramName (0, "Current");
        Presets::loadPreset (processor.get(), "Broken");

        EXPECT_EQ (processor->getProgramName (0), "");
        EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.7f));
    }
}

TEST_F (PresetFiles, DeleteWithoutAFileDeletesAndLoadsNothing)
{
    writePreset ("Air.xml", presetText ("Air", 0.2f));
    ASSERT_EQ (processor->getProgramName (0), "-----");

    EXPECT_FALSE (Presets::deleteCurrentPreset (processor.get()));
    EXPECT_TRUE (presets().getChildFile ("Air.xml").existsAsFile());
    EXPECT_EQ (processor->getProgramName (0), "-----");
    EXPECT_EQ (parameter (*processor, 0).getValue(), 0.0f);
}

TEST_F (PresetFiles, DeleteRemovesTheFileAndLoadsTheFirstListedPreset)
{
    writePreset ("Air.xml", presetText ("Air", 0.2f));
    writePreset ("bright.xml", presetText ("bright", 0.4f));
    writePreset ("Warm.xml", presetText ("Warm", 0.6f));
    Presets::loadPreset (processor.get(), "Air");

    EXPECT_TRUE (Presets::deleteCurrentPreset (processor.get()));
    EXPECT_FALSE (presets().getChildFile ("Air.xml").exists());
    EXPECT_EQ (processor->getProgramName (0), "bright");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.4f));
}

TEST_F (PresetFiles, DeletingTheLastPresetLoadsNothing)
{
    writePreset ("Only.xml", presetText ("Only", 0.2f));
    Presets::loadPreset (processor.get(), "Only");
    setParameter (*processor, 0, 0.9f);

    EXPECT_TRUE (Presets::deleteCurrentPreset (processor.get()));
    EXPECT_TRUE (Presets::getPresets().isEmpty());
    EXPECT_EQ (processor->getProgramName (0), "Only");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.9f));
}

// Names come from users and from host projects: none may reach a file
// outside the presets folder.
TEST_F (PresetFiles, NamesLeadingOutOfThePresetsFolderAreRefused)
{
    const auto outside = juce::File (PluginPaths::getPluginResourceDir()).getChildFile ("Escape.xml");
    const auto absolute = juce::File (PluginPaths::getManufacturerDir()).getChildFile ("Absolute");
    const juce::String names[] = { "../Escape", "Live/../../Escape", "./../Escape", absolute.getFullPathName(), "..//Escape" };
    const auto victim = presetText ("Victim", 0.5f);

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (outside.replaceWithText (victim));
        ASSERT_TRUE (absolute.withFileExtension ("xml").replaceWithText (victim));
        EXPECT_EQ (Presets::getPresetFile (name), juce::File());

        // Never read.
        processor->changeProgramName (0, "Current");
        Presets::loadPreset (processor.get(), name);
        EXPECT_EQ (processor->getProgramName (0), "Current");

        // Never written: the save fails and the name stays.
        EXPECT_FALSE (Presets::savePreset (*processor, name));
        EXPECT_EQ (processor->getProgramName (0), "Current");
        EXPECT_EQ (outside.loadFileAsString(), victim);
        EXPECT_EQ (absolute.withFileExtension ("xml").loadFileAsString(), victim);

        // Never deleted, even when a restored state carries the name.
        restoreName (name);
        EXPECT_FALSE (Presets::deleteCurrentPreset (processor.get()));
        EXPECT_TRUE (outside.existsAsFile());
        EXPECT_TRUE (absolute.withFileExtension ("xml").existsAsFile());
    }
}

TEST_F (PresetFiles, NamesThatOnlyLookOddStayUsable)
{
    for (const juce::String name : { "..", "...", "a..b", "Live/./Room", "~", "Live/.." })
    {
        SCOPED_TRACE (name);
        const auto file = Presets::getPresetFile (name);
        ASSERT_NE (file, juce::File());
        EXPECT_TRUE (file.isAChildOf (presets()));
        EXPECT_TRUE (Presets::savePreset (*processor, name));
        EXPECT_TRUE (file.existsAsFile());
    }
}

TEST_F (PresetFiles, FailedSaveIsReportedAndLeavesNameAndFiles)
{
    writePreset ("Blocked", "a file where a folder would be needed");
    ASSERT_TRUE (presets().getChildFile ("Folder.xml").createDirectory());
    processor->changeProgramName (0, "Current");

    EXPECT_FALSE (Presets::savePreset (*processor, "Blocked/Room"));
    EXPECT_FALSE (Presets::savePreset (*processor, "Folder"));

    EXPECT_EQ (processor->getProgramName (0), "Current");
    EXPECT_TRUE (presets().getChildFile ("Blocked").existsAsFile());
    EXPECT_TRUE (presets().getChildFile ("Folder.xml").isDirectory());
}

TEST_F (PresetFiles, SaveCreatesAMissingPresetsFolder)
{
    ASSERT_TRUE (presets().deleteRecursively());
    EXPECT_TRUE (Presets::savePreset (*processor, "Again"));
    EXPECT_EQ (Presets::getPresets(), juce::StringArray ("Again"));
}

TEST_F (PresetFiles, NewInstanceStartsFromBasicReverb)
{
    writePreset ("Basic Reverb.xml", presetText ("Basic Reverb", 0.35f));
    auto fresh = makeProcessor();
    EXPECT_EQ (fresh->getProgramName (0), "Basic Reverb");
    EXPECT_EQ (parameter (*fresh, 2).getValue(), snapped (0.35f));
}

TEST_F (PresetFiles, ShippedBasicReverbIsWhatThePluginSavesAndIsAudible)
{
    const juce::File shipped (juce::String (TESSARY_SOURCE_DIR) + "/resources/presets/Basic Reverb.xml");
    ASSERT_TRUE (shipped.existsAsFile());
    ASSERT_TRUE (shipped.copyFileTo (presets().getChildFile ("Basic Reverb.xml")));

    auto fresh = makeProcessor();
    EXPECT_EQ (fresh->getProgramName (0), "Basic Reverb");
    EXPECT_EQ (stateText (*fresh), shipped.loadFileAsString());

    // Dry and wet both on, and a tail that outlasts the input.
    fresh->prepareToPlay (48000.0, 512);
    process (*fresh, testSignal (4800, 1));
    juce::AudioBuffer<float> silence (2, 24000);
    silence.clear();
    const auto tail = process (*fresh, silence);
    EXPECT_GT (tail.getRMSLevel (0, 0, 24000), 0.001f);
    EXPECT_GT (tail.getRMSLevel (1, 0, 24000), 0.001f);
    EXPECT_NE (FormatParameter (parameter (*fresh, 0).getValue(), 0, 10), "Muted");
    EXPECT_NE (FormatParameter (parameter (*fresh, 1).getValue(), 1, 10), "Muted");
}
} // namespace
