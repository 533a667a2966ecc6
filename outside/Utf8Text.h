#pragma once

#include <cstddef>
#include <string_view>

// Strict UTF-8 (RFC 3629): no overlong forms, surrogates or code points above
// U+10FFFF. Text from outside reaches juce::String, which keeps any bytes it
// is given and mis-steps through ill-formed ones.
namespace Utf8Text
{
// Calls `visit` with each code point of `text` in order; false as soon as
// the bytes are not well-formed UTF-8 or `visit` returns false.
template <typename Visit>
bool forEachCodePoint (std::string_view text, Visit&& visit)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    const auto size = text.size();

    for (std::size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];
        std::size_t length = 1;
        unsigned low = 0x80, high = 0xbf; // the allowed range of the second byte
        char32_t codePoint = lead;

        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2, codePoint = lead & 0x1f;
        else if (lead >= 0xe0 && lead <= 0xef)
            length = 3, codePoint = lead & 0x0f, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
        else if (lead >= 0xf0 && lead <= 0xf4)
            length = 4, codePoint = lead & 0x07, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
        else if (lead >= 0x80)
            return false;

        if (size - i < length)
            return false;

        for (std::size_t k = 1; k < length; ++k)
        {
            const unsigned next = bytes[i + k];

            if (k == 1 ? (next < low || next > high) : (next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3f);
        }

        if (!visit (codePoint))
            return false;

        i += length;
    }

    return true;
}

inline bool isWellFormed (std::string_view text)
{
    return forEachCodePoint (text, [] (char32_t) { return true; });
}

// Unicode's White_Space characters: one fixed set, whatever the C library's
// locale says (JUCE's own test follows the locale).
constexpr bool isWhiteSpace (char32_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a)
           || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// True when `a` and `b` are equal once ASCII letters are folded to one case;
// other characters must match exactly, whatever the C library's locale.
constexpr bool equalsIgnoringAsciiCase (std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;

    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };

        if (lower (a[i]) != lower (b[i]))
            return false;
    }

    return true;
}

// True when `text` is well-formed and made of white space alone (or empty).
inline bool isBlank (std::string_view text)
{
    return forEachCodePoint (text, [] (char32_t c) { return isWhiteSpace (c); });
}
} // namespace Utf8Text
