#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Things that can stand where the plug-in expects a settings or preset file.
namespace TestSupport
{
enum class HostileFile
{
    fifo,          // an open for reading blocks until a writer comes
    linkToDevZero, // never ends
    linkToFifo,    // a link to a FIFO beside it
    sparseHuge,    // 2 GiB, taking no disk space
};

constexpr HostileFile hostileFileKinds[] = { HostileFile::fifo, HostileFile::linkToDevZero, HostileFile::linkToFifo, HostileFile::sparseHuge };

std::string describeKind (HostileFile kind);

// Makes `kind` at `path` (and, for a link to a FIFO, the FIFO at path + ".pipe").
bool makeHostileFile (const juce::String& path, HostileFile kind);

// Removes what makeHostileFile made.
void removeHostileFile (const juce::String& path);

// What stands at `path`, without reading it: "nothing", "folder", "fifo",
// "device", "link to <target>" or "file of <n> bytes".
std::string describeFile (const juce::String& path);
} // namespace TestSupport
