#include "outside/XmlGate.h"

#include "outside/Utf8Text.h"

#include <expat.h>

#include <memory>

namespace XmlGate
{
namespace
{
    bool startsWithByteOrderMark (std::string_view text) { return text.substr (0, 3) == "\xef\xbb\xbf"; }

    bool isHexDigit (char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // JUCE reads a character reference digit by digit up to a fixed count and
    // then goes on with the text after it, so a longer one (leading zeros are
    // valid XML) becomes another character followed by stray text. Every "&#"
    // is checked, also those in comments and CDATA, which only makes the rule
    // stricter.
    bool hasOverlongReference (std::string_view text)
    {
        for (auto i = text.find ("&#"); i != std::string_view::npos; i = text.find ("&#", i + 2))
        {
            auto k = i + 2;

            if (k < text.size() && text[k] == 'x')
                ++k;

            const auto firstDigit = k;

            while (k < text.size() && isHexDigit (text[k]))
                ++k;

            if (k - firstDigit > (std::size_t) maximumReferenceDigits)
                return true;
        }

        return false;
    }

    struct Check
    {
        XML_Parser parser;
        Reader& reader;
        int depth = 0;
        bool refused = false;

        void refuse()
        {
            refused = true;
            XML_StopParser (parser, XML_FALSE);
        }
    };

    Check& checkOf (void* userData) { return *static_cast<Check*> (userData); }

    void onStartElement (void* userData, const XML_Char* tag, const XML_Char** attributes)
    {
        auto& check = checkOf (userData);

        if (++check.depth > maximumDepth)
            check.refuse();
        else
            check.reader.startElement (tag, attributes);
    }

    void onEndElement (void* userData, const XML_Char*)
    {
        auto& check = checkOf (userData);
        --check.depth;
        check.reader.endElement();
    }

    void onCharacterData (void* userData, const XML_Char* characters, int length)
    {
        checkOf (userData).reader.text (std::string_view (characters, (std::size_t) length));
    }

    void onProcessingInstruction (void* userData, const XML_Char*, const XML_Char*) { checkOf (userData).refuse(); }

    void onDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) { checkOf (userData).refuse(); }

    void onEntityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        checkOf (userData).refuse();
    }

    void onSkippedEntity (void* userData, const XML_Char*, int) { checkOf (userData).refuse(); }

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
    };

    // XML 1.0's Char production (surrogates cannot come out of strict UTF-8).
    bool isXmlCharacter (char32_t c)
    {
        return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xfffd && !(c >= 0xd800 && c <= 0xdfff)) || (c >= 0x10000 && c <= 0x10ffff);
    }
} // namespace

bool read (std::string_view text, Reader& reader)
{
    if (text.empty() || text.size() > maximumTextSize)
        return false;

    if (startsWithByteOrderMark (text) || text.find ('\0') != std::string_view::npos || hasOverlongReference (text))
        return false;

    // UTF-8 forced: a declared encoding must not change how the bytes are
    // read, since JUCE reads them as UTF-8 whatever the declaration says.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return false;

    Check check{ parser.get(), reader };
    XML_SetUserData (parser.get(), &check);
    XML_SetElementHandler (parser.get(), onStartElement, onEndElement);
    XML_SetCharacterDataHandler (parser.get(), onCharacterData);
    XML_SetProcessingInstructionHandler (parser.get(), onProcessingInstruction);
    XML_SetStartDoctypeDeclHandler (parser.get(), onDoctype);
    XML_SetEntityDeclHandler (parser.get(), onEntityDeclaration);
    XML_SetSkippedEntityHandler (parser.get(), onSkippedEntity);
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    const auto status = XML_Parse (parser.get(), text.data(), (int) text.size(), XML_TRUE);
    return status == XML_STATUS_OK && !check.refused;
}

bool admits (std::string_view text)
{
    struct Nothing : Reader
    {
        void startElement (std::string_view, const char* const*) override {}
        void endElement() override {}
        void text (std::string_view) override {}
    } nothing;

    return read (text, nothing);
}

bool isXmlText (std::string_view text) { return Utf8Text::forEachCodePoint (text, isXmlCharacter); }
} // namespace XmlGate
