#include "outside/BoundedFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFileRead
{
namespace
{
    bool isRegularOfSaneSize (const struct stat& info, size_t maximumBytes)
    {
        return S_ISREG (info.st_mode) && info.st_size >= 0 && (unsigned long long) info.st_size <= maximumBytes;
    }

    class Descriptor
    {
    public:
        explicit Descriptor (int fd)
            : handle (fd)
        {}
        ~Descriptor()
        {
            if (handle >= 0)
                ::close (handle);
        }
        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;

        int get() const { return handle; }

    private:
        int handle;
    };
} // namespace

Content read (const juce::File& file, size_t maximumBytes)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return {};

    // stat never blocks, so a FIFO or a device is recognised without being opened.
    struct stat info = {};

    if (::stat (path.toRawUTF8(), &info) != 0 || S_ISDIR (info.st_mode))
        return {};

    Content content;
    content.kind = Content::Kind::unreadable;

    if (!isRegularOfSaneSize (info, maximumBytes))
        return content;

    // What is opened may no longer be what was looked at: never wait on the
    // open (O_NONBLOCK) and look again at what was opened.
    const Descriptor descriptor (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));

    if (descriptor.get() < 0 || ::fstat (descriptor.get(), &info) != 0 || !isRegularOfSaneSize (info, maximumBytes))
        return content;

    // Reading past the bound by one chunk at most tells a file that grew.
    std::string bytes;
    bytes.reserve ((size_t) info.st_size);
    char chunk[16384];

    for (;;)
    {
        const auto got = ::read (descriptor.get(), chunk, sizeof (chunk));

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return content;

        if (got == 0)
            break;

        bytes.append (chunk, (size_t) got);

        if (bytes.size() > maximumBytes)
            return content;
    }

    content.kind = Content::Kind::read;
    content.bytes = std::move (bytes);
    return content;
}
} // namespace BoundedFileRead
