#pragma once

#include "EditorTestSupport.h"

namespace juce
{
    // The framework's own step of its message loop (defined in its platform code; there
    // is no public declaration while modal loops are switched off).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

/** Helpers for the editor tests that run the message loop or put the window on screen. */
namespace EditorDesktopSupport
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

    /** The component's centre in the coordinates of another component that contains it. */
    inline juce::Point<int> centreOf (const juce::Component& child, const juce::Component& within)
    {
        return within.getLocalPoint (&child, child.getLocalBounds().getCentre());
    }

    /** Puts a top-level component (the editor) on the desktop for the life of this
        object and sends it mouse events through its peer, as the windowing system's
        events arrive. Positions are in the component's own coordinates. The real
        pointer is moved along, because the framework asks it whether the mouse is over
        a component, and a platform file drag asks it where the drop target is. */
    class MouseOnScreen final
    {
    public:
        explicit MouseOnScreen (juce::Component& c, juce::Point<int> topLeft = { 30, 30 })
            : component (c)
        {
            component.setTopLeftPosition (topLeft);
            component.addToDesktop (0);
            component.setVisible (true);
        }

        ~MouseOnScreen()
        {
            component.removeFromDesktop();
        }

        void press (juce::Point<int> position)   { send (position, juce::ModifierKeys::leftButtonModifier); }
        void moveTo (juce::Point<int> position)  { send (position, juce::ModifierKeys::leftButtonModifier); }
        void release (juce::Point<int> position) { send (position, 0); }

        void click (juce::Point<int> position)
        {
            press (position);
            release (position);
            eventTime += 1000;   // the next press starts a new click, not a double click
        }

    private:
        void send (juce::Point<int> position, int buttons)
        {
            juce::Desktop::setMousePosition (component.localPointToGlobal (position));

            auto* peer = component.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                    juce::ModifierKeys (buttons),
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    eventTime);
            lastEventTime() = eventTime;
            eventTime += 10;
        }

        juce::Component& component;

        // Explicit event times keep the framework's long-press rule (a press held for
        // 300 ms counts as a drag) out of the tests, however slowly they run.
        static juce::int64& lastEventTime()
        {
            static juce::int64 time = 0;
            return time;
        }

        juce::int64 eventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime() + 1000);

        JUCE_DECLARE_NON_COPYABLE (MouseOnScreen)
    };
}
