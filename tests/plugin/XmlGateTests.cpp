/*
 * Checks XmlGate::admits, the test text must pass before it reaches JUCE's XML reader. It is
 * checked against a table of accepted and rejected documents, against the state text the processor
 * itself writes, against the nesting and size bounds, and through isXmlText, the character check,
 * on its own. Each table row carries its expected verdict, and the parameterised test compares the
 * gate's answer with it.
 */
#include "outside/XmlGate.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ends in a space, so joining it to a root leaves whitespace between the declaration and the root
// element; the accepted rows show that must still pass.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

// Concatenates `count` copies of `text`; a count of zero or less gives an empty string. Used to
// build deep nesting and long repeated markup.
std::string repeated (const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// One table row: a readable description that also becomes the test name, the document text, and
// whether the gate must accept it.
struct GateCase
{
    const char* description;
    std::string text;
    bool admitted;
};

class Gate : public testing::TestWithParam<GateCase>
{
};

TEST_P (Gate, AdmitsOnlyWhatJuceReadsSafely)
{
    const auto& c = GetParam();
    // Only the first 200 characters go into the failure message, since some rows repeat their
    // markup a hundred times.
    EXPECT_EQ (XmlGate::admits (c.text), c.admitted) << c.text.substr (0, 200);
}

// Accepted rows come first, rejected rows after. The rejections cover markup the gate refuses
// outright (document types, and processing instructions other than a leading declaration),
// references and raw bytes outside what XML allows, duplicate attributes, and broken structure.
const GateCase gateCases[] = {
    // What this program writes, and what a person may write by hand.
    { "declaration and root", declaration + "<Tessary><PARAM id=\"Dry\" value=\"0.5\"/><PresetName>x</PresetName></Tessary>", true },
    { "no declaration", "<Tessary/>", true },
    { "standalone declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Tessary/>", true },
    { "other encoding declared, read as UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xc3\xa9</a>", true },
    { "comments", "<!-- before --><a><!-- in -->x<!----></a><!-- after -->", true },
    { "CDATA", "<a><![CDATA[<b>&#1;]]></a>", true },
    { "predefined entities", "<a b=\"&lt;&gt;&amp;&quot;&apos;\">&lt;&gt;&amp;&quot;&apos;</a>", true },
    { "character references", "<a b=\"&#65;&#x41;\">&#233;&#x1F3B5;&#x00000041;&#00000065;</a>", true },
    { "whitespace around", "<a >\r\n\t<b\n/></a >\n\n", true },
    { "characters XML allows", "<a>\x7f\xc2\x80\xef\xb7\x90\xf4\x8f\xbf\xbf</a>", true },

    { "empty", "", false },
    { "byte-order mark", "\xef\xbb\xbf<a/>", false },
    { "zero byte", std::string ("<a>x\0y</a>", 10), false },
    { "document type", "<!DOCTYPE a><a/>", false },
    { "internal entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false },
    { "undefined entity", "<a>&nbsp;</a>", false },
    { "processing instruction in text", declaration + "<Tessary><?x?>a</Tessary>", false },
    { "processing instruction before the root", "<?xml-stylesheet href=\"s\"?><a/>", false },
    { "processing instruction after the root", "<a/><?x?>", false },
    { "hexadecimal reference of 9 digits", "<a>&#x000000041;</a>", false },
    { "decimal reference of 9 digits", "<a b=\"&#000000065;\"/>", false },
    { "reference in a comment of 9 digits", "<a><!-- &#000000065; --></a>", false },
    { "reference to U+0000", "<a>&#0;</a>", false },
    { "reference to a control character", "<a>&#1;</a>", false },
    { "reference to a surrogate", "<a>&#xD800;</a>", false },
    { "reference to U+FFFE", "<a>&#xFFFE;</a>", false },
    { "reference beyond U+10FFFF", "<a>&#x110000;</a>", false },
    { "reference without semicolon", "<a>&#1</a>", false },
    { "unfinished reference at the end", "<Tessary>&#x", false },
    { "reference swallowing close tags", repeated ("<a><a><a><a>&#1</></></></>", 100), false },
    { "raw control character", "<a>\x01</a>", false },
    { "invalid UTF-8", "<a>\xc0\xaf</a>", false },
    { "invalid UTF-8 in a comment", "<a><!-- \xff --></a>", false },
    { "encoded surrogate", "<a>\xed\xa0\x80</a>", false },
    { "encoded U+FFFF", "<a>\xef\xbf\xbf</a>", false },
    { "duplicate attribute", "<PARAM id=\"Dry\" value=\"0.1\" value=\"0.9\"/>", false },
    { "text after the root", "<a/>x", false },
    { "second root", "<a/><b/>", false },
    { "mismatched tags", "<a></b>", false },
    { "unclosed element", "<a>", false },
    { "whitespace before the declaration", " " + declaration + "<a/>", false },
};

// Test names may hold only letters and digits, so each description is stripped to those; the row
// index is appended so two descriptions that strip alike still give distinct names.
INSTANTIATE_TEST_SUITE_P (Table, Gate, testing::ValuesIn (gateCases), [] (const auto& caseInfo) {
    return juce::String (caseInfo.param.description).retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString() + std::to_string (caseInfo.index);
});

// Round-trips real output: the program name is set to awkward values (empty, markup characters and
// quotes, bytes above ASCII, tab and newline), and the serialised state must then pass, so the
// writer's escaping and the gate agree.
TEST (XmlGate, AdmitsTheStatesThisProgramWrites)
{
    auto processor = TestSupport::makeProcessor();

    for (const auto* name : { "", "-----", "<R&D> \"q\" 'a'", "Caf\xc3\xa9 \xf0\x9f\x8e\xb5", "tab\tand\nline" })
    {
        processor->changeProgramName (0, juce::String::fromUTF8 (name));
        EXPECT_TRUE (XmlGate::admits (TestSupport::stateText (*processor).toStdString())) << name;
    }
}

TEST (XmlGate, NestingIsBoundedAndCountsOnlyOpenElements)
{
    // Wraps `inside` in `depth` open elements whose attribute value holds '>' and '/', which must
    // not be taken for the end of a tag or a self-closing mark.
    const auto nested = [] (int depth, const std::string& inside) {
        return repeated ("<a x=\"&gt;/\">", depth) + inside + repeated ("</a>", depth);
    };

    // Exactly maximumDepth levels pass, but one more, even a self-closing <b/>, fails. At
    // maximumDepth - 1, self-closed and empty siblings and tags inside a comment or CDATA add no
    // lasting depth. 50000 levels must be refused.
    EXPECT_TRUE (XmlGate::admits (nested (XmlGate::maximumDepth, "")));
    EXPECT_TRUE (XmlGate::admits (nested (XmlGate::maximumDepth - 1, "<b/><b></b><!-- <a><a> --><![CDATA[<a><a>]]>")));
    EXPECT_FALSE (XmlGate::admits (nested (XmlGate::maximumDepth, "<b/>")));
    EXPECT_FALSE (XmlGate::admits (nested (50000, "")));

    // 800 siblings under one root pass, because only elements still open count toward depth.
    EXPECT_TRUE (XmlGate::admits ("<Tessary>" + repeated ("<PARAM id=\"x\" value=\"1\"/><b></b>", 400) + "</Tessary>"));
}

TEST (XmlGate, SizeIsBoundedBeforeParsing)
{
    const std::string open = "<a>", close = "</a>";
    // Builds a document of exactly `size` bytes: the tags plus filler, e.g. size 10 gives '<a>' +
    // 3 'x' + '</a>'. Needs a size of at least 7.
    const auto padded = [&] (std::size_t size) { return open + std::string (size - open.size() - close.size(), 'x') + close; };

    // The bound is inclusive: maximumTextSize bytes pass, and one more byte fails even though it
    // is ordinary text.
    EXPECT_TRUE (XmlGate::admits (padded (XmlGate::maximumTextSize)));
    EXPECT_FALSE (XmlGate::admits (padded (XmlGate::maximumTextSize + 1)));
}

TEST (XmlGate, XmlTextIsStrictUtf8OfCharactersXmlAllows)
{
    // Valid samples include the empty string, the tab, newline and carriage-return controls, and
    // sequences of two, three and four bytes.
    for (const auto* valid : { "", "plain", "tab\t line\n return\r", "\x7f", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8e\xb5", "\xed\x9f\xbf", "\xef\xbf\xbd", "\xf4\x8f\xbf\xbf" })
        EXPECT_TRUE (XmlGate::isXmlText (valid)) << valid;

    for (const auto* invalid : { "\x01", "a\x1f", "\x80", "\xc0\xaf", "\xc0\x80", "\xc3", "\xe0\x80\xaf", "\xed\xa0\x80", "\xef\xbf\xbe", "\xef\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80", "\xff", "a\xe2\x82", "\xe2\x28\xa1" })
        EXPECT_FALSE (XmlGate::isXmlText (invalid)) << invalid;

    // The length is given explicitly so the embedded zero byte stays in the view instead of ending
    // the string after 'a'.
    EXPECT_FALSE (XmlGate::isXmlText (std::string_view ("a\0b", 3)));
}
} // namespace
