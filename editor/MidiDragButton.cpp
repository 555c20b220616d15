#include "MidiDragButton.h"

#include "EditorFont.h"

namespace
{
    const juce::Colour accentColour { 0xFF00C4FF };
}

MidiDragButton::MidiDragButton()
    : juce::Button ("MidiDrag")
{
    // A button recomputes its look when it gains or loses focus, from where the pointer
    // is; while a file drag is out over another window that would drop the pressed look
    // before the release. It has nothing to do with keys, so it never takes the focus.
    setWantsKeyboardFocus (false);

    // It has no click action, so nothing changes when the framework counts a click. Counted
    // at the press, a click is never shown by a flash at the release: the flash that the
    // framework gives a click whose press was never painted ends on a timer, which would
    // take the look from the pointer anew in the middle of the next press's drag. And a
    // press counted so keeps its pressed look, whatever recomputes it, until the release.
    setTriggeredOnMouseDown (true);
}

void MidiDragButton::mouseDown (const juce::MouseEvent& e)
{
    // Every press may start one drag of its own.
    dragStartedThisPress = false;
    juce::Button::mouseDown (e);
}

void MidiDragButton::mouseDrag (const juce::MouseEvent& e)
{
    // The base class is deliberately left out: it would let the button follow the
    // pointer out of its bounds, while the pressed look should last until release.
    if (dragStartedThisPress || ! e.mouseWasDraggedSinceMouseDown())
        return;

    dragStartedThisPress = true;

    if (onDrag != nullptr)
        onDrag();
}

void MidiDragButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                  bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsHighlighted ? accentColour : accentColour.withAlpha (0.7f));

    const auto outline = getLocalBounds().reduced (2).toFloat();
    g.drawRoundedRectangle (outline, 4.0f, 2.0f);

    g.setFont (EditorFont::make (14.0f, juce::Font::bold));
    g.drawText ("MIDI", getLocalBounds(), juce::Justification::centred, true);

    // Pressed, the label disappears under a fill of its own colour.
    if (shouldDrawButtonAsDown)
        g.fillRoundedRectangle (outline, 4.0f);
}
