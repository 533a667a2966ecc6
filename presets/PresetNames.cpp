#include "presets/PresetNames.h"

#include <cstring>

namespace PresetNames
{
namespace
{
    // Calls `visit` with each code point of the UTF-8 bytes at `text`; false
    // when they are not well-formed or `visit` returns false.
    template <typename Visit>
    bool forEachCodePoint (const char* text, Visit&& visit)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (text);
        const auto size = std::strlen (text);

        for (size_t i = 0; i < size;)
        {
            const unsigned lead = bytes[i];
            int length = 1;
            unsigned low = 0x80, high = 0xbf; // the allowed range of the second byte
            juce::uint32 codePoint = lead;

            if (lead >= 0xc2 && lead <= 0xdf)
                length = 2, codePoint = lead & 0x1f;
            else if (lead >= 0xe0 && lead <= 0xef)
                length = 3, codePoint = lead & 0x0f, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
            else if (lead >= 0xf0 && lead <= 0xf4)
                length = 4, codePoint = lead & 0x07, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
            else if (lead >= 0x80)
                return false;

            if (size - i < (size_t) length)
                return false;

            for (int k = 1; k < length; ++k)
            {
                const unsigned next = bytes[i + (size_t) k];

                if (k == 1 ? (next < low || next > high) : (next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (next & 0x3f);
            }

            if (!visit (codePoint))
                return false;

            i += (size_t) length;
        }

        return true;
    }

    bool isXmlCharacterOtherThanCr (juce::uint32 c)
    {
        return c == 0x9 || c == 0xa || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
    }
} // namespace

bool isWellFormedText (const juce::String& name)
{
    return forEachCodePoint (name.toRawUTF8(), [] (juce::uint32) { return true; });
}

bool fitsXmlText (const juce::String& name) { return forEachCodePoint (name.toRawUTF8(), isXmlCharacterOtherThanCr); }

juce::XmlElement* nameElementIn (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("PresetName"))
            return child;

    return nullptr;
}

std::optional<juce::String> nameIn (const juce::XmlElement& root)
{
    if (const auto* element = nameElementIn (root))
        return element->getAllSubText();

    return std::nullopt;
}
} // namespace PresetNames
