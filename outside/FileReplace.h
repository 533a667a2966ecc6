#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

// Writes `data` to a temporary file with a short hidden name in the target's
// folder, then renames it over the target. Returns true only when the whole
// content reached the target; on failure the old target is left as it was
// and no temporary file remains.
//
// A symbolic link at `target` is followed: the file it leads to gets the new
// content and the link stays. Only a regular file (or nothing) is replaced:
// a folder, FIFO or device at the target, or at the end of its link, never is.
//
// The file and its folder are synced before this returns true, so the new
// content survives a crash or a power cut; a sync that fails fails the call
// (the new content may then already stand).
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

// True for a name that replaceFileContent gives its temporary files: a save
// under way, or one that a crash cut short. Listings leave such files out.
bool isTemporaryFileName (std::string_view fileName);

// Syncs a folder's entries to the disk; false when that fails.
bool syncFolder (const std::string& folder);
