#pragma once

#include "tests/fuzz/FuzzOracles.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

// What must hold of the presets folder whatever the program is asked to do
// with it, checked with std::filesystem and POSIX calls of the harness's own.
namespace FolderChecks
{
// The name a save gives its temporary file: ".tessary-" and six letters or digits.
bool isTemporaryName (std::string_view fileName);

// What a folder tree held when it was laid out: the files that no action
// may touch, with their bytes, and the temporary files already there.
struct Snapshot
{
    // Regular files whose own name is not text (no preset can name them),
    // except those that a link points to by that name.
    std::map<std::string, std::string> untouchableFiles;
    std::set<std::string> temporaryFiles;
};

Snapshot take (const std::string& root, const std::set<std::string>& linkTargets);

// Every untouchable file is still there with the same bytes, and no new
// temporary file lies anywhere under `root`. `after` names the action.
void compare (const Snapshot& before, const std::string& root, const std::string& after, Fuzz::Findings& findings);

// The listing is exactly the stems of the regular files (links followed)
// directly in `presets` whose names are text and not temporary; so every
// name in it is well-formed text.
void checkListing (const juce::StringArray& listed, const std::string& presets, const std::string& after, Fuzz::Findings& findings);
} // namespace FolderChecks
