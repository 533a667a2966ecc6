#include "outside/JsonGate.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace JsonGate
{
namespace
{
    using Json = nlohmann::json;

    bool isDigit (char c) { return c >= '0' && c <= '9'; }

    // A number as JSON writes it: -? int (. digits)? ([eE] [+-]? digits)?
    bool numberTextFitsJuce (const std::string& text)
    {
        // Skips one leading minus so that only the integer part's digits are counted.
        size_t i = text.empty() || text.front() != '-' ? 0 : 1;
        int integerDigits = 0;

        while (i < text.size() && isDigit (text[i]))
            ++i, ++integerDigits;

        if (integerDigits > mostIntegerDigits)
            return false;

        // Skips the fraction, whose length is not limited, up to any exponent marker.
        while (i < text.size() && text[i] != 'e' && text[i] != 'E')
            ++i;

        if (i < text.size())
        {
            ++i;

            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;

            // Counts the exponent's digits after its sign: for 1.5e+123 that is 3.
            if (text.size() - i > (size_t) mostExponentDigits)
                return false;
        }

        // Last, the text is read as JUCE reads it, and a result that is infinite or NaN, such as a
        // value too large for a double, is refused.
        auto juceReading = juce::CharPointer_UTF8 (text.c_str());
        return std::isfinite (juce::CharacterFunctions::readDoubleValue (juceReading));
    }

    bool integerFitsJuce (unsigned long long magnitude)
    {
        // Eighteen nines, so any integer of up to eighteen digits passes and 10^18, with nineteen,
        // is refused.
        constexpr unsigned long long largestWithFewDigits = 999'999'999'999'999'999ull;
        return magnitude <= largestWithFewDigits;
    }

    // Sees the events of nlohmann's parser and stops it (by returning false)
    // at the first thing refused; builds nothing.
    // Also notes the truth of the last value of the top-level object's member
    // `watchedKey`, if one is given.
    struct Checker : nlohmann::json_sax<Json>
    {
        std::string_view watchedKey;
        bool watchedValueNext = false;
        bool watchedIsTrue = false;
        bool topLevelIsObject = false;

        int depth = 0;
        bool topLevelSeen = false;
        bool topLevelIsContainer = false;

        // The shared end of every scalar event; null and strings take the default false, so only
        // true, a non-zero number or a later container can change the watched result.
        bool value (bool truth = false)
        {
            if (!topLevelSeen)
                topLevelSeen = true;

            if (watchedValueNext)
                watchedIsTrue = truth;

            watchedValueNext = false;
            return true;
        }

        // The first container fixes the top level; a container as the watched value counts as
        // false.
        bool open (bool isObject)
        {
            if (!topLevelSeen)
                topLevelSeen = topLevelIsContainer = true, topLevelIsObject = isObject;

            if (watchedValueNext)
                watchedIsTrue = false;

            watchedValueNext = false;
            return ++depth <= maximumNesting;
        }

        bool null() override { return value(); }
        bool boolean (bool truth) override { return value (truth); }

        bool number_integer (number_integer_t number) override
        {
            // Negating in unsigned arithmetic gives the most negative int64 its magnitude without
            // signed overflow.
            const auto magnitude = number < 0 ? 0ull - (unsigned long long) number : (unsigned long long) number;
            return integerFitsJuce (magnitude) && value (number != 0);
        }

        bool number_unsigned (number_unsigned_t number) override { return integerFitsJuce (number) && value (number != 0); }

        bool number_float (number_float_t number, const string_t& text) override
        {
            // number != 0.0 makes both 0.0 and -0.0 false.
            return std::isfinite (number) && numberTextFitsJuce (text) && value (number != 0.0);
        }

        bool string (string_t&) override { return value(); }
        bool binary (binary_t&) override { return false; }
        bool start_object (std::size_t) override { return open (true); }

        bool key (string_t& name) override
        {
            // depth is 1 here because open has already counted the top-level object; a later
            // duplicate of the watched key re-arms it, so its value wins. Returning false for an
            // empty key stops the parse.
            watchedValueNext = depth == 1 && topLevelIsObject && !watchedKey.empty() && name == watchedKey;
            return !name.empty();
        }

        bool end_object() override { return --depth >= 0; }
        bool start_array (std::size_t) override { return open (false); }
        bool end_array() override { return --depth >= 0; }
        bool parse_error (std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    };

    int hexValue (char c)
    {
        if (isDigit (c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // In text that is strict JSON every backslash begins an escape inside a
    // string, and every \u is followed by four hex digits.
    bool escapesFitJuce (std::string_view text)
    {
        for (size_t i = text.find ('\\'); i != std::string_view::npos; i = text.find ('\\', i))
        {
            if (i + 1 < text.size() && text[i + 1] == 'u')
            {
                // An escape needs six characters from i: the backslash, u and four hex digits.
                if (i + 6 > text.size())
                    return false;

                int codeUnit = 0;

                for (size_t k = i + 2; k < i + 6; ++k)
                {
                    const int digit = hexValue (text[k]);

                    if (digit < 0)
                        return false;

                    codeUnit = codeUnit * 16 + digit;
                }

                if (codeUnit == 0 || (codeUnit >= 0xd800 && codeUnit <= 0xdfff))
                    return false;
            }

            // Stepping over both characters keeps an escaped backslash from being taken as the
            // start of another escape.
            i += 2;
        }

        return true;
    }
} // namespace

namespace
{
    bool check (std::string_view text, Checker& checker)
    {
        // nlohmann's parser would skip a byte-order mark, and takes a zero
        // byte for the end of the text.
        if (text.substr (0, 3) == "\xef\xbb\xbf" || text.find ('\0') != std::string_view::npos)
            return false;

        // An exception from the parser counts as a refusal too.
        try
        {
            if (!Json::sax_parse (text.begin(), text.end(), &checker))
                return false;
        }
        catch (...)
        {
            return false;
        }

        // A lone scalar such as 42 parses but is refused here. The escape scan runs last, only on
        // text the parser accepted, where its assumption about backslashes holds.
        return checker.topLevelIsContainer && checker.depth == 0 && escapesFitJuce (text);
    }
} // namespace

bool admits (std::string_view text)
{
    Checker checker;
    return check (text, checker);
}

bool readsAsTrue (std::string_view text, std::string_view key)
{
    Checker checker;
    checker.watchedKey = key;
    // False when the text is refused, and when the watched member is missing or its last value is
    // not true.
    return check (text, checker) && checker.watchedIsTrue;
}
} // namespace JsonGate
