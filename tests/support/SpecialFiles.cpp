/*
 * Creates, describes, removes and inspects the awkward file kinds of HostileFile, using POSIX
 * calls directly so that nothing opens or reads them. makeHostileFile and removeHostileFile go
 * together: the link-to-FIFO kind also makes a FIFO beside the path, and removal deletes that too.
 */
#include "tests/support/SpecialFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{
std::string describeKind (HostileFile kind)
{
    switch (kind)
    {
        case HostileFile::fifo:
            return "a FIFO";
        case HostileFile::linkToDevZero:
            return "a link to /dev/zero";
        case HostileFile::linkToFifo:
            return "a link to a FIFO";
        case HostileFile::sparseHuge:
            return "a sparse file of 2 GiB";
    }

    return "?";
}

bool makeHostileFile (const juce::String& path, HostileFile kind)
{
    const auto* name = path.toRawUTF8();

    switch (kind)
    {
        case HostileFile::fifo:
            return ::mkfifo (name, 0600) == 0;

        case HostileFile::linkToDevZero:
            return ::symlink ("/dev/zero", name) == 0;

        case HostileFile::linkToFifo:
        {
            const auto pipe = path + ".pipe";
            // The link holds only the FIFO's file name, a relative target, so it resolves to the
            // FIFO in the same folder. If the FIFO cannot be made, no link is made.
            return ::mkfifo (pipe.toRawUTF8(), 0600) == 0
                   && ::symlink (juce::File (pipe).getFileName().toRawUTF8(), name) == 0;
        }

        case HostileFile::sparseHuge:
        {
            // O_EXCL makes this fail if anything already stands at the path, instead of truncating
            // it.
            const int fd = ::open (name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            const bool made = fd >= 0 && ::ftruncate (fd, off_t (2) << 30) == 0;

            if (fd >= 0)
                ::close (fd);

            return made;
        }
    }

    return false;
}

void removeHostileFile (const juce::String& path)
{
    ::unlink (path.toRawUTF8());
    ::unlink ((path + ".pipe").toRawUTF8());
}

std::string describeFile (const juce::String& path)
{
    struct stat info = {};

    if (::lstat (path.toRawUTF8(), &info) != 0)
        return "nothing";

    if (S_ISLNK (info.st_mode))
    {
        char target[4096] = {};
        const auto length = ::readlink (path.toRawUTF8(), target, sizeof (target) - 1);
        // readlink does not terminate its result, so its returned length bounds the string; a
        // failed read gives an empty target.
        return "link to " + std::string (target, length > 0 ? (size_t) length : 0);
    }

    if (S_ISDIR (info.st_mode))
        return "folder";

    if (S_ISFIFO (info.st_mode))
        return "fifo";

    if (!S_ISREG (info.st_mode))
        return "device";

    return "file of " + std::to_string ((long long) info.st_size) + " bytes";
}
} // namespace TestSupport
