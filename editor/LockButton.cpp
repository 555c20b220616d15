#include "LockButton.h"

LockButton::LockButton()
    : juce::Button ("Lock")
{
    setClickingTogglesState (true);
}

void LockButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto switchedOn = getToggleState();
    const auto height = (float) getHeight();

    g.setColour (switchedOn ? juce::Colour (0xff00c4ff) : juce::Colour (0xff888888));

    // The body's top strip is 40 % of the whole height, not of the inset box, so on a
    // very low button the strip swallows the box and the body vanishes.
    auto body = getLocalBounds().toFloat().reduced (2.0f);
    const auto innerWidth = body.getWidth();
    const auto centreX = body.getCentreX();
    body.removeFromTop (0.4f * height);
    g.fillRoundedRectangle (body, 2.0f);

    // The shackle is the left half of an ellipse standing on the body; unlocking lifts it.
    const auto shackleSize = 0.35f * height;
    const auto lift = (switchedOn ? 0.3f : 0.6f) * shackleSize;

    juce::Path shackle;
    shackle.addCentredArc (centreX, body.getY() - lift,
                           0.3f * innerWidth, 0.5f * shackleSize,
                           0.0f, 3.14f, 6.28f, true);
    g.strokePath (shackle, juce::PathStrokeType (2.0f));
}
