/*
 * Host-level tests that give the plug-in state blocks and parameter values that a damaged or
 * crafted project could hold. Each hostile state is wrapped in the XML-and-base64 envelope of
 * JUCE's host and restored into a fresh instance, which is played and saved; the saved state is
 * then restored into a second instance. Parameters and audio are checked for finiteness at every
 * step. savedText unwraps a saved host state back to the plug-in's XML, so the saved values can be
 * checked or compared.
 */
#include "tests/host/HostedAudio.h"
#include "tests/host/HostedTessary.h"
#include "tests/support/SameSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Damaged or crafted project data and parameter values that are not numbers,
// given to the bundle the way a DAW gives them: the instance survives, its
// parameters stay finite, it plays finite audio and saves nothing unreadable.
namespace
{
constexpr double sampleRate = 48000.0;
// Only the first 17 entries of getParameters are checked, so the instance must expose at least
// that many.
constexpr int numPluginParameters = 17;

using HostedAudio::hostState;
using HostedAudio::play;
using HostedAudio::restore;

// JUCE's host keeps the plug-in's own state base64-encoded in an XML block of
// its own and hands the decoded bytes to the plug-in's setState, which passes
// them on unchanged (they do not end with the wrapper's private block).
juce::MemoryBlock hostStateAround (const juce::MemoryBlock& pluginState)
{
    // savedText looks up the IComponent child again, so both functions must use the same element
    // name.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());
    juce::MemoryBlock block;
    // Adds the binary framing that getXmlFromBinary expects when the host restores the state.
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

// The XML text of the plug-in's saved state inside a host state.
juce::String savedText (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    juce::MemoryBlock pluginState;

    // Any missing piece gives an empty string, which parseXML rejects, failing
    // expectOnlyFiniteValuesSaved. The size check guarantees the 8-byte header.
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr || !pluginState.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()) || pluginState.getSize() < 8)
        return {};

    const auto* bytes = static_cast<const char*> (pluginState.getData());
    // The length sits little-endian at bytes 4 to 7, as blockAround writes it. It is clamped to
    // what follows the header: a 20-byte block claiming 100 yields 12 bytes.
    const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return juce::String::fromUTF8 (bytes + 8, (int) std::min (length, pluginState.getSize() - 8));
}

void expectFiniteParameters (juce::AudioProcessor& instance)
{
    for (int i = 0; i < numPluginParameters; ++i)
    {
        // A normalised value must lie in [0, 1]. NaN and infinity fail the isfinite check.
        const auto value = instance.getParameters()[i]->getValue();
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << instance.getParameters()[i]->getName (100) << ": " << value;
    }
}

void expectOnlyFiniteValuesSaved (const juce::MemoryBlock& state)
{
    const auto text = savedText (state);
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr) << text;

    // Only the root's direct children and their "value" attributes are checked.
    for (auto* element : xml->getChildIterator())
    {
        if (element->hasAttribute ("value"))
        {
            EXPECT_TRUE (std::isfinite (element->getDoubleAttribute ("value"))) << text;
        }
    }
}

// Lays out a 4-byte marker, then the text's UTF-8 byte count, then the text and a zero byte, with
// both ints little-endian. For example, "<a/>" gives a length of 4 and a block of 13 bytes.
juce::MemoryBlock blockAround (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    // Flushes so that `block` holds all the written bytes before it is returned while the stream
    // still exists.
    out.flush();
    return block;
}

juce::MemoryBlock blockFromHex (const char* hex)
{
    juce::MemoryBlock block;
    // Raw bytes let the header fields hold values that blockAround would never write.
    block.loadFromHexString (hex);
    return block;
}

// The trailing space sits between the declaration and the root element.
const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

struct HostileState
{
    const char* description;
    juce::MemoryBlock pluginState;
};

std::vector<HostileState> hostileStates()
{
    return {
        { "values that are not numbers", blockAround (declaration + "<Tessary><PARAM id=\"Modulate\" value=\"nan\"/><PARAM id=\"ModRate\" value=\"nan\"/><PARAM id=\"Wet\" value=\"inf\"/><PresetName>N</PresetName></Tessary>") },
        { "instruction in the text", blockAround (declaration + "<Tessary><?x?>a</Tessary>") },
        { "instruction in 16 bytes", blockFromHex ("56433221303f3e203c793e3c3f3f3e4d") },
        { "references swallowing close tags", blockAround (juce::String::repeatedString ("<a><a><a><a>&#1</></></></>", 10000)) },
        { "unfinished reference at the end", blockFromHex ("564332210c0000003c546573736172793e26237800") },
        { "reference that breaks the name", blockAround (declaration + "<Tessary><PresetName>&#0\"/>abcdefgh;</PresetName></Tessary>") },
        { "duplicate value attribute", blockAround (declaration + "<Tessary><PARAM id=\"Dry\" value=\"0.1\" value=\"0.9\"/></Tessary>") },
        { "base64 attribute of no size", blockAround (declaration + "<Tessary><x base64:blob=\"-1.A\"/><PresetName>N</PresetName></Tessary>") },
        { "base64 attribute of 2 GB", blockAround (declaration + "<Tessary base64:blob=\"2000000000.A\"><PARAM id=\"Dry\" value=\"0.5\" base64:x=\"2000000000.A\"/></Tessary>") },
        { "names up to the bound", blockAround (declaration + "<Tessary>" + juce::String::repeatedString ("<PresetName>N</PresetName>", 600) + "</Tessary>") },
    };
}
} // namespace

TEST (HostHostileState, EveryInstanceSurvivesPlaysFiniteAudioAndSavesFiniteValues)
{
    // Half a second of noise, shared by every case.
    const auto input = HostedAudio::noise ((int) sampleRate / 2);

    for (const auto& hostile : hostileStates())
    {
        SCOPED_TRACE (hostile.description);
        const auto instance = HostedTessary::createInstance();
        ASSERT_NE (instance, nullptr);
        HostedAudio::makeAudible (*instance);

        // Wrapped so the host unpacks the bytes and passes them to the plug-in's setState
        // unchanged.
        restore (*instance, hostStateAround (hostile.pluginState));

        expectFiniteParameters (*instance);
        EXPECT_TRUE (HostedAudio::allFinite (play (*instance, input)));

        const auto saved = hostState (*instance);
        expectOnlyFiniteValuesSaved (saved);

        // A second instance restores what the first one saved, so the saved state must itself load
        // to finite parameters and play.
        const auto reopened = HostedTessary::createInstance();
        ASSERT_NE (reopened, nullptr);
        restore (*reopened, saved);
        expectFiniteParameters (*reopened);
        EXPECT_TRUE (HostedAudio::allFinite (play (*reopened, input)));
    }
}

// Automation that sends values that are not numbers changes nothing: the
// instance sounds and saves exactly like a twin that never received them.
TEST (HostHostileState, ParameterValuesThatAreNotNumbersAreIgnored)
{
    const auto instance = HostedTessary::createInstance();
    const auto twin = HostedTessary::createInstance();
    ASSERT_NE (instance, nullptr);
    ASSERT_NE (twin, nullptr);
    HostedAudio::makeAudible (*instance);
    HostedAudio::makeAudible (*twin);

    const auto input = HostedAudio::noise ((int) sampleRate);
    // Both instances play the same audio once before the NaNs, so they reach the NaN step with the
    // same history.
    play (*instance, input);
    play (*twin, input);

    // Sends a quiet NaN to five parameters through the host's own path. The twin receives nothing.
    for (const auto* name : { "Modulate", "Mod Rate", "Dry", "Decay", "Stereo" })
        HostedAudio::parameterNamed (*instance, name)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    // Each play reseeds rand(), so the order of these two runs does not change the numbers either
    // one draws.
    const auto output = play (*instance, input);
    const auto twinOutput = play (*twin, input);
    ASSERT_TRUE (HostedAudio::allFinite (output));
    EXPECT_TRUE (TestSupport::sameSamples (output, twinOutput)) << "largest difference " << HostedAudio::maximumDifference (output, twinOutput);

    const auto saved = hostState (*instance);
    expectOnlyFiniteValuesSaved (saved);
    // The saved XML must match the twin's character for character.
    EXPECT_EQ (savedText (saved), savedText (hostState (*twin)));
}
