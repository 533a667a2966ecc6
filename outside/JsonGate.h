#pragma once

#include <string_view>

// A strict check of JSON text from outside: strict JSON (RFC 8259, UTF-8),
// checked by nlohmann's iterative parser, which never recurses, within these
// bounds. The bounds also keep out what JUCE 7.0.5's own JSON parser reads
// badly (it recurses once per level of nesting, takes single-quoted strings,
// overflows on long numbers and builds broken text from some \u escapes), so
// that admitted text would be safe even there; the settings are read here
// without it.
namespace JsonGate
{
// Objects and arrays nested deeper than this are refused.
constexpr int maximumNesting = 32;

// JUCE reads the integer part of every number into 64 bits: at most 18 digits.
constexpr int mostIntegerDigits = 18;

// JUCE reads an exponent into an int: at most 3 digits.
constexpr int mostExponentDigits = 3;

// True when `text` may be handed to juce::JSON::parse: one strict JSON value
// (an object or an array), nested at most maximumNesting deep; every number
// within the digit bounds above and finite as both parsers read it; no empty
// key (JUCE's identifiers cannot be empty); no \u escape of U+0000 or of a
// surrogate (JUCE writes surrogates as broken UTF-8); no zero byte. A
// byte-order mark is not JSON text: take it off first.
bool admits (std::string_view text);

// True when `text` passes admits, its top level is an object, and the last
// value of its member `key` there is JSON true or a number other than zero.
// Nothing else is read from it, and JUCE never sees it.
bool readsAsTrue (std::string_view text, std::string_view key);
} // namespace JsonGate
