#pragma once

#include <functional>
#include <optional>
#include <string>

namespace TestSupport
{
// Runs `body` in a forked child process and returns the text it returned.
// Nothing when the child did not finish within `seconds` (it is then killed),
// crashed, or reached its memory allowance (a few gigabytes above what the
// test program uses). Code that could hang, overflow its stack or read
// without end runs here, so that such a fault fails the test instead of
// hanging or exhausting the machine. The child shares the parent's files and
// memory image; it must not use the message loop.
std::optional<std::string> runInChildProcess (const std::function<std::string()>& body, int seconds = 30);
} // namespace TestSupport
