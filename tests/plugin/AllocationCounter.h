#pragma once

// Counts calls of the global operator new and delete made on the calling
// thread between start and stop (the program replaces both operators).
namespace AllocationCounter
{
void startCountingOnThisThread();
int stopCountingOnThisThread();
} // namespace AllocationCounter
