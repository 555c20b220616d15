#pragma once

#include "EditorDesktopSupport.h"
#include "ExternalDropTarget.h"

#include "tests/support/ExpectedExportFile.h"
#include "tests/support/ScopedTemporaryFolder.h"

/** Helpers for the MIDI drag tests: the button, a pattern with a known export, and a
    message loop that also serves another application taking the drop. */
namespace MidiDragTestSupport
{
    using TestSupport::ScopedTemporaryFolder;

    /** Where every export goes while temp is the framework's temporary folder. */
    inline juce::File getExportFile (const ScopedTemporaryFolder& temp)
    {
        return TestSupport::getExpectedExportFile (temp.getFolder());
    }

    inline juce::Button& midiButton (juce::Component& editor)
    {
        auto* button = dynamic_cast<juce::Button*> (EditorTestSupport::childNamed (editor, "MidiDrag"));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    /** Layer A with its first cell on: sixteen beats of it are a 65-byte file. */
    inline void switchOnFirstCell (KestrelAudioProcessor& processor)
    {
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
    }

    /** Runs both sides of a drag for a while: the plug-in's message loop and the other
        application's answers. */
    inline void runBothFor (ExternalDropTarget& other, int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        TestSupport::runMessageLoopUntil ([&]
        {
            other.processEvents();
            return juce::Time::getMillisecondCounter() >= end;
        }, milliseconds + 1000);
    }

    /** Runs both sides until done() holds, or for a second at most. */
    template <typename Condition>
    void runBothUntil (ExternalDropTarget& other, Condition done)
    {
        TestSupport::runMessageLoopUntil ([&]
        {
            other.processEvents();
            return done();
        }, 1000);
    }

    /** What a real drag test starts from: the editor on screen at (30, 30), 1000 × 600,
        on a processor whose layer A has its first cell on, beside another application's
        drop window (at 1300, 100, 300 × 300), with a temporary folder of the test's own.
        The pointer and buttons are the other application's to drive, as a user's are. */
    class RealDragScene final
    {
    public:
        explicit RealDragScene (ExternalDropTarget& other)
            : otherApplication (other)
        {
            switchOnFirstCell (processor);
            editor->setSize (1000, 600);
            editor->setTopLeftPosition (30, 30);
            editor->addToDesktop (0);
            editor->setVisible (true);
            runBothFor (otherApplication, 100);

            start = button.getScreenBounds().getCentre();
        }

        ~RealDragScene()
        {
            editor->removeFromDesktop();
        }

        /** Moves the pointer and lets both sides answer. */
        void moveTo (juce::Point<int> position)
        {
            otherApplication.movePointerTo (position.x, position.y);
            runBothFor (otherApplication, 40);
        }

        /** Presses the MIDI button, drags straight over the other application and a
            little further, lets go there, and gives both sides time to answer. The drag
            begins over the other window: where Wine's drag loop drops at once when it
            misses the held button (see EditorMidiDragWindowsTests.cpp). */
        void dragOntoTheOtherApplication()
        {
            moveTo (start);
            otherApplication.pressButton();
            runBothFor (otherApplication, 40);

            moveTo (overTarget);
            moveTo (overTarget.translated (5, 5));
            runBothUntil (otherApplication, [this] { return otherApplication.wasEntered(); });

            otherApplication.releaseButton();
            runBothUntil (otherApplication, [this] { return ! otherApplication.getDroppedFiles().empty()
                                            && button.getState() != juce::Button::buttonDown; });
        }

        /** A click on the MIDI button, with the window's focus events that follow it over. */
        void clickTheButton()
        {
            moveTo (start);
            otherApplication.pressButton();
            otherApplication.releaseButton();
            runBothFor (otherApplication, 250);
        }

        ExternalDropTarget& otherApplication;
        const ScopedTemporaryFolder temp;
        const juce::File exported = getExportFile (temp);
        KestrelAudioProcessor processor;
        const EditorTestSupport::OpenEditor editor { processor };
        juce::Button& button = midiButton (*editor);
        juce::Point<int> start;     // the button's centre, once the window is in place
        const juce::Point<int> overTarget { 1450, 250 };

        JUCE_DECLARE_NON_COPYABLE (RealDragScene)
    };
}
