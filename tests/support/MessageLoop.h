#pragma once

#include <juce_events/juce_events.h>

#include <memory>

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

    /** Delivers every message posted before the call, and what those post in turn at
        once, without waiting for anything newer.

        It waits for a message of its own, posted behind the others, instead of stopping
        at the first empty system queue. On Windows the framework announces a batch of its
        messages with one system message, posted by whichever thread found the batch empty;
        while another thread (the timer thread, say) is between queuing its message and
        posting that announcement, a message posted here joins the batch unannounced, and
        the system queue stays empty until that thread catches up.
    */
    inline void dispatchPendingMessages()
    {
        const auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        runMessageLoopUntil ([&delivered] { return *delivered; });

        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }
}
