#pragma once

#include "engine/EnginePair.h"
#include "plugin/Parameters.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

// Carries engine changes made on any thread to the audio thread, which alone
// touches the engines: a mask of the parameters that changed, and a pending
// clear of the engines' memories. Lock-free and wait-free on both sides;
// nothing is allocated.
//
// The values themselves are not carried: the audio thread reads what each
// parameter holds when it takes the change. Two threads that write the same
// parameter at once may finish their notifications in either order, so a
// value carried by a notification could be older than what the parameter
// holds; read at the taking, the engines end on the parameter's own value.
class EngineHandOver
{
public:
    // Any thread: parameter `index` was written. The engines take it even if
    // it holds the value they have (for Stereo, that clears their memories).
    void markChanged (int index) noexcept { mark (changedMask, index); }

    // Any thread: parameter `index` was put back to a value it held before.
    // The engines take it only if it differs from what they were last given.
    void markPutBack (int index) noexcept { mark (putBackMask, index); }

    // Any thread; takes effect after every change marked before it.
    void requestClear() noexcept { clearPending.store (true, std::memory_order_release); }

    // Audio thread (or while no audio runs): hands what the marked parameters
    // hold to the engines (see Morv::EnginePair), then clears them if asked to.
    // `valueOf (index)` gives the finite value that parameter holds now.
    template <typename ValueOf>
    void applyTo (Morv::MorvRev& engine0, Morv::MorvRev& engine1, ValueOf&& valueOf) noexcept
    {
        // The clear flag first: a clear seen here brings with it every change
        // that its restore marked before it.
        const bool clear = clearPending.exchange (false, std::memory_order_acquire);
        const auto changed = changedMask.exchange (0, std::memory_order_acquire);
        const auto putBack = putBackMask.exchange (0, std::memory_order_acquire);

        std::uint32_t apply = changed;
        double values[numParameters] = {};
        for (int index = 0; index < numParameters; ++index)
        {
            const auto bit = std::uint32_t{ 1 } << index;
            if (((changed | putBack) & bit) == 0)
                continue;

            values[index] = (double) valueOf (index);
            if ((putBack & bit) != 0 && !(values[index] == given[(size_t) index]))
                apply |= bit;
        }

        for (int index = 0; index < numParameters; ++index)
            if ((apply >> index & 1u) != 0 && std::isfinite (values[index]))
                given[(size_t) index] = values[index];

        engines.SetParameters (engine0, engine1, apply, values);

        if (clear)
        {
            engine0.ClearBuffers();
            engine1.ClearBuffers();
        }
    }

private:
    static_assert (numParameters <= 32, "one bit of each mask per parameter");
    static_assert (numParameters == Morv::MorvRev::parameterCount);
    static_assert (std::atomic<std::uint32_t>::is_always_lock_free);

    static void mark (std::atomic<std::uint32_t>& mask, int index) noexcept
    {
        if (index >= 0 && index < numParameters)
            mask.fetch_or (std::uint32_t{ 1 } << index, std::memory_order_release);
    }

    std::atomic<std::uint32_t> changedMask{ 0 };
    std::atomic<std::uint32_t> putBackMask{ 0 };
    std::atomic<bool> clearPending{ false };
    // Audio thread only: what the engines were last given (NaN: nothing yet).
    std::array<double, numParameters> given = filledWithNaN();
    Morv::EnginePair engines;

    static std::array<double, numParameters> filledWithNaN() noexcept
    {
        std::array<double, numParameters> values{};
        values.fill (std::nan (""));
        return values;
    }
};
