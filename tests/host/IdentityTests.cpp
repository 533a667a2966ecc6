/*
 * Checks how a hosted instance of the plug-in identifies itself to a VST3 host in three ways: the
 * scan's description, a live instance's own answers, and the class list read straight from the
 * module's factory. The anonymous helpers rebuild the two class IDs and the host's unique ID from
 * fixed words, so every test compares against the same expected values. The last test asserts
 * nothing beyond creating an instance; it only prints a summary to the test log.
 */
#include "tests/host/FactoryModule.h"
#include "tests/host/HostedTessary.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <iomanip>
#include <iostream>

namespace
{
const auto manufacturerCode = FactoryModule::fourCharacterCode ("Bwek");
const auto pluginCode = FactoryModule::fourCharacterCode ("Pmox");

// Both class IDs share their first word and the two four-character codes, and differ only in the
// second word; the factory test expects them in this order.
const auto audioModuleId = FactoryModule::classIdFromWords (0xABCDEF01, 0x9182FAEB, manufacturerCode, pluginCode);
const auto controllerId = FactoryModule::classIdFromWords (0xABCDEF01, 0x1234ABCD, manufacturerCode, pluginCode);

// JUCE's VST3 host makes a plug-in's unique ID from its class ID's four
// words: each step multiplies by 31 and adds the next word.
int hostUniqueIdFor (std::uint32_t word1, std::uint32_t word2)
{
    // Unsigned arithmetic wraps modulo 2^32 before the cast, so the result may be negative; with
    // words 1, 2, 3, 4 the steps give 1, 33, 1026, 31810.
    std::uint32_t hash = 0;
    for (auto word : { word1, word2, manufacturerCode, pluginCode })
        hash = hash * 31 + word;
    return static_cast<int> (hash);
}
} // namespace

TEST (HostIdentity, TheScanFindsOneEffectUnderTheMakersNames)
{
    const auto description = HostedTessary::describe();

    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "Tessary");
    EXPECT_EQ (description.descriptiveName, "Tessary");
    EXPECT_EQ (description.manufacturerName, "Brakewell");
    EXPECT_EQ (description.category, "Fx|Reverb");
    EXPECT_EQ (description.version, "1.1.3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    // Only the audio module's words go into the unique ID; the controller's second word never
    // appears here.
    EXPECT_EQ (description.uniqueId, hostUniqueIdFor (0xABCDEF01, 0x9182FAEB));
    // The scan identifies the plug-in by the bundle path, while the factory test reads the
    // separate module file.
    EXPECT_EQ (description.fileOrIdentifier, HostedTessary::bundle().getFullPathName());
}

TEST (HostIdentity, AnInstanceAnswersAsTheDescriptionSays)
{
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Tessary");
    // The instance's own description must agree with the scan's on the fields a host stores.
    const auto description = instance->getPluginDescription();
    EXPECT_EQ (description.manufacturerName, "Brakewell");
    EXPECT_EQ (description.category, "Fx|Reverb");
    EXPECT_EQ (description.version, "1.1.3");
    EXPECT_EQ (description.uniqueId, hostUniqueIdFor (0xABCDEF01, 0x9182FAEB));

    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    // A reverb rings on after its input: the host must not cut it (see TailTests).
    EXPECT_GT (instance->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_TRUE (instance->hasEditor());
}

TEST (HostIdentity, TheFactoryListsTheAudioModuleAndTheController)
{
    FactoryModule::Factory factory;
    std::string error;
    // read fills the factory from the module file; on failure it leaves the reason in error, which
    // the assertion message shows.
    ASSERT_TRUE (FactoryModule::read (HostedTessary::moduleFile().getFullPathName().toStdString(), factory, error)) << error;

    EXPECT_EQ (factory.vendor, "Brakewell");
    EXPECT_EQ (factory.url, TESSARY_WEBSITE);
    EXPECT_EQ (factory.email, "");
    EXPECT_EQ (factory.flags, 16) << "strings are Unicode, no other flag";

    struct ExpectedClass
    {
        FactoryModule::ClassId cid;
        const char* category;
    };

    // JUCE 7.0.5's wrapper registers these two classes and no compatibility class.
    const ExpectedClass expected[] = {
        { audioModuleId, "Audio Module Class" },
        { controllerId, "Component Controller Class" },
    };

    // Asserted rather than expected, so the loop below never indexes past the classes the factory
    // lists.
    ASSERT_EQ (factory.classes.size(), std::size (expected));

    for (std::size_t i = 0; i < std::size (expected); ++i)
    {
        SCOPED_TRACE ("class " + std::to_string (i));
        const auto& actual = factory.classes[i];
        // IDs are compared as hex text so a mismatch prints both readably; classes are matched by
        // position, so the audio module must come first.
        EXPECT_EQ (FactoryModule::toHex (actual.cid), FactoryModule::toHex (expected[i].cid));
        EXPECT_EQ (actual.category, expected[i].category);
        EXPECT_EQ (actual.subCategories, "Fx|Reverb");
        EXPECT_EQ (actual.name, "Tessary");
        EXPECT_EQ (actual.vendor, "Brakewell");
        EXPECT_EQ (actual.version, "1.1.3");
        EXPECT_EQ (actual.sdkVersion, kVstVersionString) << "the SDK that JUCE's wrapper was built with";
        EXPECT_EQ (actual.cardinality, 0x7FFFFFFF);
        EXPECT_EQ (actual.classFlags, 0u);
    }
}

// Shows in the test log what a DAW's plug-in list and generic editor would show.
TEST (HostIdentity, PrintsWhatTheHostSees)
{
    const auto description = HostedTessary::describe();
    const auto instance = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);

    std::ostringstream out;
    out << "Tessary.vst3 as the host sees it\n"
        << "  bundle:       " << description.fileOrIdentifier << "\n"
        << "  name:         " << description.name << "\n"
        << "  manufacturer: " << description.manufacturerName << "\n"
        << "  category:     " << description.category << "\n"
        << "  version:      " << description.version << "\n"
        << "  format:       " << description.pluginFormatName << "\n"
        << "  unique ID:    " << juce::String::toHexString (description.uniqueId) << "\n"
        << "  identifier:   " << description.createIdentifierString() << "\n"
        << "  channels:     " << description.numInputChannels << " in, " << description.numOutputChannels << " out\n"
        << "  buses:        " << instance->getBus (true, 0)->getName() << " (" << instance->getChannelLayoutOfBus (true, 0).getDescription() << "), "
        << instance->getBus (false, 0)->getName() << " (" << instance->getChannelLayoutOfBus (false, 0).getDescription() << ")\n"
        << "  programs:     " << instance->getNumPrograms();
    // The program name is asked for only when index 0 exists.
    if (instance->getNumPrograms() > 0)
        out << " (\"" << instance->getProgramName (0) << "\")";
    out << "\n  parameters:   " << instance->getParameters().size() << "\n";

    // The index is right-aligned in two columns and the name left-aligned in twelve; std::right is
    // restored because std::left stays set on the stream and would shift the next row's index.
    for (auto* parameter : instance->getParameters())
        out << "    " << std::setw (2) << parameter->getParameterIndex() << "  "
            << std::left << std::setw (12) << parameter->getName (1024).toStdString() << std::right
            << " default " << parameter->getText (parameter->getDefaultValue(), 1024) << "\n";

    // The whole summary is built first and written with one insertion, then flushed so it appears
    // before any later test output.
    std::cout << out.str() << std::flush;
}
