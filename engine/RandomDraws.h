#pragma once

#include <juce_core/juce_core.h>

/** Where the Random direction's moves take their draws from.

    Playback and the export normally make a fresh, self-seeded juce::Random for every
    move and keep nothing between moves. Handing them one of these instead makes the
    moves follow a chosen sequence, so that two playbacks fed the same source can be
    held to the same draws, in the same number and order.
*/
class RandomDraws
{
public:
    RandomDraws() = default;
    virtual ~RandomDraws() = default;

    /** A value from 0 to maxValue - 1; maxValue is always 1 or more. Called on the
        audio thread, so it must neither allocate, lock nor wait.
    */
    virtual int nextInt (int maxValue) noexcept = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDraws)
};
