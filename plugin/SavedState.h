#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The saved-state block: magic, 32-bit text length N, N bytes of XML text, one
// zero byte (integers little-endian).
namespace SavedState
{
constexpr juce::uint32 magic = 0x21324356;
constexpr int headerSize = 8;

// The root element of the block's XML text, or nullptr when the block is
// not accepted or its text is not well-formed XML. Reads only the bytes
// given, ends the text at its first zero byte and refuses text that JUCE
// could not take safely: invalid UTF-8, document type declarations (whose
// entities its parser expands without limit) and elements nested deeper
// than any state this program writes.
std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes);

// Nesting beyond which a text is refused; this program writes two levels.
constexpr int maximumNesting = 64;

// True when `text` is valid UTF-8 and holds no document type or other
// markup declaration and no element nested deeper than maximumNesting.
bool isSafeToParse (const std::string& text);

// Strict UTF-8 (RFC 3629): no overlong forms, surrogates or code points
// above U+10FFFF. juce::String overruns its buffer on some invalid input.
bool isValidUtf8 (const std::string& text);
} // namespace SavedState
