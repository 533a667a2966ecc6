#pragma once

#include <functional>

namespace TestSupport
{
// Runs the message loop until done() holds or the time is up; true when done.
bool dispatchMessagesUntil (const std::function<bool()>& done, int milliseconds = 1000);
} // namespace TestSupport
