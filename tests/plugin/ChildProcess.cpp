/*
 * Forks a child that runs the body and writes its text into a pipe. The parent reads until end of
 * file or until the deadline, kills the child if it is still running, reaps it, and returns the
 * text only when the child exited with status zero.
 */
#include "tests/plugin/ChildProcess.h"

#include "tests/support/MemoryAllowance.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
namespace
{
    // One write may take only part of the text, so writing repeats from where it stopped.
    void writeAll (int fd, const std::string& text)
    {
        for (size_t done = 0; done < text.size();)
        {
            const auto written = ::write (fd, text.data() + done, text.size() - done);

            if (written <= 0)
                return;

            done += (size_t) written;
        }
    }
} // namespace

std::optional<std::string> runInChildProcess (const std::function<std::string()>& body, int seconds)
{
    int channel[2];

    if (::pipe (channel) != 0)
        return std::nullopt;

    // Pending stdio output is flushed first so the child does not inherit it and print it a second
    // time.
    std::fflush (nullptr);
    const pid_t child = ::fork();

    if (child < 0)
    {
        ::close (channel[0]);
        ::close (channel[1]);
        return std::nullopt;
    }

    if (child == 0)
    {
        ::close (channel[0]);

        // Never destroyed: the child leaves by _exit.
        const MemoryAllowance allowance;

        writeAll (channel[1], body());
        ::close (channel[1]);
        ::_exit (0);
    }

    ::close (channel[1]);
    // The parent's write end is closed first, so end of file arrives once the child closes its own
    // end. The deadline is fixed once, and each poll waits only for the time left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (seconds);
    std::string text;
    bool finished = false;

    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();

        if (left <= 0)
            break;

        pollfd waiting{ channel[0], POLLIN, 0 };

        // A timeout or an interrupted poll goes back to check the deadline again.
        if (::poll (&waiting, 1, (int) left) <= 0)
            continue;

        char chunk[4096];
        const auto got = ::read (channel[0], chunk, sizeof (chunk));

        // A read of zero means the child has closed the pipe, so all of its text is in.
        if (got <= 0)
        {
            finished = true;
            break;
        }

        text.append (chunk, (size_t) got);
    }

    ::close (channel[0]);

    if (!finished)
        ::kill (child, SIGKILL);

    // waitpid always runs, so the child is reaped whether it was killed or not.
    int status = 0;
    ::waitpid (child, &status, 0);

    if (!finished || !WIFEXITED (status) || WEXITSTATUS (status) != 0)
        return std::nullopt;

    return text;
}
} // namespace TestSupport
