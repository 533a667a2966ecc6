/*
 * Replaces every form of the global operator new and delete so that each allocation, and each
 * release of a non-null pointer, is counted on the thread that makes it. All of them go through
 * allocate and release, which call note; note counts only while that thread's flag is on.
 * startCountingOnThisThread zeroes the count and turns the flag on, and stopCountingOnThisThread
 * turns it off and returns the total, so allocations and deletes are summed together.
 */
#include "tests/plugin/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Thread-local, so work done by other threads never adds to the count of the thread that asked.
thread_local bool counting = false;
thread_local int count = 0;

void note()
{
    if (counting)
        ++count;
}

void* allocate (std::size_t size, std::size_t alignment = 0)
{
    note();
    // A request for zero bytes still takes one byte, so each call gets its own non-null block.
    const auto bytes = size == 0 ? 1 : size;
    // aligned_alloc wants a size that is a whole multiple of the alignment, so the size is rounded
    // up: 10 bytes at alignment 16 gives (10 + 15) / 16 * 16 = 16.
    void* memory = alignment == 0 ? std::malloc (bytes)
                                  : std::aligned_alloc (alignment, (bytes + alignment - 1) / alignment * alignment);
    return memory;
}

void release (void* memory)
{
    // Deleting a null pointer is not counted.
    if (memory != nullptr)
        note();

    std::free (memory);
}
} // namespace

namespace AllocationCounter
{
void startCountingOnThisThread()
{
    // The count is zeroed before the flag goes on, so no allocation is counted against the
    // previous total.
    count = 0;
    counting = true;
}

int stopCountingOnThisThread()
{
    counting = false;
    return count;
}
} // namespace AllocationCounter

void* operator new (std::size_t size)
{
    // The throwing forms turn a null result into std::bad_alloc, while the nothrow forms below
    // pass the null on.
    if (auto* memory = allocate (size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    if (auto* memory = allocate (size))
        return memory;
    throw std::bad_alloc();
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    if (auto* memory = allocate (size, (std::size_t) alignment))
        return memory;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    if (auto* memory = allocate (size, (std::size_t) alignment))
        return memory;
    throw std::bad_alloc();
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocate (size, (std::size_t) alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocate (size, (std::size_t) alignment); }

// Every form ends in std::free, which releases blocks from both malloc and aligned_alloc; the size
// and alignment arguments are not used.
void operator delete (void* memory) noexcept { release (memory); }
void operator delete[] (void* memory) noexcept { release (memory); }
void operator delete (void* memory, std::size_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { release (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { release (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { release (memory); }
void operator delete (void* memory, const std::nothrow_t&) noexcept { release (memory); }
void operator delete[] (void* memory, const std::nothrow_t&) noexcept { release (memory); }
void operator delete (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release (memory); }
void operator delete[] (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release (memory); }
