#pragma once

#include <sys/resource.h>

namespace TestSupport
{
// Lets the process use only a few gigabytes more address space than it uses
// now, while this lives: code that reads or allocates without end then fails
// instead of exhausting the machine. Sanitizers reserve huge address ranges,
// so under them there is no limit.
class MemoryAllowance
{
public:
    MemoryAllowance();
    ~MemoryAllowance();

    MemoryAllowance (const MemoryAllowance&) = delete;
    MemoryAllowance& operator= (const MemoryAllowance&) = delete;

private:
    rlimit previous{};
    bool limitedNow = false;
};
} // namespace TestSupport
