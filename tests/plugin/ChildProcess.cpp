#include "tests/plugin/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr bool canLimitMemory = false; // sanitizers reserve huge address ranges
#else
    constexpr bool canLimitMemory = true;
#endif

    void limitMemory()
    {
        long pages = 0;

        if (auto* statm = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose (statm);
        }

        if (pages <= 0)
            return;

        constexpr rlim_t allowance = rlim_t (4) << 30;
        const rlimit limit{ (rlim_t) pages * (rlim_t) sysconf (_SC_PAGESIZE) + allowance, RLIM_INFINITY };
        setrlimit (RLIMIT_AS, &limit);
    }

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

        if (canLimitMemory)
            limitMemory();

        writeAll (channel[1], body());
        ::close (channel[1]);
        ::_exit (0);
    }

    ::close (channel[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (seconds);
    std::string text;
    bool finished = false;

    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();

        if (left <= 0)
            break;

        pollfd waiting{ channel[0], POLLIN, 0 };

        if (::poll (&waiting, 1, (int) left) <= 0)
            continue;

        char chunk[4096];
        const auto got = ::read (channel[0], chunk, sizeof (chunk));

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

    int status = 0;
    ::waitpid (child, &status, 0);

    if (!finished || !WIFEXITED (status) || WEXITSTATUS (status) != 0)
        return std::nullopt;

    return text;
}
} // namespace TestSupport
