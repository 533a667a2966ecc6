#pragma once

#include <juce_core/juce_core.h>

// What a preset name must be to serve as a file name and to come back from
// a preset file unchanged.
namespace PresetNames
{
// True when the name's bytes are well-formed UTF-8. A juce::String keeps any
// bytes it is given (a host's state, a character reference), and JUCE's path
// clean-up steps through ill-formed ones inconsistently and can loop for ever:
// such a name never becomes a path.
bool isWellFormedText (const juce::String& name);

// True when an XML text node carries the name unchanged: well-formed text of
// characters that XML 1.0 allows, without CR (XML reads a CR as LF).
bool fitsXmlText (const juce::String& name);
} // namespace PresetNames
