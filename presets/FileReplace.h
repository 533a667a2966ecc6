#pragma once

#include <juce_core/juce_core.h>

// Writes `data` to a temporary file with a short hidden name in the target's
// folder, then renames it over the target. Returns true only when the whole
// content reached the target; on failure the old target is left as it was
// and no temporary file remains.
//
// A symbolic link at `target` is followed: the file it leads to gets the new
// content and the link stays. Only a regular file (or nothing) is replaced:
// a folder, FIFO or device at the target, or at the end of its link, never is.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);
