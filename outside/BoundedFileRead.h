#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Reads a per-user file that anyone may have put there: only a regular file
// of at most a given size is read, in bounded time and memory. A FIFO, a
// device, a socket or an oversized file is never read (and a FIFO or device
// never opened); symbolic links to regular files are followed.
namespace BoundedFileRead
{
struct Content
{
    enum class Kind
    {
        notAFile,   // nothing there (also a dangling link) or a folder
        unreadable, // something there that is not a regular file of sane size, or cannot be read
        read
    };

    Kind kind = Kind::notAFile;
    std::string bytes; // the whole file when kind is read
};

Content read (const juce::File& file, size_t maximumBytes);
} // namespace BoundedFileRead
