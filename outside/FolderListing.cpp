/*
 * Reads a folder's entries through opendir and readdir, keeps names that are XML text and not a
 * save's temporary file, then stats each one relative to the open folder and keeps the regular
 * files.
 */
#include "outside/FolderListing.h"

#include "outside/FileReplace.h"
#include "outside/XmlGate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace FolderListing
{
namespace
{
    struct FolderCloser
    {
        void operator() (DIR* folder) const { ::closedir (folder); }
    };
} // namespace

std::vector<std::string> regularFileNames (const std::string& folder)
{
    std::vector<std::string> names;
    // FolderCloser closes the listing on every return.
    const std::unique_ptr<DIR, FolderCloser> listing (::opendir (folder.c_str()));

    if (listing == nullptr)
        return names;

    while (const auto* entry = ::readdir (listing.get()))
    {
        const std::string_view name (entry->d_name);

        // The cheap name checks come first, so a refused name costs no stat call.
        if (name == "." || name == ".." || !XmlGate::isXmlText (name) || isTemporaryFileName (name))
            continue;

        // Looked up where it lies, links followed; stat never blocks on a FIFO.
        struct stat info = {};

        if (::fstatat (::dirfd (listing.get()), entry->d_name, &info, 0) == 0 && S_ISREG (info.st_mode))
            names.emplace_back (name);
    }

    return names;
}
} // namespace FolderListing
