#pragma once

#include "plugin/ParameterNames.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

// Tells the host, later and from the message thread, the value a parameter
// was put back to. A parameter puts a value back inside the call that set it,
// and JUCE's VST3 wrapper sends the host nothing during its own calls, so the
// host would go on showing and saving what it sent.
//
// mark() is lock-free and allocation-free, so the audio thread may call it; a
// timer on the message thread picks the marks up, since the audio thread may
// not post a message (posting allocates and locks).
class PutBackNotice : private juce::Timer
{
public:
    // `tell (index)` runs on the message thread for each marked parameter.
    explicit PutBackNotice (std::function<void (int)> tellHost)
        : tell (std::move (tellHost))
    {
        startTimer (intervalMs);
    }

    ~PutBackNotice() override { stopTimer(); }

    // Any thread.
    void mark (int index) noexcept
    {
        if (index >= 0 && index < numParameters)
            pending.fetch_or (std::uint32_t{ 1 } << index, std::memory_order_release);
    }

private:
    // Soon enough for a host's display; the check costs one atomic exchange.
    static constexpr int intervalMs = 50;

    void timerCallback() override
    {
        const auto marked = pending.exchange (0, std::memory_order_acquire);

        for (int index = 0; index < numParameters; ++index)
            if ((marked >> index & 1u) != 0)
                tell (index);
    }

    std::function<void (int)> tell;
    std::atomic<std::uint32_t> pending{ 0 };
};
