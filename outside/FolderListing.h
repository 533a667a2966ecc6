#pragma once

#include <string>
#include <vector>

// Lists a folder that anyone may have filled, without handing a file name to
// JUCE: JUCE 7.0.5 builds strings from names that are not UTF-8 shorter than
// the bytes it then copies into them.
namespace FolderListing
{
// The names of the regular files directly in `folder` (symbolic links to
// regular files included; sub-folders neither listed nor entered), in the
// order the system gives them. A name that is not text (well-formed UTF-8 of
// characters XML allows) is left out, as is a save's temporary file. Empty
// when the folder cannot be read. Linear in the number of entries.
std::vector<std::string> regularFileNames (const std::string& folder);
} // namespace FolderListing
