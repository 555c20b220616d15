// X11: a quick click on the MIDI button, then at once a drag out of it, as a busy
// machine handles them. Only on X11 does a file drag leave the button its pressed look
// to the release (on Windows the system's drag loop takes the mouse from the window), and
// only there do the window's events alone make the gesture: the framework on Windows
// asks the system for the mouse buttons' state as well, which the events sent here do
// not change.

#include "editor/MidiDragButton.h"
#include "WidgetTestSupport.h"

#include "tests/support/MessageLoop.h"

using namespace TestSupport;

TEST (MidiDragButton, AClickNeverPaintedPressedLeavesTheNextDragPressedUntilReleased)
{
    SKIP_WITHOUT_DISPLAY();

    // The gesture comes from the events sent below alone: the real pointer stays far from
    // the window, so the display sends the window no events of its own.
    juce::Desktop::setMousePosition ({ 1900, 1150 });

    MidiDragButton button;
    button.setBounds (40, 40, 80, 30);
    button.addToDesktop (0);
    button.setVisible (true);
    auto* peer = button.getPeer();
    ASSERT_NE (peer, nullptr);

    auto time = juce::Time::currentTimeMillis();

    const auto send = [&] (juce::Point<float> position, bool held)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                                held ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time += 10);
    };

    // A busy machine handles a click's press and release before painting either. The
    // framework's buttons then show such a click by a flash of the pressed look, which
    // a timer ends once it has been painted, by taking the look from the pointer anew.
    send ({ 20.0f, 15.0f }, true);
    send ({ 20.0f, 15.0f }, false);

    // At once the user presses again and drags out of the button, and the window paints.
    time += 1000;
    send ({ 20.0f, 15.0f }, true);
    send ({ 120.0f, 60.0f }, true);
    send ({ 200.0f, 90.0f }, true);
    peer->performAnyPendingRepaintsNow();

    // A timer started now runs after any the click left running.
    struct Later final : juce::Timer
    {
        void timerCallback() override    { stopTimer(); fired = true; }
        bool fired = false;
    } later;

    later.startTimer (300);
    ASSERT_TRUE (runMessageLoopUntil ([&later] { return later.fired; }));
    EXPECT_EQ (button.getState(), juce::Button::buttonDown) << "pressed until released";

    send ({ 200.0f, 90.0f }, false);
    EXPECT_NE (button.getState(), juce::Button::buttonDown);

    button.removeFromDesktop();
}
