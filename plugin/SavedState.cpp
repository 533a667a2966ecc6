/*
 * Turns a host's saved-state block into XML and checks what is read from it. readXml checks the
 * header, bounds the text and passes it through XmlGate before JUCE parses it. isReadableValue
 * screens each parameter value before conversion. takePresetName pulls the name out of the tree so
 * only parameter elements remain.
 */
#include "plugin/SavedState.h"

#include "plugin/XmlGate.h"

#include <cmath>
#include <cstring>

namespace SavedState
{
std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes)
{
    // The block must hold at least one text byte after the 8-byte header, so 8 bytes or fewer are
    // refused.
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    // Read as signed, so a declared length of 2^31 or more turns negative and is refused with
    // zero.
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    // The text may not run past the bytes actually given: with sizeInBytes 20 and length 100, only
    // 12 bytes are looked at.
    const auto available = std::min ((size_t) (sizeInBytes - headerSize), (size_t) length);
    const auto* start = bytes + headerSize;

    // Looking one byte past the gate's bound is enough to refuse a longer
    // text, however much data the host hands over.
    const auto textSize = ::strnlen (start, std::min (available, XmlGate::maximumTextSize + 1));
    const std::string_view text (start, textSize);

    if (!XmlGate::admits (text))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
}

namespace
{
    constexpr int mostExponentDigits = 4;

    bool hasOverlongExponent (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (c != 'e' && c != 'E')
                continue;

            if (*p == '+' || *p == '-')
                ++p;

            // Leading zeros carry no value, so "1e00005" counts one digit and passes.
            while (*p == '0')
                ++p;

            int digits = 0;

            while (p.isDigit())
            {
                ++p;

                // The fifth significant digit refuses the text at once, as in "1e12345", before
                // any number is read.
                if (++digits > mostExponentDigits)
                    return true;
            }
        }

        return false;
    }
} // namespace

bool isReadableValue (const juce::var& value)
{
    if (value.isString() && hasOverlongExponent (value.toString()))
        return false;

    // The conversion to float gives NaN or infinity for values a float cannot hold, and those are
    // refused here.
    return std::isfinite ((float) value);
}

bool carriesNameUnchanged (const juce::String& name)
{
    return XmlGate::isXmlText (name.toRawUTF8()) && !name.containsChar ('\r') && (name.isEmpty() || name.containsNonWhitespaceChars());
}

juce::String takePresetName (juce::XmlElement& root)
{
    juce::String name;
    bool first = true;

    for (auto* child = root.getFirstChildElement(); child != nullptr;)
    {
        // The next sibling is taken first because removeChildElement with true deletes `child`.
        auto* next = child->getNextElement();

        if (child->getTagName().equalsIgnoreCase ("PresetName"))
        {
            if (first)
                name = child->getAllSubText();

            first = false;
            root.removeChildElement (child, true);
        }

        child = next;
    }

    // Only the first name is judged: if it would not come back unchanged, the empty name is
    // returned even when a later one would.
    return carriesNameUnchanged (name) ? name : juce::String();
}
} // namespace SavedState
