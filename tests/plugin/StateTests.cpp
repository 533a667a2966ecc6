/*
 * Checks how the processor saves and restores its state as JUCE binary XML: a four-byte magic, a
 * four-byte little-endian text length, the UTF-8 XML text and a final zero byte. Helpers build
 * documents whose PARAM elements follow the character-code order of the ids, with a value tied to
 * each parameter's index, so restored values can be checked exactly. A table of damaged and
 * variant blocks fixes which ones restore values and which preset name results, and that each row
 * ends with the engines cleared. Further tests truncate, randomly damage, deeply nest or declare
 * document types, and require restore to return without a crash.
 */
#include "outside/SavedState.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace
{
// The processor writes this declaration, trailing space included, before the root, so every
// expected text starts with it.
const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

// The IDs in the order of their character codes: the order of a fresh state.
const char* const sortedIds[] = { "Decay", "Diffuse", "Dry", "EarlySize", "Freeze", "HighCut", "Highs", "LateSize", "LowCut", "Lows", "ModRate", "Modulate", "Saturate", "Shimmer", "Stages", "Stereo", "Wet" };

// valueOf receives the parameter's index in ParameterIds, not its position in sortedIds, so each
// value stays tied to its parameter whatever order the elements take.
juce::String paramElements (const std::function<juce::String (int)>& valueOf)
{
    juce::String text;

    for (const auto* id : sortedIds)
    {
        // indexOf gives -1 for an id that is not in ParameterIds.
        const int index = juce::StringArray (ParameterIds, numParameters).indexOf (id);
        text << "<PARAM id=\"" << id << "\" value=\"" << valueOf (index) << "\"/>";
    }

    return text;
}

// Every parameter at a value of its own, Wet and Dry audible, Stereo and Freeze off.
float knownValue (int index) { return index == 14 || index == 16 ? 0.0f : 0.1f + 0.05f * (float) index; }

// A whole document with known values, where callers swap the preset element or the root name;
// knownValue(i) gives index 2 the value 0.1 + 0.05 * 2 = 0.2 and gives index 14 the value 0.
juce::String knownText (const juce::String& presetElement = "<PresetName>Known</PresetName>", const juce::String& root = "Tessary")
{
    return declaration + "<" + root + ">" + paramElements ([] (int i) { return juce::String (knownValue (i)); })
           + presetElement + "</" + root + ">";
}

// Passes the block's exact size, so the reader sees no bytes past it.
void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

void restoreText (juce::AudioProcessor& processor, const juce::String& text) { restore (processor, blockAround (text)); }

// Each known plain value goes through the parameter's own convertTo0to1, so the comparison with
// getValue is exact for any range.
bool holdsKnownValues (MorvReverbAudioProcessor& processor)
{
    for (int index = 0; index < numParameters; ++index)
        if (parameter (processor, index).getValue() != parameter (processor, index).convertTo0to1 (knownValue (index)))
            return false;

    return true;
}

// After any restore the engines' memories are empty: silence in gives silence out.
bool enginesWereCleared (MorvReverbAudioProcessor& processor)
{
    // A zero peak over 4096 samples of stereo silence means no tail from earlier input survived
    // the restore.
    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    return process (*&processor, silence).getMagnitude (0, 4096) == 0.0f;
}

void fillTail (MorvReverbAudioProcessor& processor)
{
    // Loud input followed by silence: a non-zero peak in the silence proves a tail exists, so a
    // later enginesWereCleared result means something.
    juce::AudioBuffer<float> silence (2, 2048);
    silence.clear();
    process (processor, testSignal (4096, 9));
    ASSERT_GT (process (processor, silence).getMagnitude (0, 2048), 0.0f) << "no reverb tail to clear";
}

TEST (SavedState, FreshInstanceWritesZeroValuesAndADashedNameAsJuceBinaryXml)
{
    auto processor = makeProcessor();
    const auto block = stateOf (*processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    const juce::String text = declaration + "<Tessary>" + paramElements ([] (int) { return juce::String ("0.0"); })
                              + "<PresetName>-----</PresetName></Tessary>";
    const auto textBytes = (size_t) text.getNumBytesAsUTF8();

    // Nine bytes surround the text: 4 of magic, 4 of length and the final zero.
    ASSERT_EQ (block.getSize(), textBytes + 9);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // The length field counts the text bytes only, without the final zero, so it equals size - 9.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes + 8, (int) textBytes), text);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);
}

TEST (SavedState, ReplacesTheWholeMemoryBlock)
{
    auto processor = makeProcessor();
    // A block already holding 100000 zero bytes must come back equal to a fresh state, so the
    // state replaces the contents rather than appending to them.
    juce::MemoryBlock block (100000, true);
    processor->getStateInformation (block);
    EXPECT_EQ (block, stateOf (*processor));
}

TEST (SavedState, TwoWritesWithoutChangeAreIdentical)
{
    auto processor = processorBefore();
    EXPECT_EQ (stateOf (*processor), stateOf (*processor));
}

TEST (SavedState, RoundTripRestoresValuesAndNameSendsThemToTheEnginesAndClears)
{
    auto processor = processorBefore();
    const auto saved = stateOf (*processor);
    const auto savedValues = parameterValues (*processor);

    for (int index = 0; index < numParameters; ++index)
        setParameter (*processor, index, 0.5f);
    processor->changeProgramName (0, "Changed");

    // Engines with the same history, given what the restore must give them.
    auto engine0 = makeEngine (0, parameterValues (*processor));
    auto engine1 = makeEngine (1, parameterValues (*processor));
    auto input = testSignal (3000, 4);
    auto expected = input;
    // The reference engines take the same path as the processor, so equal output proves the
    // processor's engines have the changed parameters before the restore.
    processLikeProcessor (*engine0, *engine1, expected, false);
    ASSERT_TRUE (sameSamples (process (*processor, input), expected));

    // The restore must bring back the values, the name "Before" and byte-identical state.
    restore (*processor, saved);
    EXPECT_EQ (parameterValues (*processor), savedValues);
    EXPECT_EQ (processor->getProgramName (0), "Before");
    EXPECT_EQ (stateOf (*processor), saved);

    // After a restore the processor must have sent the saved values to its engines and cleared
    // them; doing the same to the reference engines makes the next output comparable sample for
    // sample.
    for (auto* engine : { engine0.get(), engine1.get() })
    {
        for (int index = 0; index < numParameters; ++index)
            engine->SetParameter (index, savedValues[(size_t) index]);
        engine->ClearBuffers();
    }

    // A different signal seed, so the comparison runs on fresh input.
    input = testSignal (3000, 5);
    expected = input;
    processLikeProcessor (*engine0, *engine1, expected, false);
    EXPECT_TRUE (sameSamples (process (*processor, input), expected));
}

// One row: data builds a fresh block per run, restoresValues says whether all known values must
// arrive or none may change, and presetName is the expected name in UTF-8. In the invalid UTF-8
// row, size - 25 counts back over the final zero, the 10 bytes of the closing root tag and the 13
// of the closing name tag, landing on the second x of the name.
struct RestoreCase
{
    const char* description;
    std::function<juce::MemoryBlock()> data;
    bool restoresValues;
    const char* presetName;
};

// Overwrites bytes 4 to 7, the length field, as little-endian on any host, and leaves the text
// alone.
juce::MemoryBlock withLength (juce::MemoryBlock block, juce::uint32 length)
{
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
    return block;
}

// Appends one byte per value, taken from the start of each int's storage.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto value : values)
        block.append (&value, 1);
    return block;
}

// Values are restored only with the right magic, a usable length, well-formed text and the right
// root, matched without regard to case. Lengths 0, 0x80000000 and 0xFFFFFFFF are refused, while
// 0x7FFFFFFF, past the data's end, still restores. The name comes from the first PresetName
// element, even under another root, and is empty when none is read. A zero byte inside the text
// ends it early, but the header plus one byte is too little.
const RestoreCase restoreCases[] = {
    { "empty", [] { return juce::MemoryBlock(); }, false, "" },
    { "eight bytes", [] { return bytes ({ 'V', 'C', '2', '!', 1, 0, 0, 0 }); }, false, "" },
    { "magic differs", [] { auto b = blockAround (knownText()); static_cast<char*> (b.getData())[0] = 'W'; return b; }, false, "" },
    { "length zero", [] { return withLength (blockAround (knownText()), 0); }, false, "" },
    { "length 0x80000000", [] { return withLength (blockAround (knownText()), 0x80000000u); }, false, "" },
    { "length 0xFFFFFFFF", [] { return withLength (blockAround (knownText()), 0xFFFFFFFFu); }, false, "" },
    { "text begins with a zero byte", [] { auto b = blockAround (knownText()); static_cast<char*> (b.getData())[8] = 0; return b; }, false, "" },
    { "not well-formed", [] { return blockAround ("<Tessary><PARAM id=\"Dry\" value=\"1\"></Tessary>"); }, false, "" },
    { "not XML", [] { return blockAround ("Tessary"); }, false, "" },
    { "invalid UTF-8", [] { auto b = blockAround (knownText ("<PresetName>Xx</PresetName>")); b[b.getSize() - 25] = (char) 0xf8; return b; }, false, "" },
    { "other root with a name", [] { return blockAround (knownText ("<PresetName>Other</PresetName>", "Foreign")); }, false, "Other" },
    { "other root without a name", [] { return blockAround (knownText ("", "Foreign")); }, false, "" },
    { "no name", [] { return blockAround (knownText ("")); }, true, "" },
    { "with a name", [] { return blockAround (knownText()); }, true, "Known" },
    { "empty name", [] { return blockAround (knownText ("<PresetName></PresetName>")); }, true, "" },
    { "root and name in other cases", [] { return blockAround (knownText ("<presetNAME>Case</presetNAME>", "tESSARY")); }, true, "Case" },
    { "name with nested text", [] { return blockAround (knownText ("<PresetName>A<b>B</b>C</PresetName>")); }, true, "ABC" },
    { "first name counts", [] { return blockAround (knownText ("<PresetName>One</PresetName><PresetName>Two</PresetName>")); }, true, "One" },
    { "escaped name", [] { return blockAround (knownText ("<PresetName>&lt;R&amp;D&gt; &#233;</PresetName>")); }, true, "<R&D> \xc3\xa9" },
    { "length beyond the data", [] { return withLength (blockAround (knownText()), 0x7FFFFFFFu); }, true, "Known" },
    { "zero byte ends the text", [] { auto b = blockAround (knownText() + "\x01garbage"); static_cast<char*> (b.getData())[8 + knownText().getNumBytesAsUTF8()] = 0; return b; }, true, "Known" },
    { "no final zero byte", [] { auto b = blockAround (knownText()); b.setSize (b.getSize() - 1); return b; }, true, "Known" },
    { "header only", [] { auto b = blockAround (knownText()); b.setSize (9); return b; }, false, "" },
};

class Restore : public testing::TestWithParam<RestoreCase>
{
};

TEST_P (Restore, FollowsTheTableAndAlwaysEndsWithNameValuesAndClear)
{
    const auto& c = GetParam();
    auto processor = processorBefore();
    const auto valuesBefore = parameterValues (*processor);
    // The tail must exist before the restore, so enginesWereCleared tests the restore itself.
    fillTail (*processor);

    restore (*processor, c.data());

    if (c.restoresValues)
        EXPECT_TRUE (holdsKnownValues (*processor));
    else
        EXPECT_EQ (parameterValues (*processor), valuesBefore);

    // Failed restores still set the name, often to empty.
    EXPECT_EQ (processor->getProgramName (0), juce::String::fromUTF8 (c.presetName));
    EXPECT_TRUE (enginesWereCleared (*processor));
}

INSTANTIATE_TEST_SUITE_P (Table, Restore, testing::ValuesIn (restoreCases), [] (const auto& caseInfo) {
    // The description's letters and digits plus the row index, which keeps names unique; "length
    // 0x80000000", row 4, gives length0x800000004.
    return juce::String (caseInfo.param.description).retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString() + std::to_string (caseInfo.index);
});

TEST (SavedState, NullDataIsUnreadable)
{
    auto processor = processorBefore();
    const auto before = parameterValues (*processor);
    // A null pointer with a non-zero size must be refused without a read, and the name still ends
    // empty.
    processor->setStateInformation (nullptr, 1000);
    EXPECT_EQ (parameterValues (*processor), before);
    EXPECT_EQ (processor->getProgramName (0), "");
}

TEST (SavedState, ParamWithoutValueSetsZeroAndMissingParamKeepsItsValue)
{
    auto processor = processorBefore();
    const auto before = parameterValues (*processor);

    // Wet has no value attribute, Dry has 0.5, and every other parameter is absent.
    restoreText (*processor, declaration + "<Tessary><PARAM id=\"Wet\"/><PARAM id=\"Dry\" value=\"0.5\"/><PresetName>P</PresetName></Tessary>");

    const auto after = parameterValues (*processor);
    // Indices 1 and 0 are Wet and Dry; a PARAM without a value reads as 0.
    EXPECT_EQ (after[1], 0.0f);
    EXPECT_EQ (after[0], 0.5f);

    for (int index = 2; index < numParameters; ++index)
        EXPECT_EQ (after[(size_t) index], before[(size_t) index]) << ParameterIds[index];

    // The missing parameters come back after the restored ones, in character-code order.
    const auto text = stateText (*processor);
    // Restored PARAM elements keep their incoming order, Wet then Dry, and the missing ones follow
    // from Decay onwards.
    EXPECT_TRUE (text.startsWith (declaration + "<Tessary><PARAM id=\"Wet\" value=\"0.0\"/><PARAM id=\"Dry\" value=\"0.5\"/><PARAM id=\"Decay\" "));
    // Stereo ends the list because Wet, last in character-code order, already came first.
    EXPECT_TRUE (text.endsWith ("<PARAM id=\"Stereo\" value=\"0.0\"/><PresetName>P</PresetName></Tessary>"));
}

// Only what this program writes is read and written back: other elements,
// attributes and ids change nothing and are gone from the next save.
TEST (SavedState, UnknownElementsAndAttributesAreReadPastAndNotWrittenBack)
{
    auto processor = makeProcessor();
    const auto params = paramElements ([] (int) { return juce::String ("0.25"); });
    // Extra attributes on the root and on each PARAM, an unknown element, a PARAM with an unknown
    // id, and a non-PARAM element carrying Dry's id must all leave values and name alone.
    restoreText (*processor, declaration + "<Tessary mood=\"calm\" base64:blob=\"-1.A\"><Extra a=\"1\"/>" + params.replace ("/>", " base64:x=\"2000000000.A\" colour=\"red\"/>") + "<PARAM id=\"Nonsense\" value=\"0.75\"/><Other id=\"Dry\" value=\"0.5\"/><PresetName>Keep</PresetName></Tessary>");

    // The next save holds only the root, each PARAM's id and value, and the name.
    EXPECT_EQ (stateText (*processor), declaration + "<Tessary>" + params + "<PresetName>Keep</PresetName></Tessary>");
    EXPECT_EQ (parameterValues (*processor), std::vector<float> (numParameters, 0.25f));
}

TEST (SavedState, NamesWithReservedCharactersRoundTrip)
{
    // An empty name, XML-reserved characters and quotes, non-ASCII UTF-8 and a slash must each
    // come back unchanged through a fresh processor.
    for (const auto* name : { "", "<R&D> \"quoted\" 'single'", "Caf\xc3\xa9 \xe2\x99\xab", "Live/Room" })
    {
        auto processor = makeProcessor();
        processor->changeProgramName (0, juce::String::fromUTF8 (name));
        const auto saved = stateOf (*processor);

        auto other = makeProcessor();
        restore (*other, saved);
        EXPECT_EQ (other->getProgramName (0), juce::String::fromUTF8 (name));
    }

    auto processor = makeProcessor();
    processor->changeProgramName (0, "");
    // An empty name is still written, as an empty element.
    EXPECT_TRUE (stateText (*processor).endsWith ("<PresetName></PresetName></Tessary>"));
}

// Hostile or damaged data: every call must return without a crash or a
// read outside the data; the restore still ends with its three steps.
TEST (SavedState, EveryTruncationOfAValidBlockIsSafe)
{
    auto processor = processorBefore();
    const auto saved = stateOf (*processor);

    // Every prefix length from 0 to the full size; the last is the whole valid block, which is why
    // the name ends as "Before".
    for (size_t size = 0; size <= saved.getSize(); ++size)
    {
        // A copy of exactly `size` bytes, so that a read past it is a read past the allocation.
        std::vector<char> data (static_cast<const char*> (saved.getData()), static_cast<const char*> (saved.getData()) + size);
        processor->setStateInformation (data.data(), (int) size);
    }

    EXPECT_EQ (processor->getProgramName (0), "Before");
}

TEST (SavedState, RandomDamageIsSafe)
{
    auto processor = processorBefore();
    const auto saved = stateOf (*processor);
    // A fixed seed makes every round repeat exactly, so a failure can be replayed.
    juce::Random random (1234);

    for (int round = 0; round < 3000; ++round)
    {
        std::vector<juce::uint8> data (static_cast<const juce::uint8*> (saved.getData()),
                                       static_cast<const juce::uint8*> (saved.getData()) + saved.getSize());

        // Each round overwrites one to eight bytes at random positions with random values.
        for (int hit = random.nextInt (8) + 1; --hit >= 0;)
            data[(size_t) random.nextInt ((int) data.size())] = (juce::uint8) random.nextInt (256);

        // Keep the header sometimes, so that damaged text reaches the parser.
        if (round % 2 == 0)
            std::memcpy (data.data(), saved.getData(), SavedState::headerSize);

        // Then cuts the data to any length from 0 to its full size.
        data.resize ((size_t) random.nextInt ((int) data.size() + 1));
        processor->setStateInformation (data.data(), (int) data.size());
    }

    // Reaching this line without a crash is the pass.
    SUCCEED();
}

TEST (SavedState, TruncatedMultiByteCharacterAtTheEndIsSafe)
{
    auto processor = makeProcessor();
    const juce::String text = declaration + "<Tessary><PresetName>x</PresetName></Tessary>";
    auto block = blockAround (text);
    // Dropping the final zero leaves the closing > of the root tag last, and the next line
    // overwrites that byte.
    block.setSize (block.getSize() - 1);
    static_cast<juce::uint8*> (block.getData())[block.getSize() - 1] = 0xF0; // a lead byte with nothing after it

    std::vector<juce::uint8> exact (static_cast<const juce::uint8*> (block.getData()),
                                    static_cast<const juce::uint8*> (block.getData()) + block.getSize());
    processor->setStateInformation (exact.data(), (int) exact.size());
    // The name ends empty, so the damaged text is refused as a whole.
    EXPECT_EQ (processor->getProgramName (0), "");
}

TEST (SavedState, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    auto processor = processorBefore();
    const auto before = parameterValues (*processor);

    // Half a million unclosed elements and no closing root: the refusal must come without
    // recursion that exhausts the stack, leaving values as they were, the name empty and the
    // engines cleared.
    restoreText (*processor, "<Tessary>" + juce::String::repeatedString ("<a>", 500000) + "<PresetName>Deep</PresetName>");
    EXPECT_EQ (parameterValues (*processor), before);
    EXPECT_EQ (processor->getProgramName (0), "");
    EXPECT_TRUE (enginesWereCleared (*processor));
}

TEST (SavedState, DocumentTypeDeclarationsAreRefused)
{
    auto processor = processorBefore();
    const auto before = parameterValues (*processor);

    // An entity that JUCE's parser expands into itself: endless recursion.
    restoreText (*processor, "<?xml version=\"1.0\"?><!DOCTYPE Tessary [<!ENTITY x \"y\"> <!ENTITY a \"XXXX&a;\">]>"
                             "<Tessary><PARAM id=\"Dry\" value=\"0.5\"/><PresetName>&a;</PresetName></Tessary>");
    EXPECT_EQ (parameterValues (*processor), before);
    EXPECT_EQ (processor->getProgramName (0), "");

    // This program never writes a document type, harmless or not.
    restoreText (*processor, "<!DOCTYPE Tessary><Tessary><PARAM id=\"Dry\" value=\"0.5\"/><PresetName>Typed</PresetName></Tessary>");
    // Even a document type with no entities makes the whole document refused, values and name
    // alike.
    EXPECT_EQ (parameterValues (*processor), before);
    EXPECT_EQ (processor->getProgramName (0), "");
}
} // namespace
