#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The padlock beside a layer setting: on means the pattern generator leaves that
    setting alone. Drawn in the accent colour with the shackle lowered when on, in grey
    with the shackle raised when off.
*/
class LockButton final : public juce::Button
{
public:
    LockButton();
    ~LockButton() override = default;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockButton)
};
