#pragma once

#include <string_view>

// The gate in front of juce::JSON::parse for text from outside. JUCE 7.0.5's
// JSON parser recurses once per level of nesting, also takes single-quoted
// strings, overflows on long numbers and builds broken text from some \u
// escapes; text is handed to it only when it is strict JSON (RFC 8259, UTF-8,
// checked by nlohmann's iterative parser, which never recurses) within these
// bounds, and free of what JUCE reads badly.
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
} // namespace JsonGate
