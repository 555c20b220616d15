#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
    // The framework's own step of its message loop (defined in its platform code; there
    // is no public declaration while modal loops are switched off).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

/** The tests run on the message thread with no loop of their own, so whatever the
    framework posts (a combo box's change, a timer, a dialog's result) arrives only when a
    test turns the loop by hand. */
namespace TestSupport
{
    /** Runs the message loop until done() holds or the time is up; says whether it held. */
    template <typename Condition>
    bool runMessageLoopUntil (Condition done, int timeoutMilliseconds = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (2);
        }

        return true;
    }

    inline void runMessageLoopFor (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        runMessageLoopUntil ([end] { return juce::Time::getMillisecondCounter() >= end; }, milliseconds + 1000);
    }

    /** Delivers what is already waiting in the message queue, without waiting for more. */
    inline void dispatchPendingMessages()
    {
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }
}
