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

    /** Runs both sides of a drag, the plug-in's message loop and the other application's
        answers, until done() holds; false if it never does. The limit only ends a test
        that fails: every wait is for something that must happen. */
    template <typename Condition>
    bool runBothUntil (ExternalDropTarget& other, Condition done)
    {
        return TestSupport::runMessageLoopUntil ([&]
        {
            other.processEvents();
            return done();
        });
    }

    /** The mouse events that the window's components have been given, by the pointer
        the other application drives: how far the plug-in has got with them. */
    class PointerEvents final : public juce::MouseListener
    {
    public:
        void mouseMove (const juce::MouseEvent& e) override    { seen (e); }
        void mouseEnter (const juce::MouseEvent& e) override   { seen (e); }
        void mouseDrag (const juce::MouseEvent& e) override    { seen (e); }
        void mouseDown (const juce::MouseEvent& e) override    { seen (e); }
        void mouseUp (const juce::MouseEvent& e) override      { seen (e); ++releases; }

        juce::Point<int> lastPosition;   // on the screen
        int releases = 0;

    private:
        void seen (const juce::MouseEvent& e)   { lastPosition = e.getScreenPosition(); }
    };

    /** What a real drag test starts from: the editor on screen at (30, 30), 1000 × 600,
        on a processor whose layer A has its first cell on, beside another application's
        drop window (at 1300, 100, 300 × 300), with a temporary folder of the test's own.
        The pointer and buttons are the other application's to drive, as a user's are.

        Each step waits until the plug-in has had the events it caused, or the other
        application the drag's messages, whatever the machine's load.
    */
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
            editor->addMouseListener (&pointer, true);

            start = button.getScreenBounds().getCentre();
        }

        ~RealDragScene()
        {
            editor->removeMouseListener (&pointer);
            editor->removeFromDesktop();
        }

        /** Moves the pointer, without waiting for anyone. */
        void moveTo (juce::Point<int> position)
        {
            otherApplication.movePointerTo (position.x, position.y);
        }

        /** Moves the pointer over the window; true once the plug-in has seen it there. */
        bool moveWithinTheWindowTo (juce::Point<int> position)
        {
            moveTo (position);
            return runBothUntil (otherApplication, [this, position] { return pointer.lastPosition == position; });
        }

        /** Presses the mouse button; true once the plug-in has the MIDI button pressed. */
        bool press()
        {
            otherApplication.pressButton();
            return runBothUntil (otherApplication, [this] { return button.getState() == juce::Button::buttonDown; });
        }

        /** A click on the MIDI button; true once the plug-in has had it and the window
            focus events that follow it. The window takes the keyboard focus as it handles
            the press, after the release has already been sent: the display sends the
            focus events after the release, and before a pointer move sent now. */
        bool clickTheButton()
        {
            if (! moveWithinTheWindowTo (start))
                return false;

            const auto releasesBefore = pointer.releases;
            otherApplication.pressButton();
            otherApplication.releaseButton();

            return runBothUntil (otherApplication, [this, releasesBefore] { return pointer.releases > releasesBefore; })
                && moveWithinTheWindowTo (start.translated (1, 0));
        }

        /** Presses the MIDI button, drags straight over the other application and a
            little further, and lets go there. The drag begins over the other window:
            where Wine's drag loop drops at once when it misses the held button (see
            EditorMidiDragWindowsTests.cpp).

            When a drag starts, it waits until the other application has been entered and
            has answered, then for the drop and the end of the press; when none starts,
            until the plug-in has seen the pointer arrive and the button let go. False if
            what it waits for never comes. */
        bool dragOntoTheOtherApplication (bool dragStarts)
        {
            if (! moveWithinTheWindowTo (start) || ! press())
                return false;

            const auto end = overTarget.translated (5, 5);
            moveTo (overTarget);
            moveTo (end);

            const auto arrived = dragStarts ? runBothUntil (otherApplication, [this] { return otherApplication.wasEntered(); })
                                            : runBothUntil (otherApplication, [this, end] { return pointer.lastPosition == end; });

            const auto releasesBefore = pointer.releases;
            otherApplication.releaseButton();

            const auto finished = runBothUntil (otherApplication, [this, dragStarts, releasesBefore]
            {
                return (dragStarts ? ! otherApplication.getDroppedFiles().empty() : pointer.releases > releasesBefore)
                    && button.getState() != juce::Button::buttonDown;
            });

            return arrived && finished;
        }

        ExternalDropTarget& otherApplication;
        const ScopedTemporaryFolder temp;
        const juce::File exported = getExportFile (temp);
        KestrelAudioProcessor processor;
        const EditorTestSupport::OpenEditor editor { processor };
        juce::Button& button = midiButton (*editor);
        juce::Point<int> start;     // the button's centre, once the window is in place
        const juce::Point<int> overTarget { 1450, 250 };
        PointerEvents pointer;

        JUCE_DECLARE_NON_COPYABLE (RealDragScene)
    };
}
