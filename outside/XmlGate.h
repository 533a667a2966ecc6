#pragma once

#include <cstddef>
#include <string_view>

// A strict check of XML text from outside (host state, preset files), made
// with expat, in front of JUCE's own parser: JUCE 7.0.5's parser loops for
// ever, overflows its stack or reads past its input on some crafted text, and
// misreads some valid text. Only what passes here may reach it; every text
// that this program writes passes.
namespace XmlGate
{
// This program's state text is about 1 KB, and at most about 7 KB with the
// longest preset name written with the most escapes: a small multiple of that.
constexpr std::size_t maximumTextSize = 16 * 1024;

// This program writes two levels: the root and its children.
constexpr int maximumDepth = 16;

// JUCE reads at most 8 hexadecimal digits of a character reference, and any
// code point needs no more than 7 decimal ones.
constexpr int maximumReferenceDigits = 8;

// True when `text` is a well-formed XML 1.0 document in UTF-8, whatever
// encoding it declares, of at most maximumTextSize bytes, without a byte-order
// mark, a zero byte, a document type declaration or a processing instruction
// (the XML declaration aside), with no entity but the five predefined ones, no
// character reference of more than maximumReferenceDigits digits and no
// element nested deeper than maximumDepth. The size is checked before any
// parsing.
bool admits (std::string_view text);

// What a reader sees of a document that passes the gate, in document order.
// Everything it is given is well-formed UTF-8 of characters XML allows.
class Reader
{
public:
    virtual ~Reader() = default;

    // `attributes` holds name and value in turn and ends with nullptr.
    virtual void startElement (std::string_view tag, const char* const* attributes) = 0;
    virtual void endElement() = 0;
    // Character data, with references resolved; CDATA sections included.
    virtual void text (std::string_view characters) = 0;
};

// As admits, and hands the document to `reader` as it goes. When this returns
// false, what the reader was given must be dropped.
bool read (std::string_view text, Reader& reader);

// True when `text` is UTF-8 (RFC 3629: no overlong forms, surrogates or code
// points above U+10FFFF) made only of characters that XML 1.0 allows.
bool isXmlText (std::string_view text);
} // namespace XmlGate
