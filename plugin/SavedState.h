#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The saved-state block: magic, 32-bit text length N, N bytes of XML text, one
// zero byte (integers little-endian).
namespace SavedState
{
constexpr juce::uint32 magic = 0x21324356;
constexpr int headerSize = 8;

// The root element of the block's XML text, or nullptr when the block is
// not accepted or its text does not pass XmlGate (not well-formed, too large,
// too deep, or holding markup that JUCE's parser cannot take safely). Reads
// only the bytes given and ends the text at its first zero byte.
std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes);

// True when a parameter element's "value" is a finite number as the framework
// reads it. Text with an exponent of more than four significant digits counts
// as unreadable without being read: JUCE's number reader gathers those digits
// in an int without bound, and such a value is 0 or infinite for a float anyway.
bool isReadableValue (const juce::var& value);

// True when a state's "PresetName" element gives `name` back unchanged after a
// save and a restore: text of characters XML allows (see XmlGate::isXmlText),
// without CR, which XML reads back as LF, and not white space alone, which
// JUCE reads back as no text at all.
bool carriesNameUnchanged (const juce::String& name);

// Takes every "PresetName" child (tag in any case) out of `root` and returns
// the text of the first, or the empty name when there is none or it would not
// come back unchanged (carriesNameUnchanged): a restored name is then saved
// and restored again as it is.
juce::String takePresetName (juce::XmlElement& root);
} // namespace SavedState
