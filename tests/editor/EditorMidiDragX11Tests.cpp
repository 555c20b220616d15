// X11: a real drag of the MIDI button out of the window hands the one exported file to
// another application's window by the XDND protocol.

#include "MidiDragTestSupport.h"

using namespace EditorTestSupport;
using namespace MidiDragTestSupport;
using namespace TestSupport;

TEST (EditorMidiDrag, ARealDragDropsTheOneExportedFileOnAnotherApplication)
{
    SKIP_WITHOUT_DISPLAY();

    const auto dropTarget = ExternalDropTarget::create (1300, 100, 300, 300);
    auto& otherApplication = *dropTarget;

    if (! otherApplication.isAvailable())
        GTEST_SKIP() << "needs libX11, libXtst and the X server's test extension";

    RealDragScene scene (otherApplication);
    const auto& exported = scene.exported;
    auto& button = scene.button;
    const auto start = scene.start, overTarget = scene.overTarget;

    // A click on the button exports nothing. It also gives the window the keyboard
    // focus; the button's pressed look does not survive a focus change (the framework's
    // buttons recompute it from the pointer position then), so the window's focus events
    // must come before the drag's, as they do once the click has been handled.
    ASSERT_TRUE (scene.clickTheButton());
    EXPECT_FALSE (exported.exists());

    // Press, drag out of the window and over the other application, and let go there.
    ASSERT_TRUE (scene.press());
    ASSERT_TRUE (scene.moveWithinTheWindowTo (start.translated (20, 0)));
    ASSERT_TRUE (exported.existsAsFile()) << "the drag exported";
    EXPECT_EQ (exported.getSize(), 65);

    // Another export now would hold no note, and would show in the file's size.
    scene.processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });

    for (int step = 1; step <= 6; ++step)
        scene.moveTo (start + (overTarget - start) * step / 6);

    scene.moveTo (overTarget.translated (5, 5));
    ASSERT_TRUE (runBothUntil (otherApplication, [&otherApplication] { return otherApplication.wasEntered(); }));
    EXPECT_EQ (otherApplication.getOfferedTypes(), std::vector<std::string> { "text/uri-list" });
    EXPECT_EQ (button.getState(), juce::Button::buttonDown) << "pressed until released";

    otherApplication.releaseButton();
    runBothUntil (otherApplication, [&otherApplication] { return ! otherApplication.getDroppedFiles().empty(); });

    // One file, the one exported as the drag began, untouched by the rest of the gesture.
    const auto dropped = otherApplication.getDroppedFiles();
    ASSERT_EQ (dropped.size(), 1u);
    EXPECT_EQ (juce::File (dropped.front()), exported);
    EXPECT_EQ (exported.getFileName(), "Tallowmere_Export.mid");
    EXPECT_EQ (exported.getSize(), 65);
    EXPECT_TRUE (runBothUntil (otherApplication, [&button] { return button.getState() != juce::Button::buttonDown; }));
}
