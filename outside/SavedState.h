#pragma once

#include "outside/StateText.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>

// The saved-state block: magic, 32-bit text length N, N bytes of XML text, one
// zero byte (integers little-endian).
namespace SavedState
{
constexpr juce::uint32 magic = 0x21324356;
constexpr int headerSize = 8;

// The longest preset name a state carries, in UTF-8 bytes: far more than a
// menu shows, and short enough that a state with it, every character written
// as a reference, stays well inside the text's bound.
constexpr std::size_t longestPresetName = 1024;

// What the block's XML text holds that this program writes (StateText), or
// nothing when the block is not accepted or its text does not pass the gate
// (not well-formed, too large, too deep, or holding markup that is refused).
// Reads only the bytes given and ends the text at its first zero byte.
std::optional<StateText::Document> read (const void* data, int sizeInBytes);

// True when a parameter element's "value" text is a plain decimal number
// (sign, digits, point, exponent of at most four significant digits) that is
// finite as a float: what this program writes, and nothing that JUCE's
// number reader misreads.
bool isReadableValue (std::string_view text);

// True when a state's "PresetName" element gives `name` back unchanged after a
// save and a restore: at most longestPresetName bytes of characters XML allows
// (see XmlGate::isXmlText), without CR, which XML reads back as LF, and not
// white space alone (Utf8Text::isBlank), which would make an invisible name.
bool carriesNameUnchanged (const juce::String& name);

// The name a restore applies: the document's preset name when it carries it
// unchanged, otherwise the empty name.
juce::String presetNameOf (const StateText::Document& document);
} // namespace SavedState
