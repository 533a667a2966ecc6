#include "plugin/SavedState.h"

#include <cstring>

namespace SavedState
{
namespace
{
    bool startsAt (const std::string& text, size_t position, const char* prefix)
    {
        return text.compare (position, std::strlen (prefix), prefix) == 0;
    }

    // The position after the end of a start tag that begins at `position`,
    // minding quoted attribute values; std::string::npos when it never ends.
    size_t endOfStartTag (const std::string& text, size_t position)
    {
        char quote = 0;

        for (auto i = position + 1; i < text.size(); ++i)
        {
            const char c = text[i];

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                return i + 1;
            }
        }

        return std::string::npos;
    }

    // The length of a UTF-8 sequence by its first byte (0: not a first
    // byte), and the range allowed for its second byte, which rules out
    // overlong forms, surrogates and code points beyond U+10FFFF.
    struct LeadByte
    {
        int length;
        unsigned low, high;
    };

    LeadByte describeLead (unsigned lead)
    {
        if (lead >= 0xc2 && lead <= 0xdf)
            return { 2, 0x80, 0xbf };
        if (lead == 0xe0)
            return { 3, 0xa0, 0xbf };
        if (lead == 0xed)
            return { 3, 0x80, 0x9f };
        if (lead >= 0xe1 && lead <= 0xef)
            return { 3, 0x80, 0xbf };
        if (lead == 0xf0)
            return { 4, 0x90, 0xbf };
        if (lead >= 0xf1 && lead <= 0xf3)
            return { 4, 0x80, 0xbf };
        if (lead == 0xf4)
            return { 4, 0x80, 0x8f };
        return { 0, 0, 0 };
    }
} // namespace

bool isValidUtf8 (const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    const size_t size = text.size();

    for (size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        const auto rule = describeLead (lead);

        if (rule.length == 0)
            return false;

        const auto length = (size_t) rule.length;

        if (size - i < length || bytes[i + 1] < rule.low || bytes[i + 1] > rule.high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

bool isSafeToParse (const std::string& text)
{
    if (!isValidUtf8 (text))
        return false;

    int depth = 0;
    size_t i = 0;

    while ((i = text.find ('<', i)) != std::string::npos)
    {
        const char* end = nullptr;

        if (startsAt (text, i, "<!--"))
            end = "-->";
        else if (startsAt (text, i, "<![CDATA["))
            end = "]]>";
        else if (startsAt (text, i, "<!"))
            return false;
        else if (startsAt (text, i, "<?"))
            end = "?>";
        else if (startsAt (text, i, "</"))
        {
            depth = std::max (0, depth - 1);
            end = ">";
        }

        if (end != nullptr)
        {
            i = text.find (end, i + 2);

            if (i == std::string::npos)
                return true;

            i += std::strlen (end);
            continue;
        }

        i = endOfStartTag (text, i);

        if (i == std::string::npos)
            return true;

        const bool empty = text[i - 2] == '/';

        if (!empty && ++depth > maximumNesting)
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    const auto available = std::min ((size_t) (sizeInBytes - headerSize), (size_t) length);
    const auto* start = bytes + headerSize;

    // A copy that ends with a zero byte, so nothing reads past the caller's data.
    const std::string text (start, ::strnlen (start, available));

    if (text.empty() || !isSafeToParse (text))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text.c_str()));
}
} // namespace SavedState
