#include "outside/FileReplace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int mostLinksFollowed = 40;

std::string folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == 0 ? std::string ("/") : path.substr (0, slash);
}

// The path at the end of the chain of symbolic links that starts at `path`
// (or `path` itself), or nothing for a chain that loops or cannot be read.
std::optional<std::string> followLinks (std::string path)
{
    for (int hop = 0; hop <= mostLinksFollowed; ++hop)
    {
        struct stat info = {};

        if (::lstat (path.c_str(), &info) != 0 || !S_ISLNK (info.st_mode))
            return path;

        std::string target (PATH_MAX, '\0');
        const auto length = ::readlink (path.c_str(), target.data(), target.size());

        if (length <= 0 || (size_t) length >= target.size())
            return std::nullopt;

        target.resize ((size_t) length);
        path = target.front() == '/' ? target : folderOf (path) + "/" + target;
    }

    return std::nullopt;
}

constexpr std::string_view temporaryPrefix = ".tessary-";
constexpr std::string_view temporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t temporaryRandomLetters = 6;

// A new, empty file with a short hidden name in `folder`, so that any name
// the file system takes for the target also leaves room for it. The name has
// no extension, so it never is a preset's. -1 on failure.
int createTemporaryIn (const std::string& folder, std::string& temporaryPath)
{
    juce::Random random;

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporaryPath = folder + "/" + std::string (temporaryPrefix);

        for (std::size_t i = 0; i < temporaryRandomLetters; ++i)
            temporaryPath += temporaryLetters[(std::size_t) random.nextInt ((int) temporaryLetters.size())];

        const int fd = ::open (temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);

        if (fd >= 0 || errno != EEXIST)
            return fd;
    }

    return -1;
}

bool writeAll (int fd, const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const char*> (data);

    while (numBytes > 0)
    {
        const auto written = ::write (fd, bytes, numBytes);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        bytes += written;
        numBytes -= (size_t) written;
    }

    return true;
}
} // namespace

bool syncFolder (const std::string& folder)
{
    const int fd = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return false;

    const bool synced = ::fsync (fd) == 0;
    return (::close (fd) == 0) && synced;
}

bool isTemporaryFileName (std::string_view fileName)
{
    if (fileName.size() != temporaryPrefix.size() + temporaryRandomLetters || fileName.substr (0, temporaryPrefix.size()) != temporaryPrefix)
        return false;

    return fileName.find_first_not_of (temporaryLetters, temporaryPrefix.size()) == std::string_view::npos;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File())
        return false;

    const auto destination = followLinks (target.getFullPathName().toStdString());

    if (!destination)
        return false;

    struct stat existing = {};
    const bool exists = ::lstat (destination->c_str(), &existing) == 0;

    if (exists && !S_ISREG (existing.st_mode))
        return false;

    const auto folder = folderOf (*destination);
    std::string temporaryPath;
    const int fd = createTemporaryIn (folder, temporaryPath);

    if (fd < 0)
        return false;

    // A replaced file keeps its permissions; a new one gets the usual ones.
    bool written = writeAll (fd, data, numBytes)
                   && (!exists || ::fchmod (fd, existing.st_mode & 07777) == 0)
                   && ::fsync (fd) == 0;
    written = (::close (fd) == 0) && written;

    if (!written || ::rename (temporaryPath.c_str(), destination->c_str()) != 0)
    {
        ::unlink (temporaryPath.c_str());
        return false;
    }

    return syncFolder (folder);
}
