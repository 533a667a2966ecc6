#pragma once

#include "tests/fuzz/FolderInput.h"

#include <set>
#include <string>

// Makes a fuzzed presets folder on disk. Only POSIX calls and
// std::filesystem touch it: JUCE 7.0.5's own listing and file names corrupt
// the heap on names that are not UTF-8, and the harness must not fail where
// the program does not.
namespace FolderLayout
{
// Removes `root` and everything under it (links are removed, not followed),
// then makes the folder `presets` and its parents.
void startAfresh (const std::string& root, const std::string& presets);

// Makes each entry under `presets`: a path's folders are made as needed; a
// path with an empty, "." or ".." step is passed over; what cannot be made
// (a name too long, a folder that is a file) is left out. Returns the last
// steps of the paths that links point to: what they reach may change
// through them.
std::set<std::string> layOut (const std::string& presets, const std::vector<FolderInput::Entry>& entries);

// The text of a preset file with this name, as the program writes one (the
// name's markup characters written as references).
std::string presetText (const std::string& presetName);

// The file name's part up to its last ".", unless that is its first
// character: what a listing shows of it.
std::string stemOf (const std::string& fileName);
} // namespace FolderLayout
