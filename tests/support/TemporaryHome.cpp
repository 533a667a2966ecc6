/*
 * Makes a fresh folder under /tmp and points HOME at it. It clears XDG_CONFIG_HOME so per-user
 * folders resolve there, and remembers the path for temporaryHome().
 */
#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace TestSupport
{
namespace
{
    std::string& homeFolder()
    {
        static std::string folder;
        return folder;
    }
} // namespace

std::string useTemporaryHome()
{
    char pattern[] = "/tmp/tessary-test-home-XXXXXX";
    if (mkdtemp (pattern) == nullptr)
        throw std::runtime_error ("cannot make a temporary HOME");

    homeFolder() = pattern;
    setenv ("HOME", pattern, 1);
    unsetenv ("XDG_CONFIG_HOME");
    return homeFolder();
}

const std::string& temporaryHome() { return homeFolder(); }
} // namespace TestSupport
