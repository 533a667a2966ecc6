#include "outside/SavedState.h"

#include "outside/Utf8Text.h"
#include "outside/XmlGate.h"

#include <cmath>
#include <cstring>

namespace SavedState
{
std::optional<StateText::Document> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return std::nullopt;

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return std::nullopt;

    const auto available = std::min ((size_t) (sizeInBytes - headerSize), (size_t) length);
    const auto* start = bytes + headerSize;

    // Looking one byte past the gate's bound is enough to refuse a longer
    // text, however much data the host hands over.
    const auto textSize = ::strnlen (start, std::min (available, XmlGate::maximumTextSize + 1));
    return StateText::read (std::string_view (start, textSize));
}

namespace
{
    constexpr int mostExponentDigits = 4;

    bool isDigit (char c) { return c >= '0' && c <= '9'; }

    // [+-]? digits? (. digits?)? ([eE] [+-]? digits)?, with at least one digit
    // before the exponent and at most mostExponentDigits of it past its zeros.
    bool isPlainNumber (std::string_view text)
    {
        std::size_t i = 0;
        const auto skipDigits = [&] {
            const auto first = i;
            while (i < text.size() && isDigit (text[i]))
                ++i;
            return i - first;
        };

        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;

        auto mantissaDigits = skipDigits();

        if (i < text.size() && text[i] == '.')
        {
            ++i;
            mantissaDigits += skipDigits();
        }

        if (mantissaDigits == 0)
            return false;

        if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
        {
            ++i;

            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;

            while (i < text.size() && text[i] == '0')
                ++i;

            const auto exponentDigits = skipDigits();

            if (exponentDigits > (std::size_t) mostExponentDigits || (exponentDigits == 0 && !isDigit (text[i - 1])))
                return false;
        }

        return i == text.size();
    }
} // namespace

bool isReadableValue (std::string_view text)
{
    if (text.size() > StateText::longestValue || !isPlainNumber (text))
        return false;

    // Read as the parameter state reads it.
    return std::isfinite ((float) juce::String (juce::CharPointer_UTF8 (text.data()), text.size()).getDoubleValue());
}

bool carriesNameUnchanged (const juce::String& name)
{
    const std::string_view text (name.toRawUTF8());
    return text.size() <= longestPresetName && XmlGate::isXmlText (text) && text.find ('\r') == std::string_view::npos
           && (text.empty() || !Utf8Text::isBlank (text));
}

juce::String presetNameOf (const StateText::Document& document)
{
    if (!document.presetName)
        return {};

    const auto& text = *document.presetName;

    // The gate passes only well-formed UTF-8, so JUCE may take these bytes.
    if (text.size() > longestPresetName)
        return {};

    const auto name = juce::String::fromUTF8 (text.data(), (int) text.size());
    return carriesNameUnchanged (name) ? name : juce::String();
}
} // namespace SavedState
