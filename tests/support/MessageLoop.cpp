#include "tests/support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its message loop (defined in juce_events); tests need it
// because modal loops are switched off in this build.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace TestSupport
{
bool dispatchMessagesUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::dispatchNextMessageOnSystemQueue (true);
        juce::Thread::sleep (1);
    }

    return true;
}
} // namespace TestSupport
