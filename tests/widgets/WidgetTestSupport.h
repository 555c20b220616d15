#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace juce
{
    // Readable failure messages for files.
    inline void PrintTo (const File& file, std::ostream* os)
    {
        *os << "\"" << file.getFullPathName() << "\"";
    }

    inline void PrintTo (const StringArray& strings, std::ostream* os)
    {
        *os << "[" << strings.joinIntoString (", ") << "]";
    }
}

/** Helpers shared by the widget tests: rendering a component into an image, and
    putting one on screen to drive it through the framework's own mouse-event path. */
namespace WidgetTestSupport
{
    /** The component painted, children included, over an image filled with a colour. */
    inline juce::Image render (juce::Component& component, juce::Colour background)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (background);
        component.paintEntireComponent (g, true);
        return image;
    }

    inline bool near (juce::Colour actual, juce::Colour expected, int tolerance = 2)
    {
        return std::abs ((int) actual.getAlpha() - (int) expected.getAlpha()) <= tolerance
            && std::abs ((int) actual.getRed()   - (int) expected.getRed())   <= tolerance
            && std::abs ((int) actual.getGreen() - (int) expected.getGreen()) <= tolerance
            && std::abs ((int) actual.getBlue()  - (int) expected.getBlue())  <= tolerance;
    }

    /** How many pixels of the area are within the tolerance of the colour. */
    inline int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                            juce::Colour colour, int tolerance = 2)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (image.getPixelAt (x, y), colour, tolerance))
                    ++count;

        return count;
    }

    inline bool hasDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }

    /** Puts a component into a window of its own for the life of this object and sends
        it mouse events through the window's peer, exactly as the windowing system's
        events arrive. The pointer is moved along, because the framework asks the real
        pointer position whether the mouse is over a component. */
    class OnScreen final
    {
    public:
        explicit OnScreen (juce::Component& c) : component (c)
        {
            component.setTopLeftPosition (40, 40);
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

        void click (juce::Point<int> position)
        {
            press (position);
            release (position);
        }

        /** Lets the framework's clock for the next events run on by this much. */
        void wait (int milliseconds) { eventTime += milliseconds; }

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
        // 300 ms counts as a drag) out of the tests, however slowly they run. Each window
        // starts a second after the last event sent, so no press joins an earlier click.
        static juce::int64& lastEventTime()
        {
            static juce::int64 time = 0;
            return time;
        }

        juce::int64 eventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime() + 1000);
    };
}

#define SKIP_WITHOUT_DISPLAY() \
    if (! WidgetTestSupport::hasDisplay()) \
        GTEST_SKIP() << "needs a display (run under scripts/with-display.sh)"
