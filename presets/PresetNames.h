#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What a preset name must be to serve as a file name and to come back from
// a preset file unchanged.
namespace PresetNames
{
// True when the name's bytes are well-formed UTF-8 (RFC 3629: no overlong
// forms, surrogates or code points above U+10FFFF). A juce::String keeps any
// bytes it is given (a host's state, a character reference), and JUCE's path
// clean-up steps through ill-formed ones inconsistently and can loop for ever:
// such a name never becomes a path.
bool isWellFormedText (const juce::String& name);

// True when an XML text node carries the name unchanged: well-formed text of
// characters that XML 1.0 allows, without CR (XML reads a CR as LF).
bool fitsXmlText (const juce::String& name);

// The element that a restore of `root` takes the preset name from, as the
// processor finds it: the root's first child element whose tag is
// "PresetName" in any case of letters; null when there is none.
juce::XmlElement* nameElementIn (const juce::XmlElement& root);

// The preset name that a restore of `root` applies (all the text of its name
// element), or nothing when it has no name element.
std::optional<juce::String> nameIn (const juce::XmlElement& root);
} // namespace PresetNames
