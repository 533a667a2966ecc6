#include "presets/PresetNames.h"

#include "plugin/Utf8Text.h"
#include "plugin/XmlGate.h"

namespace PresetNames
{
namespace
{
    // Up to the terminating zero: JUCE's own byte count steps through
    // ill-formed bytes and can run past it.
    std::string_view bytesOf (const juce::String& name) { return name.toRawUTF8(); }
} // namespace

bool isWellFormedText (const juce::String& name) { return Utf8Text::isWellFormed (bytesOf (name)); }

bool fitsXmlText (const juce::String& name) { return !name.containsChar ('\r') && XmlGate::isXmlText (bytesOf (name)); }
} // namespace PresetNames
