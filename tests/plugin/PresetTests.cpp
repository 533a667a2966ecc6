/*
 * Tests how Presets lists, saves, loads and deletes preset files in the folder that PluginPaths
 * names, using a real processor and real files. The PresetFiles fixture removes the manufacturer
 * folder before every test and then builds a fresh processor. Its helpers write raw preset files,
 * build the text that a processor would save, give the processor a name through a restored state,
 * and list everything left in the presets folder. Actions that might hang or crash on special
 * files or malformed names run through runInChildProcess, so such a failure fails only that test.
 * SpecialFiles makes FIFOs and other non-regular files and reports what a path holds before and
 * after.
 */
#include "presets/PluginPaths.h"
#include "presets/Presets.h"
#include "tests/plugin/ChildProcess.h"
#include "tests/plugin/ProcessorTestSupport.h"
#include "tests/support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
        // Runs before the processor is built, so no preset from an earlier test appears in a
        // listing and no Basic Reverb file is there to start from. The tests that rely on this
        // expect the default name "-----".
        juce::File (PluginPaths::getManufacturerDir()).deleteRecursively();
        processor = makeProcessor();
    }

    static juce::File presets() { return juce::File (PluginPaths::getPresetsDir()); }

    // Creates any missing parent folders, so names such as "Live/Room.xml" can be written. An
    // ASSERT that fails here returns only from this helper, and the test goes on.
    static void writePreset (const juce::String& fileName, const juce::String& text)
    {
        const auto file = presets().getChildFile (fileName);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // The text that a processor at `value` everywhere would save under `name`.
    static juce::String presetText (const juce::String& name, float value)
    {
        // Uses a separate processor so that the fixture's processor is left as it was. Every
        // parameter takes `value` except index 14, which stays at 0.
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
        // A single-line state that holds only a PresetName element, given to setStateInformation
        // directly.
        const auto block = blockAround (root.toString (juce::XmlElement::TextFormat().singleLine()));
        processor->setStateInformation (block.getData(), (int) block.getSize());
        // Confirms that the name arrived, so the delete checks that follow really act on that
        // name.
        ASSERT_EQ (processor->getProgramName (0), name);
    }

    // Runs `action` on the processor in a child process, so that one that
    // hangs, crashes or reads without end fails the test instead of the test
    // program. Gives the processor's preset name and first value afterwards.
    std::string inChildProcess (const std::function<void (MorvReverbAudioProcessor&)>& action)
    {
        auto* target = processor.get();
        // The child returns the name and parameter 0's value as one string, so a single comparison
        // with expected() checks both.
        const auto result = runInChildProcess ([&action, target] {
            action (*target);
            return (target->getProgramName (0) + " | " + juce::String (parameter (*target, 0).getValue())).toStdString();
        });
        // An empty result stands for a child that gave no answer, and this text can match no
        // expected() string.
        return result.value_or ("hung, crashed or ran out of memory");
    }

    // Built from the fixture's own processor as it is now, so a child run that changed the name or
    // parameter 0's value does not match.
    std::string expected (const juce::String& name) { return (name + " | " + juce::String (parameter (*processor, 0).getValue())).toStdString(); }

    // Every file and folder under the presets folder, hidden ones included.
    static juce::StringArray everythingInPresets()
    {
        juce::StringArray paths;
        // The search is recursive and does not follow symbolic links, so a link is listed as
        // itself and a temporary file left in any sub-folder would show.
        for (const auto& entry : presets().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            paths.add (entry.getRelativePathFrom (presets()));
        // Sorted without ignoring case, so comparisons with fixed arrays do not depend on the
        // order the file system returns.
        paths.sort (false);
        return paths;
    }

    std::unique_ptr<MorvReverbAudioProcessor> processor;
};

// A raw juce::String of any bytes, as a host's state or a character
// reference can leave one (juce::String keeps whatever it is given).
juce::String rawName (const char* bytes) { return juce::String (juce::CharPointer_UTF8 (bytes)); }

TEST_F (PresetFiles, ListingIsSortedIgnoringCase)
{
    for (const auto* name : { "Warm.xml", "bright.xml", "Air.xml" })
        writePreset (name, "x");

    // A case-sensitive sort would put "Warm" before "bright".
    EXPECT_EQ (Presets::getPresets(), juce::StringArray ({ "Air", "bright", "Warm" }));
}

TEST_F (PresetFiles, ListingTakesEveryFileButNoSubFolder)
{
    for (const auto* name : { "a.xml", "a.txt", "readme.txt", ".DS_Store", "noextension", "Live/Room.xml" })
        writePreset (name, "x");
    ASSERT_TRUE (presets().getChildFile ("Empty Folder").createDirectory());

    // Any extension is dropped, so "a.xml" and "a.txt" both list as "a". ".DS_Store" lists whole.
    // Neither the empty folder nor the file inside "Live" appears.
    EXPECT_EQ (Presets::getPresets(), juce::StringArray ({ ".DS_Store", "a", "a", "noextension", "readme" }));
}

TEST_F (PresetFiles, MissingOrEmptyFolderListsNothing)
{
    // The folder may be absent after SetUp, and after the explicit removal it is absent for
    // certain. Both cases give an empty list rather than a failure.
    EXPECT_TRUE (Presets::getPresets().isEmpty());
    ASSERT_TRUE (presets().deleteRecursively());
    EXPECT_TRUE (Presets::getPresets().isEmpty());
}

TEST_F (PresetFiles, SaveWritesTheStateTextAndTakesTheName)
{
    EXPECT_TRUE (Presets::savePreset (*processor, "Hall2"));

    EXPECT_EQ (processor->getProgramName (0), "Hall2");
    const auto written = presets().getChildFile ("Hall2.xml").loadFileAsString();
    // The file holds exactly the state text, on one line, and it is the only entry in the folder,
    // so the save left no temporary file behind.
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

// Its file ".xml" would be a preset that no restore names: one that could
// be neither loaded nor deleted.
TEST_F (PresetFiles, EmptyNameIsRefused)
{
    processor->changeProgramName (0, "Before");
    // The save is refused before any file is written, and the name the processor already had
    // stays.
    EXPECT_FALSE (Presets::savePreset (*processor, ""));
    EXPECT_FALSE (presets().getChildFile (".xml").exists());
    EXPECT_TRUE (Presets::getPresets().isEmpty());
    EXPECT_EQ (processor->getProgramName (0), "Before");
}

TEST_F (PresetFiles, SubFoldersInsideThePresetsFolderWork)
{
    setParameter (*processor, 1, 0.5f);
    ASSERT_TRUE (Presets::savePreset (*processor, "Live/Room"));
    EXPECT_TRUE (presets().getChildFile ("Live/Room.xml").existsAsFile());
    // A preset in a sub-folder can be saved and loaded by its path, but the listing leaves it out.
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

    // The name comes from the PresetName inside the file, not from the file name.
    EXPECT_EQ (processor->getProgramName (0), "Old");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.3f));
}

TEST_F (PresetFiles, LoadWithoutAFileChangesNothing)
{
    writePreset ("readme.txt", presetText ("Readme", 0.3f));
    ASSERT_TRUE (presets().getChildFile ("Folder.xml").createDirectory());
    processor->changeProgramName (0, "Current");

    // None of these names has a regular ".xml" file: one has no file at all, one has only a ".txt"
    // file and one is a folder. The load then changes neither the name nor the values.
    for (const auto* name : { "Missing", "readme", "Folder" })
        Presets::loadPreset (processor.get(), name);

    EXPECT_EQ (processor->getProgramName (0), "Current");
    EXPECT_EQ (parameter (*processor, 0).getValue(), 0.0f);
}

TEST_F (PresetFiles, UnreadableFilesEmptyTheNameAndKeepTheValues)
{
    setParameter (*processor, 0, 0.7f);

    // An empty file, cut-off XML and text that is not XML all load as unreadable: the name becomes
    // empty and parameter 0 keeps 0.7.
    for (const auto* text : { "", "<Tessary><PARAM", "plain words" })
    {
        writePreset ("Broken.xml", text);
        processor->changeProgramName (0, "Current");
        Presets::loadPreset (processor.get(), "Broken");

        EXPECT_EQ (processor->getProgramName (0), "");
        EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.7f));
    }
}

// Preset files that are not regular files of sane size are never read: the
// load finishes at once as for a file that cannot be opened (no text: the
// name becomes empty, the values stay), and the file stays as it was.
TEST_F (PresetFiles, AnythingButARegularFileLoadsAsUnreadableInBoundedTime)
{
    setParameter (*processor, 0, 0.7f);
    const auto path = presets().getChildFile ("Hostile.xml").getFullPathName();

    for (const auto kind : hostileFileKinds)
    {
        SCOPED_TRACE (describeKind (kind));
        ASSERT_TRUE (makeHostileFile (path, kind));
        // Comparing the description from before with the one from after shows that the load
        // neither replaced nor changed the special file.
        const auto before = describeFile (path);

        // Runs in a child process, so a FIFO or other special file that blocks a read fails only
        // this case. expected("") holds the fixture's 0.7, which the load must keep.
        EXPECT_EQ (inChildProcess ([] (auto& p) { p.changeProgramName (0, "Current"); Presets::loadPreset (&p, "Hostile"); }), expected (""));
        EXPECT_EQ (describeFile (path), before);

        // Removed at the end of each pass so that the next kind can be made at the same path.
        removeHostileFile (path);
    }
}

TEST_F (PresetFiles, AFileFarLargerThanAPresetLoadsAsUnreadable)
{
    setParameter (*processor, 0, 0.7f);
    // Valid preset text followed by 1 << 20 (1048576) spaces is still readable XML, so the only
    // reason to refuse it is its size.
    writePreset ("Large.xml", presetText ("Large", 0.2f) + juce::String::repeatedString (" ", 1 << 20));
    processor->changeProgramName (0, "Current");

    Presets::loadPreset (processor.get(), "Large");
    EXPECT_EQ (processor->getProgramName (0), "");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.7f));
}

TEST_F (PresetFiles, NewInstanceWithAFifoAsBasicReverbStartsInBoundedTime)
{
    // A FIFO in place of the start-up preset must not block the constructor.
    ASSERT_TRUE (makeHostileFile (presets().getChildFile ("Basic Reverb.xml").getFullPathName(), HostileFile::fifo));

    const auto name = runInChildProcess ([] { return makeProcessor()->getProgramName (0).toStdString(); });
    // Compared as an optional, so a child that gave no answer fails, and one that returns must
    // show an empty name.
    EXPECT_EQ (name, std::optional<std::string> (""));
}

// Names that come back from their file exactly as they were saved, and the
// values with them.
TEST_F (PresetFiles, SavedNamesAndValuesComeBackUnchanged)
{
    // Leading and trailing spaces, a tab, a newline, XML's special characters, multi-byte UTF-8,
    // the default name and paths with "." or "//" all have to come back exactly.
    const juce::String names[] = { " Hall ", "a\tb", "two\nlines", "&<>\"'", "H\xc3\xb6hle \xe2\x98\x83 \xf0\x9d\x84\x9e", "-----", "Live/./Room", "a//b" };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        setParameter (*processor, 0, 0.25f);
        setParameter (*processor, 3, 0.75f);
        ASSERT_TRUE (Presets::savePreset (*processor, name));
        const auto saved = parameterValues (*processor);

        setParameter (*processor, 0, 0.5f);
        setParameter (*processor, 3, 0.5f);
        processor->changeProgramName (0, "Other");
        Presets::loadPreset (processor.get(), name);

        EXPECT_EQ (processor->getProgramName (0), name);
        EXPECT_EQ (parameterValues (*processor), saved);
        // The state equals the file's text byte for byte, so nothing in the file was changed on
        // the way in.
        EXPECT_EQ (stateText (*processor), Presets::getPresetFile (name).loadFileAsString());
    }
}

// Names that would come back changed, or that XML cannot carry, or that are
// not even well-formed text, are not saved: nothing is written and the name
// stays. Broken text also never reaches a path (JUCE's path clean-up loops
// for ever on some), so loading or deleting under it does nothing.
TEST_F (PresetFiles, NamesThatWouldNotComeBackAreRefused)
{
    // Blank names, a carriage return, a control character, a noncharacter and byte sequences that
    // are not well-formed UTF-8, some of them mixed with "/" or "..".
    const juce::String names[] = { "   ", "\t", " \n ", "a\rb", "\r", rawName ("bell\x07"), rawName ("\xef\xbf\xbe"), rawName ("\xff//"), rawName ("\xe0//a"), rawName ("a/\xff//../x"), rawName ("..\xf0\x80\x80\x80"), rawName ("\xed\xa0\x80"), rawName ("\xc0\xaf") };
    // Makes "Current.xml" the one entry that must remain, so any file that a save, load or delete
    // wrote or removed shows up in the check at the end of the loop.
    writePreset ("Current.xml", presetText ("Current", 0.2f));

    for (const auto& name : names)
    {
        // Traced in hex, because many of these names do not print as text.
        SCOPED_TRACE (juce::String::toHexString (name.toRawUTF8(), (int) std::strlen (name.toRawUTF8())));

        const auto saveOutcome = inChildProcess ([&name] (auto& p) {
            p.changeProgramName (0, "Current");
            // A save that succeeded would rename the processor to "saved", so success shows as a
            // mismatch.
            if (Presets::savePreset (p, name))
                p.changeProgramName (0, "saved");
        });
        EXPECT_EQ (saveOutcome, expected ("Current"));

        const auto loadOutcome = inChildProcess ([&name] (auto& p) {
            p.changeProgramName (0, "Current");
            Presets::loadPreset (&p, name);
        });
        EXPECT_EQ (loadOutcome, expected ("Current"));

        const auto deleteOutcome = inChildProcess ([&name] (auto& p) {
            // The processor carries the bad name itself, as a restored state could give it. A
            // delete that succeeded would rename the processor to "deleted", so success shows as a
            // mismatch.
            p.changeProgramName (0, name);
            if (Presets::deleteCurrentPreset (&p))
                p.changeProgramName (0, "deleted");
        });
        EXPECT_EQ (deleteOutcome, expected (name));

        EXPECT_EQ (everythingInPresets(), juce::StringArray ("Current.xml"));
    }
}

// Every name the file system takes can be saved: the temporary file's name
// is short, whatever the target's.
TEST_F (PresetFiles, LongestFileNamesSave)
{
    // With ".xml" the longest name is 255 bytes: 251 a's plus four. The 252 used in the next test
    // is the first length that is refused.
    for (const int bytes : { 238, 245, 251 })
    {
        SCOPED_TRACE (bytes);
        const auto name = juce::String::repeatedString ("a", bytes);
        ASSERT_TRUE (Presets::savePreset (*processor, name));

        processor->changeProgramName (0, "Other");
        Presets::loadPreset (processor.get(), name);
        EXPECT_EQ (processor->getProgramName (0), name);
        // Deleting the preset and then finding the folder empty shows that the save left no
        // temporary file.
        ASSERT_TRUE (Presets::getPresetFile (name).deleteFile());
        EXPECT_TRUE (everythingInPresets().isEmpty());
    }
}

// A save that fails leaves nothing: no file, no temporary file, no folder
// that the save created, the folders that were there before untouched.
TEST_F (PresetFiles, AFailedSaveLeavesNothingBehind)
{
    writePreset ("Live/Room.xml", presetText ("Live/Room", 0.2f));
    processor->changeProgramName (0, "Current");
    // Each of these names ends in the too-long part, some below folders that do not exist yet.
    // After each failed save only "Live" and "Live/Room.xml" may remain, so folders such as "New",
    // "New/Deeper" and "Live/New" that the save made must be gone again.
    const auto tooLong = juce::String::repeatedString ("a", 252); // 256 bytes with ".xml"

    for (const auto& name : { tooLong, "New/Deeper/" + tooLong, "Live/" + tooLong, "Live/New/" + tooLong })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (Presets::savePreset (*processor, name));
        EXPECT_EQ (processor->getProgramName (0), "Current");
        EXPECT_EQ (everythingInPresets(), juce::StringArray ({ "Live", "Live/Room.xml" }));
    }
}

TEST_F (PresetFiles, AFailedSaveKeepsThePreviousFile)
{
    writePreset ("Pipe.xml", "");
    // writePreset is used only to create the folder. The file is removed so that the FIFO can be
    // made at its path.
    ASSERT_TRUE (presets().getChildFile ("Pipe.xml").deleteFile());
    ASSERT_TRUE (makeHostileFile (presets().getChildFile ("Pipe.xml").getFullPathName(), HostileFile::fifo));

    // A FIFO (like any file that is not a regular one) is never replaced.
    EXPECT_FALSE (Presets::savePreset (*processor, "Pipe"));
    EXPECT_EQ (describeFile (presets().getChildFile ("Pipe.xml").getFullPathName()), "fifo");
    EXPECT_EQ (everythingInPresets(), juce::StringArray ("Pipe.xml"));
}

TEST_F (PresetFiles, SavingThroughALinkWritesTheLinkedFileAndKeepsTheLink)
{
    const auto elsewhere = juce::File (PluginPaths::getPluginResourceDir()).getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_TRUE (elsewhere.getChildFile ("Target.xml").replaceWithText ("old"));
    const auto link = presets().getChildFile ("Linked.xml").getFullPathName();
    // The relative target resolves from the presets folder, so it reaches the "Elsewhere" folder
    // next to it in the plugin resource folder.
    ASSERT_EQ (::symlink ("../Elsewhere/Target.xml", link.toRawUTF8()), 0);

    setParameter (*processor, 0, 0.4f);
    ASSERT_TRUE (Presets::savePreset (*processor, "Linked"));

    // The link is still a link to the same target, the target holds the new state text, and
    // neither folder holds anything else.
    EXPECT_EQ (describeFile (link), "link to ../Elsewhere/Target.xml");
    EXPECT_EQ (elsewhere.getChildFile ("Target.xml").loadFileAsString(), stateText (*processor));
    EXPECT_EQ (everythingInPresets(), juce::StringArray ("Linked.xml"));
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

// Delete removes a file only when it reads back as the preset shown: never
// another preset's file, and never one that cannot be read.
TEST_F (PresetFiles, DeleteRemovesOnlyTheFileOfThePresetShown)
{
    writePreset ("Renamed.xml", presetText ("Other", 0.2f));
    writePreset ("Broken.xml", "<Tessary><PresetName>Broken");
    writePreset ("   .xml", presetText ("   ", 0.2f)); // as an earlier version saved a blank name
    writePreset (".xml", presetText ("", 0.4f));
    writePreset ("NoName.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tessary/>");
    ASSERT_TRUE (makeHostileFile (presets().getChildFile ("Pipe.xml").getFullPathName(), HostileFile::fifo));
    const auto before = everythingInPresets();

    // Each name meets a different case: "Renamed" holds another preset's name, "Broken" cannot be
    // read, an empty name is never looked up, "NoName" has no PresetName, and "Pipe" is a FIFO.
    // The blank-named file is not tried here, but it must survive all the other attempts.
    for (const juce::String name : { "Renamed", "Broken", "", "NoName", "Pipe" })
    {
        SCOPED_TRACE (name);
        processor->changeProgramName (0, name);
        EXPECT_FALSE (Presets::deleteCurrentPreset (processor.get()));
        EXPECT_EQ (processor->getProgramName (0), name);
        EXPECT_EQ (everythingInPresets(), before);
    }
}

TEST_F (PresetFiles, DeleteRemovesAPresetInASubFolder)
{
    writePreset ("Air.xml", presetText ("Air", 0.2f));
    ASSERT_TRUE (Presets::savePreset (*processor, "Live/Room"));

    EXPECT_TRUE (Presets::deleteCurrentPreset (processor.get()));
    EXPECT_FALSE (presets().getChildFile ("Live/Room.xml").exists());
    // Once Live/Room is gone, the first listed preset is loaded, and since sub-folders are not
    // listed that is Air.
    EXPECT_EQ (processor->getProgramName (0), "Air");
}

TEST_F (PresetFiles, DeleteWithoutAFileDeletesAndLoadsNothing)
{
    writePreset ("Air.xml", presetText ("Air", 0.2f));
    // The name of a fresh processor when there is no Basic Reverb file. No "-----.xml" exists, so
    // nothing is deleted and Air is not loaded.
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
    // Sorted ignoring case, and with Air gone, "bright" comes before "Warm".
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
    // With nothing left to load, the name and the value that was changed after loading both stay.
    EXPECT_EQ (processor->getProgramName (0), "Only");
    EXPECT_EQ (parameter (*processor, 0).getValue(), snapped (0.9f));
}

// Names come from users and from host projects: none may reach a file
// outside the presets folder.
TEST_F (PresetFiles, NamesLeadingOutOfThePresetsFolderAreRefused)
{
    // "../Escape" from the presets folder points at this file, and the absolute path points at a
    // file below the manufacturer folder. Both are outside the presets folder.
    const auto outside = juce::File (PluginPaths::getPluginResourceDir()).getChildFile ("Escape.xml");
    const auto absolute = juce::File (PluginPaths::getManufacturerDir()).getChildFile ("Absolute");
    const juce::String names[] = { "../Escape", "Live/../../Escape", "./../Escape", absolute.getFullPathName(), "..//Escape" };
    const auto victim = presetText ("Victim", 0.5f);

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        // Both target files are written again on every pass, so a later name cannot pass just
        // because an earlier one already changed or removed a file.
        ASSERT_TRUE (outside.replaceWithText (victim));
        ASSERT_TRUE (absolute.withFileExtension ("xml").replaceWithText (victim));
        // An empty File is how getPresetFile refuses a name.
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
    // With ".xml" added to the last part, ".." and "Live/.." name the files "...xml" and
    // "Live/...xml", which are inside the presets folder, so they are not refused.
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
    // A file named "Blocked" sits where "Blocked/Room" would need a folder, and "Folder.xml" is a
    // folder where the file would go, so neither save can write its target.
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
    // The save creates the presets folder again before writing.
    EXPECT_TRUE (Presets::savePreset (*processor, "Again"));
    EXPECT_EQ (Presets::getPresets(), juce::StringArray ("Again"));
}

TEST_F (PresetFiles, NewInstanceStartsFromBasicReverb)
{
    writePreset ("Basic Reverb.xml", presetText ("Basic Reverb", 0.35f));
    // A new processor loads "Basic Reverb.xml" from the presets folder on its own, taking both the
    // name and the values.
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
    // After loading, the processor's state text equals the shipped file byte for byte, so the
    // shipped file is exactly what the plugin would save.
    EXPECT_EQ (stateText (*fresh), shipped.loadFileAsString());

    // Dry and wet both on, and a tail that outlasts the input.
    fresh->prepareToPlay (48000.0, 512);
    // 4800 samples of input at 48 kHz is 0.1 s. The 24000 samples of silence that follow are 0.5
    // s, and an RMS above 0.001 on both channels in that silence shows a tail that lasts past the
    // input.
    process (*fresh, testSignal (4800, 1));
    juce::AudioBuffer<float> silence (2, 24000);
    silence.clear();
    const auto tail = process (*fresh, silence);
    EXPECT_GT (tail.getRMSLevel (0, 0, 24000), 0.001f);
    EXPECT_GT (tail.getRMSLevel (1, 0, 24000), 0.001f);
    // Reading the values through FormatParameter checks that Dry and Wet are not at their muted
    // value.
    EXPECT_NE (FormatParameter (parameter (*fresh, 0).getValue(), 0, 10), "Muted");
    EXPECT_NE (FormatParameter (parameter (*fresh, 1).getValue(), 1, 10), "Muted");
}
} // namespace
