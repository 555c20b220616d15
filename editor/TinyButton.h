#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small square mute ("M") and solo ("S") switch of the current layer.

    Kind 0 is mute, lit red when on; any other kind is solo, lit yellow when on.
*/
class TinyButton final : public juce::Button
{
public:
    explicit TinyButton (int kind);
    ~TinyButton() override = default;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    const int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TinyButton)
};
