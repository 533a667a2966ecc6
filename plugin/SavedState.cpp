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
    }

    bool isSafeToParse (const std::string& text)
    {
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

            if (++depth > maximumNesting)
                return false;

            i = endOfStartTag (text, i);

            if (i == std::string::npos)
                return true;

            if (text[i - 2] == '/')
                --depth;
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

        // The copy ends with a zero byte, so decoding a truncated multi-byte
        // character at the end cannot read past the caller's data.
        const std::string text (start, ::strnlen (start, available));

        if (text.empty() || ! isSafeToParse (text))
            return {};

        return juce::parseXML (juce::String::fromUTF8 (text.c_str()));
    }
}
