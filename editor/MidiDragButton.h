#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The button that the user drags out of the window to take the patterns along as a
    MIDI file. It has no click action: only a drag does something, through onDrag. */
class MidiDragButton final : public juce::Button
{
public:
    MidiDragButton();

    /** Called once per press, on the first drag event after the framework has decided
        that the mouse really moved (or was held long enough) since it went down. */
    std::function<void()> onDrag;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    // Set once the current press has started its drag. The drop target may still be
    // reading the exported file while the mouse moves on, so a press must not export
    // (and so rewrite that file) a second time.
    bool dragStartedThisPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDragButton)
};
