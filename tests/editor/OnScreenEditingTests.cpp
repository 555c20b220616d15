// The window on screen, driven by pointer events through its peer as the windowing
// system delivers them: the grid is not covered by any control, layer buttons switch
// the layer the grid edits, and the wheel over a combo box reaches the window. Skips
// itself without a display; scripts/with-display.sh provides one.

#include "InteractionTestSupport.h"

using namespace EditorTestSupport;
using namespace InteractionTestSupport;

namespace
{
    /** The editor on the desktop, fed pointer events through its peer. The real pointer
        moves along, because the framework asks it whether the mouse is over a button. */
    class PointerOnScreen final
    {
    public:
        explicit PointerOnScreen (juce::Component& c) : component (c)
        {
            component.setTopLeftPosition (20, 20);
            component.addToDesktop (0);
            component.setVisible (true);
        }

        ~PointerOnScreen()
        {
            component.removeFromDesktop();
        }

        void press (juce::Point<int> p)     { send (p, juce::ModifierKeys::leftButtonModifier); }
        void moveTo (juce::Point<int> p)    { send (p, juce::ModifierKeys::leftButtonModifier); }
        void release (juce::Point<int> p)   { send (p, 0); time += 1000; }

        void click (juce::Point<int> p)
        {
            press (p);
            release (p);
            dispatchPendingMessages();
        }

        void wheel (juce::Point<int> p, float deltaY)
        {
            moveMouse (p);
            component.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(),
                                                   time, { 0.0f, deltaY, false, false, false });
            time += 1000;
            dispatchPendingMessages();
        }

    private:
        void moveMouse (juce::Point<int> p)
        {
            juce::Desktop::setMousePosition (component.localPointToGlobal (p));
        }

        void send (juce::Point<int> p, int buttons)
        {
            moveMouse (p);
            component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(),
                                                   juce::ModifierKeys (buttons),
                                                   juce::MouseInputSource::defaultPressure,
                                                   juce::MouseInputSource::defaultOrientation, time);
            time += 10;
        }

        juce::Component& component;

        // Explicit, well separated times: no press joins the previous one as a double
        // click, and none is held long enough to count as a drag by itself.
        juce::int64 time = juce::Time::currentTimeMillis();

        JUCE_DECLARE_NON_COPYABLE (PointerOnScreen)
    };
}

TEST (OnScreenEditing, PointerEventsEditTheGridOfTheSelectedLayerAndWheelTheCombos)
{
    SKIP_WITHOUT_DISPLAY();

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    PointerOnScreen pointer (*editor);
    ASSERT_NE (editor->getPeer(), nullptr);

    // A click on cell 3 of layer A.
    pointer.click ({ 436, 400 });
    EXPECT_TRUE (processor.layers.getLayer (0).steps[3].act);

    // Layer C's button, then a press on cell 4 and a drag up to the grid's top edge and
    // across into cell 5 at its bottom edge.
    pointer.click (childNamed (*editor, "LAYER C")->getBounds().getCentre());
    pointer.press ({ 500, 455 });
    pointer.moveTo ({ 500, 270 });
    pointer.moveTo ({ 560, 640 });
    pointer.release ({ 560, 640 });
    dispatchPendingMessages();

    const auto a = processor.layers.getLayer (0);
    const auto c = processor.layers.getLayer (2);
    EXPECT_FALSE (a.steps[4].act || a.steps[5].act);
    EXPECT_TRUE (c.steps[4].act);
    EXPECT_EQ (c.steps[4].n, 24);
    EXPECT_TRUE (c.steps[5].act);
    EXPECT_EQ (c.steps[5].n, -24);

    // The wheel over C's rate combo box moves it from "1/16" to "1/32".
    pointer.wheel (rowPart (*editor, "rate", 1)->getBounds().getCentre(), 0.2f);
    EXPECT_EQ (processor.layers.getLayer (2).rateIndex, 3);
    EXPECT_EQ (processor.layers.getLayer (0).rateIndex, 2);
}
