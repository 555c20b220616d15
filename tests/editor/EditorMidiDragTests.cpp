// Dragging the editor's MIDI button: each press that really drags exports the patterns
// once, as "Tallowmere_Export.mid" (in the temporary folder on Windows, in the user's own
// folder inside it on Linux), and offers that one file to the platform's file drag; an
// export that cannot be written offers nothing. A real drop on another application is
// also tested per platform, in EditorMidiDragX11Tests.cpp and EditorMidiDragWindowsTests.cpp.

#include "MidiDragTestSupport.h"

#include "tests/support/DiskSyncSpy.h"
#include "tests/support/ScopedShortWrites.h"

#include <optional>

using namespace EditorTestSupport;
using namespace EditorDesktopSupport;
using namespace MidiDragTestSupport;
using namespace TestSupport;

namespace
{
    /** A mouse event on the button as the framework builds it; "dragged" is the flag the
        framework sets once the mouse has moved far enough since the press. */
    juce::MouseEvent buttonEvent (juce::Component& button, juce::Point<float> position, bool held, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 held ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &button, &button, now, { 10.0f, 10.0f }, now, 1, dragged);
    }
}

TEST (EditorMidiDrag, EachDraggingPressExportsOnce)
{
    ScopedTemporaryFolder temp;
    const auto exported = getExportFile (temp);

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);
    OpenEditor editor (processor);
    juce::Component& button = midiButton (*editor);

    const juce::Point<float> down (10.0f, 10.0f), far (200.0f, 300.0f);

    // A click, and a press that moves less than the framework's drag distance: nothing.
    button.mouseDown (buttonEvent (button, down, true, false));
    button.mouseDrag (buttonEvent (button, down.translated (1.0f, 0.0f), true, false));
    button.mouseUp (buttonEvent (button, down, false, false));
    EXPECT_FALSE (exported.exists());

    // The first real drag event of a press exports; the file is the patterns' export.
    button.mouseDown (buttonEvent (button, down, true, false));
    button.mouseDrag (buttonEvent (button, far, true, true));
    ASSERT_TRUE (exported.existsAsFile());
    EXPECT_EQ (exported.getSize(), 65);

    // Later movements of the same press leave the file the drag offered alone.
    ASSERT_TRUE (exported.deleteFile());

    for (int i = 0; i < 5; ++i)
        button.mouseDrag (buttonEvent (button, far.translated ((float) i, 0.0f), true, true));

    EXPECT_FALSE (exported.exists());
    button.mouseUp (buttonEvent (button, far, false, true));
    EXPECT_FALSE (exported.exists());

    // The next dragging press exports afresh, with the layers as they are now.
    processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });
    button.mouseDown (buttonEvent (button, down, true, false));
    button.mouseDrag (buttonEvent (button, far, true, true));
    ASSERT_TRUE (exported.existsAsFile());
    EXPECT_EQ (exported.getSize(), 26) << "no cell on: the header and an empty track";
    button.mouseUp (buttonEvent (button, far, false, true));

    // The drags those presses started end before the next test.
    EXPECT_TRUE (waitForExternalDragsToEnd());
}

TEST (EditorMidiDrag, NothingIsExportedWhileADragOfTheWindowsOwnIsRunning)
{
    SKIP_WITHOUT_DISPLAY();

    ScopedTemporaryFolder temp;
    const auto exported = getExportFile (temp);

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    editor->setSize (1000, 600);

    OnScreen screen (*editor, { 30, 30 });
    auto& button = midiButton (*editor);
    const auto start = centreOf (button, *editor);

    screen.press (start);

    auto* container = dynamic_cast<juce::DragAndDropContainer*> (&*editor);
    ASSERT_NE (container, nullptr);
    container->startDragging ("internal", &button, juce::ScaledImage (juce::Image (juce::Image::ARGB, 10, 10, true)));
    ASSERT_TRUE (container->isDragAndDropActive());

    screen.moveTo (start.translated (40, 40));
    EXPECT_FALSE (exported.exists());

    screen.release (start.translated (40, 40));
    dispatchPendingMessages();
}

TEST (EditorMidiDrag, AnExportThatCannotBeWrittenStartsNoDrag)
{
    SKIP_WITHOUT_DISPLAY();

    SKIP_WITHOUT_DISK_SYNC_SPY();
    SKIP_WITHOUT_SHORT_WRITES();

    // How the disk fails the export, which needs 26 bytes: its flush fails, or the disk
    // takes only the first part of the file and says so by a short count, not an error.
    struct Case
    {
        const char* name;
        bool flushFails;
        juce::int64 diskTakesBytes;    // below zero: all of it
    };

    const Case cases[] = { { "its data cannot be put on the disk", true,  -1 },
                           { "the disk takes its first 16 bytes",  false, 16 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto dropTarget = ExternalDropTarget::create (1300, 100, 300, 300);
        auto& otherApplication = *dropTarget;

        if (! otherApplication.isAvailable())
            GTEST_SKIP() << "no other application to drop on";

        RealDragScene scene (otherApplication);
        const auto& exported = scene.exported;

        // The framework's drag thread is made before any press (Windows; see
        // EditorMidiDragWindowsTests.cpp), and the window's focus events are over.
        scene.moveTo ({ 1200, 900 });
        ASSERT_TRUE (waitForExternalDragsToEnd());
        ASSERT_TRUE (scene.clickTheButton());

        // An earlier export stands at the name. The next one would hold no note, and its
        // data does not reach the disk whole: the earlier file is all there is to offer,
        // and it is not the patterns as they are now.
        ASSERT_EQ (scene.processor.exportMidiFile(), exported);
        ASSERT_EQ (exported.getSize(), 65);
        scene.processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });

        {
            const ScopedDiskSyncSpy disk (exported, c.flushFails);
            std::optional<ScopedShortWrites> cutShort;

            if (c.diskTakesBytes >= 0)
                cutShort.emplace (c.diskTakesBytes);

            EXPECT_TRUE (scene.dragOntoTheOtherApplication (false));
            EXPECT_FALSE (disk.getSyncs().empty()) << "the drag exported";
        }

        EXPECT_FALSE (otherApplication.wasEntered()) << "no drag began";
        EXPECT_TRUE (otherApplication.getDroppedFiles().empty());
        EXPECT_EQ (exported.getSize(), 65) << "the earlier export is left as it was";

        // The same gesture, once the disk takes the data, drops the patterns as they are.
        EXPECT_TRUE (scene.dragOntoTheOtherApplication (true));

        const auto dropped = otherApplication.getDroppedFiles();
        ASSERT_EQ (dropped.size(), 1u);
        EXPECT_EQ (juce::File (dropped.front()), exported);
        EXPECT_EQ (exported.getSize(), 26);

        // The drag's thread is done before the next case or test.
        scene.moveTo ({ 1200, 900 });
        EXPECT_TRUE (waitForExternalDragsToEnd());
    }
}
