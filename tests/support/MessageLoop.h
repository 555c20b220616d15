#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** The tests run on the message thread with no loop of their own, so whatever the
    framework posts (a combo box's change, a timer, a dialog's result) arrives only when a
    test turns the loop by hand.

    They turn it with the message manager's runDispatchLoopUntil, which the build declares
    by allowing modal loops. Given 0 ms it makes exactly one pass: it delivers what the
    system has ready (on Linux every ready source, the whole message queue among them; on
    Windows one system message, which may carry a batch of the framework's messages), or
    sleeps 1 ms when nothing is ready. It says false once the loop has been told to stop,
    and then dispatches nothing more.
*/
namespace TestSupport
{
    /** Runs the message loop until done() holds or the time is up; says whether it held.
        The time limit only ends a test that fails, so it is generous: a loaded machine may
        take seconds over what takes milliseconds on an idle one. */
    template <typename Condition>
    bool runMessageLoopUntil (Condition done, int timeoutMilliseconds = 20000)
    {
        auto* messageManager = juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            if (! messageManager->runDispatchLoopUntil (0))
                return done();
        }

        return true;
    }

    /** Delivers what is already waiting in the message queue, without waiting for more.

        The queue is first in, first out, so a message posted now is delivered after every
        message posted before it: once it has arrived, so have they. Waiting for it, rather
        than for the first empty system queue, matters on Windows: there the framework
        announces a batch of its messages with one system message, posted by whichever
        thread found the batch empty, and while another thread (the timer thread, say) is
        between queuing its message and posting that announcement, what is posted here
        joins the batch unannounced.
    */
    inline void dispatchPendingMessages()
    {
        // Shared with the message, which may still be waiting should the loop have stopped.
        const auto arrived = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([arrived] { *arrived = true; });

        runMessageLoopUntil ([arrived] { return *arrived; });
    }
}
