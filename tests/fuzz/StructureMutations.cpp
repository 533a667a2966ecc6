/*
 * Four-plus mutations rework XML text at the level of its tags, and mutate picks one at random.
 * Tags and their elements are found by scanning the raw text (elementStarts, nameEnd, elementAt),
 * and copies are added through copiesFor and insertRepeated, which cap the growth at maxSize. The
 * one std::minstd_rand drives every choice in turn, so the same seed and text always give the same
 * result. Each mutation either changes the text in place and returns true, or leaves it untouched
 * and returns false.
 */
#include "tests/fuzz/StructureMutations.h"

#include <array>
#include <vector>

namespace StructureMutations
{
namespace
{
    constexpr std::size_t npos = std::string::npos;

    // A count of zero gives 0 rather than a modulo by zero; callers that index with the result
    // check for emptiness first.
    std::size_t below (std::minstd_rand& random, std::size_t count) { return count == 0 ? 0 : random() % count; }

    template <typename Table>
    const char* anyOf (std::minstd_rand& random, const Table& table)
    {
        return table[below (random, table.size())];
    }

    // How many copies of `unit` bytes to add within `room`: often as many
    // as fit, since the bound is where the cost of repeated work shows.
    std::size_t copiesFor (std::minstd_rand& random, std::size_t unit, std::size_t room)
    {
        // Example: unit 10 and room 95 give most 9. Cases 0 and 1 (half the draws) return 9, case
        // 2 returns 1 to 8, and case 3 returns 1 to 9. A unit of 0, or room smaller than one unit,
        // gives 0, and callers take that as nothing done.
        const auto most = unit == 0 ? 0 : room / unit;

        if (most == 0)
            return 0;

        switch (below (random, 4))
        {
            case 0:
            case 1:
                return most;
            case 2:
                return 1 + below (random, std::min<std::size_t> (most, 8));
            default:
                return 1 + below (random, most);
        }
    }

    // Bytes of 0x80 and above count as name characters, so names in UTF-8 are accepted without
    // decoding them.
    bool isNameStart (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (unsigned char) c >= 0x80; }

    bool isNameChar (char c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    std::vector<std::size_t> elementStarts (const std::string& text)
    {
        std::vector<std::size_t> starts;

        // Stopping at size - 1 keeps text[i + 1] in range. Only '<' followed by a name start
        // counts, so "</", "<?" and "<!" are never taken as element starts.
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '<' && isNameStart (text[i + 1]))
                starts.push_back (i);

        return starts;
    }

    // The end of the tag name that starts at start + 1.
    std::size_t nameEnd (const std::string& text, std::size_t start)
    {
        // Returns the index just past the name. For "<PARAM id" with start 0 it returns 6.
        auto end = start + 1;

        while (end < text.size() && isNameChar (text[end]))
            ++end;

        return end;
    }

    // The element from its start tag to the end of its first end tag of the
    // same name (or of the start tag itself when empty or unclosed).
    std::string elementAt (const std::string& text, std::size_t start)
    {
        // With no '>' after the start the tag is unfinished, and the empty result tells callers to
        // give up.
        const auto tagEnd = text.find ('>', start);

        if (tagEnd == npos)
            return {};

        // tagEnd is at least start + 1 because text[start] is '<', so tagEnd - 1 never goes before
        // start.
        if (text[tagEnd - 1] != '/')
        {
            // For "<a x='1'>t</a>" this builds "</a>". It is searched from tagEnd, and the result
            // runs to the end of that match.
            const auto endTag = "</" + text.substr (start + 1, nameEnd (text, start) - start - 1) + ">";
            const auto close = text.find (endTag, tagEnd);

            if (close != npos)
                return text.substr (start, close + endTag.size() - start);
        }

        return text.substr (start, tagEnd + 1 - start);
    }

    // Inserts `unit` as many times as copiesFor gives, at `position`.
    bool insertRepeated (std::string& text, std::size_t position, const std::string& unit, std::minstd_rand& random, std::size_t maxSize)
    {
        // Room is 0 once the text is already at or past maxSize, so nothing is added.
        const auto room = maxSize > text.size() ? maxSize - text.size() : 0;
        const auto copies = copiesFor (random, unit.size(), room);

        if (copies == 0)
            return false;

        // The copies are joined first and inserted in one go, so the tail of the text is shifted
        // only once.
        std::string repeated;
        repeated.reserve (copies * unit.size());

        for (std::size_t i = 0; i < copies; ++i)
            repeated += unit;

        text.insert (position, repeated);
        return true;
    }

    bool repeatElement (std::string& text, std::minstd_rand& random, std::size_t maxSize)
    {
        const auto starts = elementStarts (text);

        if (starts.empty())
            return false;

        const auto start = starts[below (random, starts.size())];
        const auto element = elementAt (text, start);
        // The copies go right after the chosen element, so they become its following siblings
        // inside the same parent.
        return !element.empty() && insertRepeated (text, start + element.size(), element, random, maxSize);
    }

    // Copies of one of the tag's attributes (or of a made-up one) under names
    // of their own, so that the text stays well-formed.
    bool repeatAttribute (std::string& text, std::minstd_rand& random, std::size_t maxSize)
    {
        const auto starts = elementStarts (text);

        if (starts.empty())
            return false;

        const auto start = starts[below (random, starts.size())];
        const auto afterName = nameEnd (text, start);
        const auto tagEnd = text.find ('>', start);
        std::string name = "a", value;
        // Only the first '=' after the tag name is used. It counts only when it lies inside the
        // tag and a quote follows it.
        const auto equals = text.find ('=', afterName);

        if (equals != npos && equals < tagEnd && equals + 1 < text.size() && (text[equals + 1] == '"' || text[equals + 1] == '\''))
        {
            auto nameStart = equals;

            // Walks back over name characters to find the attribute's name. If none is found, the
            // default name "a" and the empty value stay in use.
            while (nameStart > afterName && isNameChar (text[nameStart - 1]))
                --nameStart;

            const auto closingQuote = text.find (text[equals + 1], equals + 2);

            if (nameStart < equals && closingQuote != npos)
            {
                name = text.substr (nameStart, equals - nameStart);
                value = text.substr (equals + 2, closingQuote - equals - 2);
            }
        }

        const auto room = maxSize > text.size() ? maxSize - text.size() : 0;
        // Each copy costs a space, '=', two quotes and the counter: 4 + 6 = 10 bytes beyond the
        // name and the value.
        const auto unit = name.size() + value.size() + 10; // with a counter of up to six digits
        const auto copies = copiesFor (random, unit, room);

        if (copies == 0)
            return false;

        std::string attributes;

        // The size check also stops the loop, so the added text never goes past room even when
        // counters grow longer.
        for (std::size_t i = 0; i < copies && attributes.size() + unit <= room; ++i)
            attributes += " " + name + std::to_string (i) + "=\"" + value + "\"";

        // The copies are inserted just after the tag name, so they come before the tag's own
        // attributes.
        text.insert (afterName, attributes);
        return true;
    }

    bool insertBase64Attribute (std::string& text, std::minstd_rand& random, std::size_t maxSize)
    {
        constexpr std::array names = { "blob", "value", "id", "x", "PresetName" };
        constexpr std::array values = { "-1.A", "2000000000.A", "4294967295.A", "99999999999.A", "0.", "4.AAAA", "12.QUJDRA==", ".A", "-1" };
        const auto starts = elementStarts (text);

        if (starts.empty())
            return false;

        const std::string attribute = std::string (" base64:") + anyOf (random, names) + "=\"" + anyOf (random, values) + "\"";

        // The attribute is added whole or not at all, so it never pushes the text past maxSize.
        if (text.size() + attribute.size() > maxSize)
            return false;

        text.insert (nameEnd (text, starts[below (random, starts.size())]), attribute);
        return true;
    }

    bool insertFragment (std::string& text, std::minstd_rand& random, std::size_t maxSize)
    {
        constexpr std::array fragments = {
            "<PresetName>Hall</PresetName>",
            "<PresetName/>",
            "<presetname>x</presetname>",
            "<PRESETNAME>&#233;</PRESETNAME>",
            "<PARAM id=\"Decay\" value=\"0.5\"/>",
            "<PARAM id=\"Wet\" value=\"1e-45\"/>",
            "<PARAM id=\"Freeze\"/>",
            "<PARAM value=\"0.5\"/>",
            "<param id=\"Decay\" value=\"0.5\"/>",
            "<x base64:blob=\"-1.A\"/>",
            "<Tessary><PARAM id=\"Stages\" value=\"1\"/></Tessary>",
            "<PresetName><b>nested</b> text</PresetName>",
        };
        const auto starts = elementStarts (text);
        const auto closing = text.rfind ("</");
        // Half the time (when there are elements) the fragment goes before a random element start.
        // Otherwise it goes before the last "</", which is usually the root's end tag, or at the
        // very end when there is none.
        const auto position = !starts.empty() && below (random, 2) == 0 ? starts[below (random, starts.size())]
                              : closing != npos                         ? closing
                                                                        : text.size();
        return insertRepeated (text, position, anyOf (random, fragments), random, maxSize);
    }

    // The first preset name's text replaced by many copies of one character
    // or reference: at the name's bound, a save writes it longer than it was read.
    bool fillPresetName (std::string& text, std::minstd_rand& random, std::size_t maxSize)
    {
        constexpr std::array pieces = { "&#233;", "&#xE9;", "&#1114111;", "&#x10FFFF;", "&#65533;", "\xc3\xa9", "\xf4\x8f\xbf\xbf", "&amp;", "&lt;", "&quot;", "&apos;", "\"", "'", "&#10;", "&#9;", " ", "a" };
        const auto open = text.find ("<PresetName>");
        // Only the first <PresetName> and the first end tag after it are used. Without both, the
        // text is left as it was.
        const auto close = open == npos ? npos : text.find ("</PresetName>", open);

        if (close == npos)
            return false;

        const auto from = open + std::string ("<PresetName>").size();
        // The old name's text is removed first, so the new name is made only of copies of the
        // piece.
        text.erase (from, close - from);

        // Around the name's bound (1024 bytes) more often than not.
        const std::string piece = anyOf (random, pieces);
        const auto room = maxSize > text.size() ? maxSize - text.size() : 0;
        // Dividing room by the piece's length keeps the text within maxSize. One draw in three
        // takes 1 to 4096 copies, and the others take 200 to 1199. With "&#233;" (6 bytes), that
        // is 1200 to 7194 bytes before the cap.
        const auto copies = std::min (room / piece.size(), below (random, 3) == 0 ? 1 + below (random, 4096) : 200 + below (random, 1000));
        std::string name;

        for (std::size_t i = 0; i < copies; ++i)
            name += piece;

        text.insert (from, name);
        return true;
    }
} // namespace

bool mutate (std::string& text, std::minstd_rand& random, std::size_t maxSize)
{
    // Each of the five mutations gets one value of below(random, 5). The chosen one's false result
    // is returned as it is, without trying another.
    switch (below (random, 5))
    {
        case 0:
            return repeatElement (text, random, maxSize);
        case 1:
            return repeatAttribute (text, random, maxSize);
        case 2:
            return insertBase64Attribute (text, random, maxSize);
        case 3:
            return insertFragment (text, random, maxSize);
        default:
            return fillPresetName (text, random, maxSize);
    }
}
} // namespace StructureMutations
