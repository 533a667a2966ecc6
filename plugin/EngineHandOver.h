#pragma once

#include "engine/EnginePair.h"
#include "plugin/Parameters.h"

#include <array>
#include <atomic>
#include <cstdint>

// Carries engine changes made on any thread to the audio thread, which alone
// touches the engines: the latest value of each parameter plus a pending mask,
// and a pending clear of the engines' memories. Lock-free and wait-free on both
// sides; nothing is allocated.
class EngineHandOver
{
public:
    // Any thread.
    void setParameter (int index, float value) noexcept
    {
        if (index < 0 || index >= numParameters)
            return;

        values[(size_t) index].store (value, std::memory_order_relaxed);
        pendingMask.fetch_or (std::uint32_t{ 1 } << index, std::memory_order_release);
    }

    // Any thread; takes effect after every value set before it.
    void requestClear() noexcept { clearPending.store (true, std::memory_order_release); }

    // Audio thread (or while no audio runs): hands the pending values to the
    // engines (see Morv::EnginePair), then clears them if asked to.
    void applyTo (Morv::MorvRev& engine0, Morv::MorvRev& engine1) noexcept
    {
        // The clear flag first: a clear seen here brings with it every value
        // that its restore set before it.
        const bool clear = clearPending.exchange (false, std::memory_order_acquire);
        const auto mask = pendingMask.exchange (0, std::memory_order_acquire);

        double pending[numParameters] = {};
        for (int index = 0; index < numParameters; ++index)
            if ((mask >> index & 1u) != 0)
                pending[index] = values[(size_t) index].load (std::memory_order_relaxed);
        engines.SetParameters (engine0, engine1, mask, pending);

        if (clear)
        {
            engine0.ClearBuffers();
            engine1.ClearBuffers();
        }
    }

private:
    static_assert (numParameters <= 32, "one bit of the pending mask per parameter");
    static_assert (numParameters == Morv::MorvRev::parameterCount);
    static_assert (std::atomic<float>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free);

    std::array<std::atomic<float>, numParameters> values{};
    std::atomic<std::uint32_t> pendingMask{ 0 };
    std::atomic<bool> clearPending{ false };
    // Audio thread only.
    Morv::EnginePair engines;
};
