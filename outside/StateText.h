#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads, from a saved state's XML text, what this program writes there and
// nothing else: the root's tag, its "PARAM" children's "id" and "value", and
// the text of its first "PresetName" child. Other elements, attributes and
// text are passed over, so no byte of them reaches JUCE. The text must pass
// XmlGate; the work is linear in its size.
namespace StateText
{
// Ids and values this program writes are far shorter; longer ones are
// passed over as something it did not write.
constexpr std::size_t longestId = 64;
constexpr std::size_t longestValue = 64;

struct Parameter
{
    std::string id;
    std::optional<std::string> value; // none when the element has no "value"
};

struct Document
{
    std::string rootTag;
    // The root's children tagged "PARAM" that have an "id", in document order.
    std::vector<Parameter> parameters;
    // All text inside the root's first child tagged "PresetName" in any case
    // of ASCII letters (nested elements' text included); none without one.
    std::optional<std::string> presetName;
};

// Nothing when the text does not pass XmlGate.
std::optional<Document> read (std::string_view text);
} // namespace StateText
