#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace TestSupport
{
    /** Puts a component into a window of its own for the life of this object and sends it
        mouse events through the window's peer, exactly as the windowing system's events
        arrive, so that the framework's own hit testing, click counting and drag rules are
        part of the test. Positions are in the component's own coordinates.

        The real pointer is moved along, because the framework asks it whether the mouse is
        over a component, and a platform file drag asks it where the drop target is.
    */
    class OnScreen final
    {
    public:
        explicit OnScreen (juce::Component& c, juce::Point<int> topLeft = { 40, 40 })
            : component (c)
        {
            component.setTopLeftPosition (topLeft);
            component.addToDesktop (0);
            component.setVisible (true);
        }

        ~OnScreen()
        {
            component.removeFromDesktop();
        }

        void press (juce::Point<int> position)   { send (position, juce::ModifierKeys::leftButtonModifier); }
        void moveTo (juce::Point<int> position)  { send (position, juce::ModifierKeys::leftButtonModifier); }
        void release (juce::Point<int> position) { send (position, 0); }

        /** A press and release in one place. The clock then runs on by a second, so the
            next press starts a new click rather than making this one a double click. */
        void click (juce::Point<int> position)
        {
            press (position);
            release (position);
            wait (1000);
        }

        /** A small turn of the wheel over that position, with no button held. */
        void wheel (juce::Point<int> position, float deltaY)
        {
            juce::Desktop::setMousePosition (component.localPointToGlobal (position));

            auto* peer = component.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                    eventTime, { 0.0f, deltaY, false, false, false });
            sent (1000);
        }

        /** A key press, which the window's peer hands to the component that has the
            keyboard focus and on up through its parents, as a real one is. */
        void key (const juce::KeyPress& keyPress)
        {
            auto* peer = component.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleKeyPress (keyPress);
        }

        /** Lets the framework's clock for the next events run on by this much. */
        void wait (int milliseconds)    { eventTime += milliseconds; }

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
            sent (10);
        }

        void sent (int gap)
        {
            lastEventTime() = eventTime;
            eventTime += gap;
        }

        juce::Component& component;

        // Explicit event times keep the framework's long-press rule (a press held for
        // 300 ms counts as a drag) out of the tests, however slowly they run. Each window
        // starts a second after the last event any window was sent, so that its first
        // press never joins an earlier click.
        static juce::int64& lastEventTime()
        {
            static juce::int64 time = 0;
            return time;
        }

        juce::int64 eventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime() + 1000);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnScreen)
    };
}
