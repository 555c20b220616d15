// Windows: a real drag of the MIDI button out of the window hands the one exported file
// to the system's drag and drop (OLE's DoDragDrop), which gives it as a file list to
// another application's window registered as a drop target.
//
// The framework runs the system's drag loop on a thread of its own, made by the first
// external drag of a process, and joins the input state of every thread it starts to the
// message thread's. Wine (8.0) joins them in its own way: the thread joined last takes
// the message thread's input alone, and joining clears the held mouse button and the
// capture. So under Wine the drag loop may never see the button held and then drops at
// once, wherever the pointer is as the drag begins; and a drag thread made in the middle
// of a drag takes the release away from the window too. This test keeps to what holds
// either way: the drag thread exists before the press, and the drag begins over the
// other window.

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
        GTEST_SKIP() << "could not register a window for drag and drop";

    RealDragScene scene (otherApplication);
    const auto& exported = scene.exported;
    auto& button = scene.button;
    const auto overTarget = scene.overTarget;

    // The framework's drag thread, made now if no earlier drag made it, by a drag that
    // ends at once over no window.
    scene.moveTo ({ 1200, 900 });
    ASSERT_TRUE (waitForExternalDragsToEnd());
    ASSERT_FALSE (otherApplication.wasEntered());

    // A click on the button exports nothing.
    ASSERT_TRUE (scene.clickTheButton());
    EXPECT_FALSE (exported.exists());

    // Press, drag out of the window straight over the other application, and let go
    // there.
    ASSERT_TRUE (scene.press());

    scene.moveTo (overTarget);
    ASSERT_TRUE (runBothUntil (otherApplication, [&exported] { return exported.existsAsFile(); })) << "the drag exported";
    EXPECT_EQ (exported.getSize(), 65);

    // Another export now would hold no note, and would show in the file's size.
    scene.processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });

    // A drag loop that shares the window's input takes the mouse from the window, and
    // the framework ends the button's press then: unlike on X11 the pressed look need
    // not last to the release, so it is not checked here.
    scene.moveTo (overTarget.translated (5, 5));
    EXPECT_TRUE (runBothUntil (otherApplication, [&otherApplication] { return otherApplication.wasEntered(); }));
    EXPECT_EQ (otherApplication.getOfferedTypes(), std::vector<std::string> { "CF_HDROP" });

    otherApplication.releaseButton();
    runBothUntil (otherApplication, [&]
    {
        return ! otherApplication.getDroppedFiles().empty() && button.getState() != juce::Button::buttonDown;
    });

    // One file, the one exported as the drag began, untouched by the rest of the gesture.
    const auto dropped = otherApplication.getDroppedFiles();
    ASSERT_EQ (dropped.size(), 1u);
    EXPECT_EQ (juce::File (dropped.front()), exported);
    EXPECT_EQ (exported.getFileName(), "Tallowmere_Export.mid");
    EXPECT_EQ (exported.getSize(), 65);
    EXPECT_NE (button.getState(), juce::Button::buttonDown);

    // The drag's thread is done before the next test.
    scene.moveTo ({ 1200, 900 });
    EXPECT_TRUE (waitForExternalDragsToEnd());
}
