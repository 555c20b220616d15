/*
 * Checks MidiDragButton from outside: its name and empty click action, that onDrag fires at most
 * once per press that really drags, that it keeps the pressed state until the mouse is released,
 * and how it paints its normal, hovered and pressed looks. Most tests feed made-up mouse events
 * through perform, which calls the component's mouse handlers directly, so they need no window.
 * Pixels are read back with render and countPixels from the shared widget support. The last test
 * needs a display and drives presses and moves through OnScreen, so the framework itself decides
 * when movement becomes a drag.
 */
#include "editor/MidiDragButton.h"
#include "WidgetTestSupport.h"

using namespace TestSupport;
using namespace WidgetTestSupport;

namespace
{
    // The colour all three looks are drawn in: at alpha 178 for the normal look and at full alpha
    // for hover and pressed.
    const juce::Colour accent { 0xFF00C4FF };

    /** One step of a mouse gesture on the button, as the framework would report it. */
    enum class Gesture { press, jitter, drag, release };

    /** Sends the gesture's events straight to the button, built as the framework builds
        them: the "dragged since pressed" flag is what the framework sets once the
        mouse has moved far enough (or was held long enough). */
    void perform (MidiDragButton& button, std::initializer_list<Gesture> steps)
    {
        // Every event reports this point as where the press began, so the press position is the
        // same for every step, including later presses in the same list.
        const juce::Point<float> down (20.0f, 15.0f);
        // The source is only used to build the events; they reach the button by the direct calls
        // below, so the real pointer plays no part.
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // The mouse handlers are public on Component, so calling through this reference reaches
        // the button's overrides whatever access the button itself gives them.
        juce::Component& component = button;

        for (auto step : steps)
        {
            // Only a drag step sets the dragged-since-pressed flag; a jitter still reaches
            // mouseDrag, but with the flag false, standing for movement under the framework's
            // threshold.
            const auto dragged = step == Gesture::drag;
            // A drag jumps to (300, 200), far outside the 80 by 30 bounds the tests give the
            // button; a jitter lands one pixel right of the press, at (21, 15); a press or release
            // stays at (20, 15).
            const auto position = dragged ? juce::Point<float> (300.0f, 200.0f)
                                          : down.translated (step == Gesture::jitter ? 1.0f : 0.0f, 0.0f);
            // A release carries no mouse buttons, while every other step holds the left button, as
            // in the events the framework sends.
            const auto mods = step == Gesture::release ? juce::ModifierKeys()
                                                       : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            // Press time and event time are the same instant, so no hold time shows in the event
            // and only the flag marks a drag.
            const auto now = juce::Time::getCurrentTime();
            const juce::MouseEvent e (source, position, mods,
                                      juce::MouseInputSource::defaultPressure,
                                      juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation,
                                      juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY,
                                      &button, &button, now, down, now, 1, dragged);

            // Jitter and drag both end up in mouseDrag, so the button has to tell them apart by
            // the event's flag and not by which handler ran.
            switch (step)
            {
                case Gesture::press:   component.mouseDown (e); break;
                case Gesture::jitter:
                case Gesture::drag:    component.mouseDrag (e); break;
                case Gesture::release: component.mouseUp (e);   break;
            }
        }
    }
}

// A fresh button has fixed name and text, does not toggle, and has neither callback set.
TEST (MidiDragButton, IsNamedMidiDragAndHasNoClickAction)
{
    MidiDragButton button;
    EXPECT_EQ (button.getName(), "MidiDrag");
    EXPECT_EQ (button.getButtonText(), "MidiDrag");
    EXPECT_FALSE (button.getClickingTogglesState());
    EXPECT_EQ (button.onClick, nullptr);
    EXPECT_EQ (button.onDrag, nullptr);
}

TEST (MidiDragButton, CallsOnDragOncePerPressThatReallyDrags)
{
    using G = Gesture;

    struct Case
    {
        const char* name;
        std::initializer_list<Gesture> steps;
        int expectedCalls;
    };

    // The expected count is one per press whose events include a real drag, however many drag
    // events follow it, and a jitter never counts. In the fourth case two presses each drag,
    // giving 2. In the last case the click after the dragging release adds nothing, so nothing
    // from the earlier drag carries into the next press.
    const Case cases[] =
    {
        { "press and release",              { G::press, G::release },                                          0 },
        { "movement below the threshold",   { G::press, G::jitter, G::jitter, G::release },                    0 },
        { "one drag of many events",        { G::press, G::jitter, G::drag, G::drag, G::drag, G::release },    1 },
        { "two dragging presses",           { G::press, G::drag, G::drag, G::release, G::press, G::drag, G::release }, 2 },
        { "a dragging press, then a click", { G::press, G::drag, G::release, G::press, G::release },           1 },
    };

    for (const auto& c : cases)
    {
        // A new button for each case, so no press state carries over between cases; its bounds put
        // the drag point outside it.
        MidiDragButton button;
        button.setBounds (0, 0, 80, 30);
        int calls = 0;
        button.onDrag = [&calls] { ++calls; };

        perform (button, c.steps);
        EXPECT_EQ (calls, c.expectedCalls) << c.name;
    }
}

TEST (MidiDragButton, DraggingWithoutCallbackDoesNothing)
{
    MidiDragButton button;
    button.setBounds (0, 0, 80, 30);
    EXPECT_NO_THROW (perform (button, { Gesture::press, Gesture::drag, Gesture::drag, Gesture::release }));
}

// The drag step lands at (300, 200), well outside the 80 by 30 bounds, yet the state must stay
// buttonDown until the release.
TEST (MidiDragButton, StaysPressedWhileDraggedOutsideUntilReleased)
{
    MidiDragButton button;
    button.setBounds (0, 0, 80, 30);
    button.setVisible (true);

    // The two perform calls make up one gesture: the second sends only the release that ends the
    // press the first began.
    perform (button, { Gesture::press, Gesture::drag });
    EXPECT_EQ (button.getState(), juce::Button::buttonDown);

    perform (button, { Gesture::release });
    EXPECT_NE (button.getState(), juce::Button::buttonDown);
}

TEST (MidiDragButton, PaintsItsThreeLooks)
{
    struct Case
    {
        juce::Button::ButtonState state;
        juce::Colour colour;
        bool filled;
    };

    // Normal, hover and pressed differ in colour alpha, and only the pressed look is filled.
    const Case cases[] =
    {
        { juce::Button::buttonNormal, accent.withAlpha ((juce::uint8) 178), false },
        { juce::Button::buttonOver,   accent,                               false },
        { juce::Button::buttonDown,   accent,                               true  },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        MidiDragButton button;
        button.setBounds (0, 0, 80, 30);
        // setState forces the look without any mouse event, and render paints over a transparent
        // background, so any pixel left untouched keeps alpha 0.
        button.setState (c.state);

        const auto image = render (button, juce::Colours::transparentBlack);

        // A 2-pixel outline inset by 2: pixels 1 and 2 of each edge, nothing outside.
        EXPECT_TRUE (isNear (image.getPixelAt (1, 15), c.colour));
        EXPECT_TRUE (isNear (image.getPixelAt (2, 15), c.colour));
        // (40, 2) is the top edge's inner outline pixel at mid-width, and (77, 15) is the right
        // edge's at 80 - 3.
        EXPECT_TRUE (isNear (image.getPixelAt (40, 2), c.colour));
        EXPECT_TRUE (isNear (image.getPixelAt (77, 15), c.colour));
        // Column 0 and the far corner (79, 29) lie outside the inset outline, so they must stay
        // transparent.
        EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (79, 29).getAlpha(), 0);

        // The area within the outline: 80 - 2 * 4 = 72 wide and 30 - 2 * 4 = 22 high, from (4, 4).
        const juce::Rectangle<int> inside (4, 4, 72, 22);

        if (c.filled)
        {
            // The fill covers the label: one flat colour inside the outline.
            EXPECT_EQ (countPixels (image, inside, accent, 0), inside.getWidth() * inside.getHeight());
            continue;
        }

        // The label: drawn in the same colour, centred, and nothing else inside.
        juce::Rectangle<int> ink;
        // The highest alpha among the label's pixels, which must match the case colour's alpha:
        // 178 for normal, 255 for hover.
        int strongest = 0;

        for (int y = inside.getY(); y < inside.getBottom(); ++y)
        {
            for (int x = inside.getX(); x < inside.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                // Every non-transparent pixel counts as ink, and ink grows to the bounding box of
                // all of them.
                if (pixel.getAlpha() > 0)
                {
                    ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                        : ink.getUnion ({ x, y, 1, 1 });
                    strongest = juce::jmax (strongest, (int) pixel.getAlpha());

                    // Faint edge pixels lose colour precision to premultiplication.
                    if (pixel.getAlpha() >= 64)
                    {
                        EXPECT_TRUE (isNear (pixel.withAlpha ((juce::uint8) 255), accent, 6));
                    }
                }
            }
        }

        // The solid middle of the strokes must carry the look's own alpha, within 2.
        EXPECT_NEAR (strongest, c.colour.getAlpha(), 2);
        // A width between 20 and 50 and a centre within 2 of (40, 15) show a label that is
        // present, of text size and centred in the 80 by 30 button.
        EXPECT_GT (ink.getWidth(), 20);
        EXPECT_LT (ink.getWidth(), 50);
        EXPECT_NEAR (ink.getCentreX(), 40, 2);
        EXPECT_NEAR (ink.getCentreY(), 15, 2);
    }
}

// On a real display the framework, not the test, decides when movement becomes a drag, so the
// threshold is tested as users meet it.
TEST (MidiDragButton, RealMouseGestureExportsOncePerDraggingPress)
{
    SKIP_WITHOUT_DISPLAY();

    MidiDragButton button;
    button.setSize (80, 30);
    int calls = 0;
    button.onDrag = [&calls] { ++calls; };

    OnScreen screen (button);

    // A click, even with a small wobble, is no drag.
    screen.press ({ 20, 15 });
    // A one-pixel move on each axis is the wobble that must stay under the drag threshold.
    screen.moveTo ({ 21, 16 });
    screen.release ({ 21, 16 });
    EXPECT_EQ (calls, 0);

    // A real drag, out of the button and on, exports once; the button keeps its
    // pressed look until the release.
    screen.wait (1000);
    screen.press ({ 20, 15 });
    screen.moveTo ({ 40, 20 });
    screen.moveTo ({ 120, 60 });
    screen.moveTo ({ 200, 90 });
    // The call comes during the moves, before any release, and the further moves add nothing to
    // it.
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (button.getState(), juce::Button::buttonDown);

    screen.release ({ 200, 90 });
    // The release adds no call and gives up the pressed look.
    EXPECT_EQ (calls, 1);
    EXPECT_NE (button.getState(), juce::Button::buttonDown);

    // The next press starts afresh.
    screen.wait (1000);
    screen.press ({ 20, 15 });
    screen.moveTo ({ 60, 15 });
    screen.release ({ 60, 15 });
    // A 40-pixel move that stays inside the 80-wide button still counts as a drag, so the mouse
    // does not have to leave the button.
    EXPECT_EQ (calls, 2);
}
