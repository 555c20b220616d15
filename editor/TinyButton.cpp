/*
 * Draws the mute or solo switch as a rounded box inset 2 pixels: the kind's colour at 80% alpha
 * with a black letter when on, dark grey with a grey letter when off. A click flips the toggle
 * state.
 */
#include "TinyButton.h"

#include "EditorFont.h"

namespace
{
    // Kind 0 gives "M" and any other kind "S"; this same letter names the button and is drawn on
    // it.
    juce::String letterFor (int kind)    { return kind == 0 ? "M" : "S"; }
}

TinyButton::TinyButton (int kindToUse)
    : juce::Button (letterFor (kindToUse)), kind (kindToUse)
{
    setClickingTogglesState (true);
}

void TinyButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    // reduced() never lets a tiny button's box go negative.
    const auto box = getLocalBounds().toFloat().reduced (2.0f);
    const auto switchedOn = getToggleState();

    const auto litColour = kind == 0 ? juce::Colour (0xffff0000) : juce::Colour (0xffffff00);
    g.setColour (switchedOn ? litColour.withAlpha (0.8f) : juce::Colour (0xff323232));
    g.fillRoundedRectangle (box, 3.0f);

    const auto letterColour = switchedOn ? juce::Colour (0xff000000) : juce::Colour (0xff808080);
    g.setColour (letterColour);
    g.setFont (EditorFont::make (12.0f, juce::Font::bold));
    g.drawText (letterFor (kind), box, juce::Justification::centred, true);

    if (shouldDrawButtonAsHighlighted)
        g.drawRoundedRectangle (box, 3.0f, 1.0f);
}
