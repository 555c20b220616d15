// The window on screen, driven by pointer events through its peer as the windowing
// system delivers them: the grid is not covered by any control, layer buttons switch
// the layer the grid edits, and the wheel over a combo box reaches the window. Skips
// itself without a display; scripts/with-display.sh provides one.

#include "InteractionTestSupport.h"

#include "tests/support/OnScreen.h"

using namespace EditorTestSupport;
using namespace InteractionTestSupport;
using namespace TestSupport;

TEST (OnScreenEditing, PointerEventsEditTheGridOfTheSelectedLayerAndWheelTheCombos)
{
    SKIP_WITHOUT_DISPLAY();

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    OnScreen pointer (*editor, { 20, 20 });
    ASSERT_NE (editor->getPeer(), nullptr);

    // A click on cell 3 of layer A.
    pointer.click ({ 436, 400 });
    dispatchPendingMessages();
    EXPECT_TRUE (processor.layers.getLayer (0).steps[3].act);

    // Layer C's button, then a press on cell 4 and a drag up to the grid's top edge and
    // across into cell 5 at its bottom edge.
    pointer.click (childNamed (*editor, "LAYER C")->getBounds().getCentre());
    dispatchPendingMessages();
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
    dispatchPendingMessages();
    EXPECT_EQ (processor.layers.getLayer (2).rateIndex, 3);
    EXPECT_EQ (processor.layers.getLayer (0).rateIndex, 2);
}
