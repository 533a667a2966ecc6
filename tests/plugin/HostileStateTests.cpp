#include "outside/XmlGate.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TestSupport;

// Saved states and preset texts that are damaged or made to hurt, and host
// values that are not numbers: every restore returns, leaves every parameter
// finite and inside 0..1, and the processor goes on sounding as it should.
namespace
{
const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

// The IDs in the order of their character codes: the order of a fresh state.
const char* const sortedIds[] = { "Decay", "Diffuse", "Dry", "EarlySize", "Freeze", "HighCut", "Highs", "LateSize", "LowCut", "Lows", "ModRate", "Modulate", "Saturate", "Shimmer", "Stages", "Stereo", "Wet" };

int indexOf (const juce::String& id) { return juce::StringArray (ParameterIds, numParameters).indexOf (id); }

// Every parameter at a value of its own, Wet and Dry audible, Stereo and Freeze off.
float knownValue (int index) { return index == 14 || index == 16 ? 0.0f : 0.2f + 0.04f * (float) index; }

juce::String knownText (const juce::String& presetElement = "<PresetName>Known</PresetName>", const juce::String& head = declaration)
{
    juce::String text = head + "<Tessary>";

    for (const auto* id : sortedIds)
        text << "<PARAM id=\"" << id << "\" value=\"" << knownValue (indexOf (id)) << "\"/>";

    return text + presetElement + "</Tessary>";
}

// The known text with the "value" attribute of parameter `id` replaced.
juce::String knownTextWithValue (const char* id, const char* value)
{
    const auto text = knownText();
    const juce::String key = "id=\"" + juce::String (id) + "\" value=\"";
    const auto start = text.indexOf (key) + key.length();
    return text.substring (0, start) + value + text.substring (text.indexOfChar (start, '"'));
}

juce::MemoryBlock blockFromHex (const char* hex)
{
    juce::MemoryBlock block;
    block.loadFromHexString (hex);
    return block;
}

// A processor whose values and name differ from the known state's, with a
// reverb tail in its engines.
std::unique_ptr<MorvReverbAudioProcessor> processorWithTail()
{
    auto processor = processorBefore();
    process (*processor, testSignal (4096, 9));
    return processor;
}

// Given to the processor as an exact copy, so that a read past the data is a
// read past an allocation.
void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    const std::vector<char> exact (static_cast<const char*> (block.getData()), static_cast<const char*> (block.getData()) + block.getSize());
    processor.setStateInformation (exact.data(), (int) exact.size());
}

// Every value in a saved state's text is a finite number, and it holds one preset name.
void expectSoundSavedText (const juce::String& text)
{
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr) << text;

    for (auto* element : xml->getChildIterator())
    {
        if (element->hasAttribute ("value"))
        {
            EXPECT_TRUE (std::isfinite (element->getDoubleAttribute ("value"))) << element->toString().toStdString();
        }
    }

    EXPECT_EQ (text.indexOfIgnoreCase ("<PresetName>"), text.lastIndexOfIgnoreCase ("<PresetName>")) << text;
}

struct HostileCase
{
    const char* description;
    std::function<juce::MemoryBlock()> data;
    bool readable;      // false: unreadable, the parameters stay as they were
    const char* keptId; // readable: the one parameter that keeps its value, or nullptr
    const char* presetName;
};

const HostileCase hostileCases[] = {
    // Values that are not finite numbers count as missing.
    { "nan", [] { return blockAround (knownTextWithValue ("Modulate", "nan")); }, true, "Modulate", "Known" },
    { "NaN", [] { return blockAround (knownTextWithValue ("ModRate", "NaN")); }, true, "ModRate", "Known" },
    { "minus nan", [] { return blockAround (knownTextWithValue ("Dry", "-nan")); }, true, "Dry", "Known" },
    { "inf", [] { return blockAround (knownTextWithValue ("Decay", "inf")); }, true, "Decay", "Known" },
    { "minus inf", [] { return blockAround (knownTextWithValue ("Wet", "-inf")); }, true, "Wet", "Known" },
    { "beyond a float", [] { return blockAround (knownTextWithValue ("Lows", "1e39")); }, true, "Lows", "Known" },
    { "exponent too long to read", [] { return blockAround (knownTextWithValue ("Highs", "1.7e9999999999")); }, true, "Highs", "Known" },
    { "exponent too long, negative", [] { return blockAround (knownTextWithValue ("Highs", "1.7e-99999")); }, true, "Highs", "Known" },
    { "nan in a second element", [] { return blockAround (knownText ("<PARAM id=\"Dry\" value=\"nan\"/><PresetName>Known</PresetName>")); }, true, nullptr, "Known" },
    { "nan in another type", [] { return blockAround (knownText ("<Other id=\"Dry\" value=\"nan\"/><PresetName>Known</PresetName>")); }, true, nullptr, "Known" },

    // Values that are not plain numbers are unreadable too.
    { "value with trailing text", [] { return blockAround (knownTextWithValue ("Stages", "0.5abc")); }, true, "Stages", "Known" },
    { "empty value", [] { return blockAround (knownTextWithValue ("Saturate", "")); }, true, "Saturate", "Known" },
    { "value of spaces", [] { return blockAround (knownTextWithValue ("Shimmer", " 0.5 ")); }, true, "Shimmer", "Known" },

    // Only what this program writes is read: attributes that JUCE's value
    // trees would decode (and allocate for) never reach them.
    { "base64 attribute in the root's child", [] { return blockAround (knownText ("<x base64:blob=\"-1.A\"/><PresetName>Known</PresetName>")); }, true, nullptr, "Known" },
    { "base64 attribute of a huge size", [] { return blockAround (knownText ("<PresetName base64:b=\"2000000000.A\">Known</PresetName>").replace ("<Tessary>", "<Tessary base64:blob=\"2000000000.A\">")); }, true, nullptr, "Known" },
    { "base64 attribute on a parameter", [] { return blockAround (knownText().replace ("id=\"Dry\"", "base64:blob=\"-1.A\" id=\"Dry\"")); }, true, nullptr, "Known" },
    { "many names", [] { return blockAround (knownText (juce::String::repeatedString ("<PresetName>N</PresetName>", 500))); }, true, nullptr, "N" },

    // Text that JUCE's parser reads safely is read as before.
    { "second name", [] { return blockAround (knownText ("<PresetName>One</PresetName><presetname>Two</presetname>")); }, true, nullptr, "One" },
    { "name from CDATA and comment", [] { return blockAround (knownText ("<PresetName><![CDATA[<A&B>]]><!-- c -->C</PresetName>")); }, true, nullptr, "<A&B>C" },
    { "other encoding declared", [] { return blockAround (knownText (juce::String::fromUTF8 ("<PresetName>Caf\xc3\xa9</PresetName>"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")); }, true, nullptr, "Caf\xc3\xa9" },
    { "character references", [] { return blockAround (knownText ("<PresetName>&#x1F3B5;&#65;&#x00000042;</PresetName>")); }, true, nullptr, "\xf0\x9f\x8e\xb5"
                                                                                                                                             "AB" },

    // Text that JUCE's parser cannot take safely is unreadable.
    { "instruction in the text", [] { return blockAround (declaration + "<Tessary><?x?>a</Tessary>"); }, false, nullptr, "" },
    { "instruction in the name", [] { return blockAround (knownText ("<PresetName><?x?>a</PresetName>")); }, false, nullptr, "" },
    { "instruction in 16 bytes", [] { return blockFromHex ("56433221303f3e203c793e3c3f3f3e4d"); }, false, nullptr, "" },
    { "references swallowing close tags", [] { return blockAround (juce::String::repeatedString ("<a><a><a><a>&#1</></></></>", 10000)); }, false, nullptr, "" },
    { "unfinished reference at the end", [] { return blockFromHex ("564332210c0000003c546573736172793e26237800"); }, false, nullptr, "" },
    { "unfinished reference without zero byte", [] { return blockFromHex ("564332210c0000003c546573736172793e262378"); }, false, nullptr, "" },
    { "reference that breaks the name", [] { return blockAround (knownText ("<PresetName>&#0\"/>abcdefgh;</PresetName>")); }, false, nullptr, "" },
    { "reference beyond Unicode", [] { return blockAround (knownText ("<PresetName>&#99999999999;</PresetName>")); }, false, nullptr, "" },
    { "reference to a control character", [] { return blockAround (knownText ("<PresetName>&#1;</PresetName>")); }, false, nullptr, "" },
    { "name of white space alone", [] { return blockAround (knownText ("<PresetName><![CDATA[ ]]></PresetName>")); }, true, nullptr, "" },
    { "name with a carriage return", [] { return blockAround (knownText ("<PresetName>Big&#13;Hall</PresetName>")); }, true, nullptr, "" },
    { "reference of nine digits", [] { return blockAround (knownText ("<PresetName>&#x000000041;</PresetName>")); }, false, nullptr, "" },
    { "duplicate value attribute", [] { return blockAround (knownText ("<PARAM id=\"Dry\" value=\"0.1\" value=\"0.9\"/><PresetName>Dup</PresetName>")); }, false, nullptr, "" },
    { "document type", [] { return blockAround ("<!DOCTYPE Tessary>" + knownText ("<PresetName>Typed</PresetName>", {})); }, false, nullptr, "" },
    { "byte-order mark", [] { return blockAround (juce::String::fromUTF8 ("\xef\xbb\xbf") + knownText()); }, false, nullptr, "" },
    { "text after the root", [] { return blockAround (knownText() + "<?x?>"); }, false, nullptr, "" },
    { "too deep", [] { return blockAround (knownText ("<PresetName>" + juce::String::repeatedString ("<b>", XmlGate::maximumDepth) + juce::String::repeatedString ("</b>", XmlGate::maximumDepth) + "</PresetName>")); }, false, nullptr, "" },
    { "too large", [] { return blockAround (knownText ("<!--" + juce::String::repeatedString ("x", (int) XmlGate::maximumTextSize) + "--><PresetName>Big</PresetName>")); }, false, nullptr, "" },
};

class HostileState : public testing::TestWithParam<HostileCase>
{
};

TEST_P (HostileState, RestoresSafelyAndAsTheTableSays)
{
    const auto& c = GetParam();
    auto processor = processorWithTail();
    const auto before = parameterValues (*processor);

    restore (*processor, c.data());

    const auto after = parameterValues (*processor);

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (ParameterIds[index]);
        const auto value = after[(size_t) index];
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << value;

        if (!c.readable || (c.keptId != nullptr && indexOf (c.keptId) == index))
        {
            EXPECT_EQ (value, before[(size_t) index]);
        }
        else
        {
            EXPECT_EQ (value, parameter (*processor, index).convertTo0to1 (knownValue (index)));
        }
    }

    EXPECT_EQ (processor->getProgramName (0), juce::String::fromUTF8 (c.presetName));

    juce::AudioBuffer<float> silence (2, 2048);
    silence.clear();
    EXPECT_EQ (process (*processor, silence).getMagnitude (0, 2048), 0.0f) << "the engines were not cleared";
    EXPECT_TRUE (allFinite (process (*processor, testSignal (4096, 3))));

    // What is saved now reads back to the same state, byte for byte.
    const auto saved = stateOf (*processor);
    expectSoundSavedText (stateText (*processor));
    auto reopened = makeProcessor();
    restore (*reopened, saved);
    EXPECT_EQ (stateOf (*reopened), saved);
}

INSTANTIATE_TEST_SUITE_P (Table, HostileState, testing::ValuesIn (hostileCases), [] (const auto& caseInfo) {
    return juce::String (caseInfo.param.description).retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString() + std::to_string (caseInfo.index);
});

// A state read with two names keeps no stale one: a name given later is the
// one that the next save holds and the next restore shows.
TEST (HostileStateNames, OnlyTheCurrentNameIsSaved)
{
    auto processor = makeProcessor();
    restore (*processor, blockAround (knownText ("<PresetName>One</PresetName><PARAM id=\"Extra\"/><PRESETNAME>Two</PRESETNAME>")));
    ASSERT_EQ (processor->getProgramName (0), "One");

    processor->changeProgramName (0, "New");
    EXPECT_TRUE (stateText (*processor).endsWith ("\"/><PresetName>New</PresetName></Tessary>")) << stateText (*processor);
    EXPECT_FALSE (stateText (*processor).containsIgnoreCase ("Extra")) << stateText (*processor);

    auto reopened = makeProcessor();
    restore (*reopened, stateOf (*processor));
    EXPECT_EQ (reopened->getProgramName (0), "New");
}

// Names that are valid text survive a save and a restore unchanged.
TEST (HostileStateNames, ValidNamesRoundTripByteForByte)
{
    for (const auto* name : { "", "<&>\"'", "tab\there", "two\nlines", "\xef\xbf\xbd\xf4\x8f\xbf\xbf", "\x7f" })
    {
        auto processor = makeProcessor();
        processor->changeProgramName (0, juce::String::fromUTF8 (name));
        const auto saved = stateOf (*processor);

        auto reopened = makeProcessor();
        restore (*reopened, saved);
        EXPECT_EQ (reopened->getProgramName (0), juce::String::fromUTF8 (name));
        EXPECT_EQ (stateOf (*reopened), saved) << name;
    }
}

void setFromHost (MorvReverbAudioProcessor& processor, int index, float value)
{
    // As the VST3 wrapper does: the parameter's setValue, then its listeners.
    static_cast<juce::AudioProcessorParameter&> (parameter (processor, index)).setValueNotifyingHost (value);
}

// A value from the host that is not finite leaves everything at the last
// finite value: the parameter, the parameter state, the saved state and the
// sound are those of a twin that never received it.
TEST (HostValues, NonFiniteValuesAreIgnored)
{
    const float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (ParameterIds[index]);
        auto processor = processorWithTail();
        auto twin = processorWithTail();
        const auto before = parameterValues (*processor)[(size_t) index];

        for (const auto value : nonFinite)
            setFromHost (*processor, index, value);

        EXPECT_EQ (parameter (*processor, index).getValue(), before);
        EXPECT_EQ (processor->parameters.getRawParameterValue (ParameterIds[index])->load(), before);
        EXPECT_EQ ((float) processor->parameters.copyState().getChildWithProperty ("id", ParameterIds[index]).getProperty ("value"), before);
        EXPECT_EQ (stateOf (*processor), stateOf (*twin));

        const auto input = testSignal (4096, 5);
        const auto output = process (*processor, input);
        EXPECT_TRUE (allFinite (output));
        EXPECT_TRUE (sameSamples (output, process (*twin, input)));
    }
}

// A finite value outside 0..1 is put inside by the parameter's range.
TEST (HostValues, FiniteValuesOutsideTheRangeAreClamped)
{
    auto processor = processorWithTail();
    auto twin = processorWithTail();

    setFromHost (*processor, 0, 1.5f);
    setFromHost (*processor, 2, -0.5f);
    setFromHost (*processor, 3, 1.0e30f);
    setFromHost (*twin, 0, 1.0f);
    setFromHost (*twin, 2, 0.0f);
    setFromHost (*twin, 3, 1.0f);

    EXPECT_EQ (parameterValues (*processor), parameterValues (*twin));
    EXPECT_EQ (stateOf (*processor), stateOf (*twin));
    const auto input = testSignal (4096, 6);
    EXPECT_TRUE (sameSamples (process (*processor, input), process (*twin, input)));
}

// The parameter state's tree can be written directly too; the parameter
// refuses the value there as well.
TEST (HostValues, NanWrittenIntoTheParameterStateIsUndone)
{
    auto processor = processorWithTail();
    auto twin = processorWithTail();

    processor->parameters.state.getChildWithProperty ("id", "ModRate").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);

    EXPECT_EQ (parameterValues (*processor), parameterValues (*twin));
    EXPECT_EQ (stateOf (*processor), stateOf (*twin));
    const auto input = testSignal (4096, 7);
    EXPECT_TRUE (sameSamples (process (*processor, input), process (*twin, input)));
}
} // namespace
