// Dragging the editor's MIDI button: each press that really drags exports the patterns
// once, as "Tallowmere_Export.mid" in the temporary folder, and offers that one file to
// the platform's file drag, where another window can take it.

#include "EditorDesktopSupport.h"
#include "XdndDropTarget.h"

#include "tests/support/ScopedEnvironmentVariable.h"

using namespace EditorTestSupport;
using namespace EditorDesktopSupport;
using namespace TestSupport;

namespace
{
    /** Points the framework's temporary folder at a new empty folder while it lives, so
        that no other test program's export gets in the way. */
    class ScopedTemporaryFolder final
    {
    public:
        ScopedTemporaryFolder()
        {
            folder.createDirectory();
        }

        ~ScopedTemporaryFolder()
        {
            folder.deleteRecursively();
        }

        juce::File getExportFile() const    { return folder.getChildFile ("Tallowmere_Export.mid"); }

    private:
        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("corvel-drag-test", {}, false);
        const ScopedEnvironmentVariable tmpDir { getTemporaryFolderVariable(), folder.getFullPathName() };

        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryFolder)
    };

    juce::Button& midiButton (juce::Component& editor)
    {
        auto* button = dynamic_cast<juce::Button*> (childNamed (editor, "MidiDrag"));
        EXPECT_NE (button, nullptr);
        return *button;
    }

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

    /** Layer A with its first cell on: sixteen beats of it are a 65-byte file. */
    void switchOnFirstCell (KestrelAudioProcessor& processor)
    {
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
    }
}

TEST (EditorMidiDrag, EachDraggingPressExportsOnce)
{
    ScopedTemporaryFolder temp;
    const auto exported = temp.getExportFile();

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
}

//==============================================================================
namespace
{
    /** Runs both sides of a drag for a while: the plug-in's message loop and the other
        application's answers. */
    void runBothFor (XdndDropTarget& other, int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        runMessageLoopUntil ([&]
        {
            other.processEvents();
            return juce::Time::getMillisecondCounter() >= end;
        }, milliseconds + 1000);
    }
}

TEST (EditorMidiDrag, ARealDragDropsTheOneExportedFileOnAnotherApplication)
{
    SKIP_WITHOUT_DISPLAY();

    XdndDropTarget otherApplication (1300, 100, 300, 300);

    if (! otherApplication.isAvailable())
        GTEST_SKIP() << "needs libX11, libXtst and the X server's test extension";

    ScopedTemporaryFolder temp;
    const auto exported = temp.getExportFile();

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);
    OpenEditor editor (processor);
    editor->setSize (1000, 600);
    editor->setTopLeftPosition (30, 30);
    editor->addToDesktop (0);
    editor->setVisible (true);
    runBothFor (otherApplication, 100);

    auto& button = midiButton (*editor);
    const auto start = button.getScreenBounds().getCentre();
    const juce::Point<int> overTarget (1450, 250);

    const auto moveTo = [&] (juce::Point<int> p)
    {
        otherApplication.movePointerTo (p.x, p.y);
        runBothFor (otherApplication, 40);
    };

    // A click on the button exports nothing.
    moveTo (start);
    otherApplication.pressButton();
    otherApplication.releaseButton();

    // The click also gave the window the keyboard focus. The button's pressed look does
    // not survive a focus change (the framework's buttons recompute it from the pointer
    // position then), so the window's focus events must be over before the drag.
    runBothFor (otherApplication, 250);
    EXPECT_FALSE (exported.exists());

    // Press, drag out of the window and over the other application, and let go there.
    otherApplication.pressButton();
    runBothFor (otherApplication, 40);
    EXPECT_EQ (button.getState(), juce::Button::buttonDown);

    moveTo (start.translated (20, 0));
    ASSERT_TRUE (exported.existsAsFile()) << "the drag exported";
    EXPECT_EQ (exported.getSize(), 65);

    // Another export now would hold no note, and would show in the file's size.
    processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });

    for (int step = 1; step <= 6; ++step)
        moveTo (start + (overTarget - start) * step / 6);

    moveTo (overTarget.translated (5, 5));
    EXPECT_TRUE (otherApplication.wasEntered());
    EXPECT_EQ (otherApplication.getOfferedTypes(), std::vector<std::string> { "text/uri-list" });
    EXPECT_EQ (button.getState(), juce::Button::buttonDown) << "pressed until released";

    otherApplication.releaseButton();
    runMessageLoopUntil ([&otherApplication]
    {
        otherApplication.processEvents();
        return ! otherApplication.getDroppedFiles().empty();
    }, 3000);

    // One file, the one exported as the drag began, untouched by the rest of the gesture.
    const auto dropped = otherApplication.getDroppedFiles();
    ASSERT_EQ (dropped.size(), 1u);
    EXPECT_EQ (juce::File (dropped.front()), exported);
    EXPECT_EQ (exported.getFileName(), "Tallowmere_Export.mid");
    EXPECT_EQ (exported.getSize(), 65);
    EXPECT_NE (button.getState(), juce::Button::buttonDown);

    editor->removeFromDesktop();
}

TEST (EditorMidiDrag, NothingIsExportedWhileADragOfTheWindowsOwnIsRunning)
{
    SKIP_WITHOUT_DISPLAY();

    ScopedTemporaryFolder temp;
    const auto exported = temp.getExportFile();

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
    runMessageLoopFor (50);
}
