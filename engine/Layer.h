#pragma once

#include "Step.h"

#include <array>

/** One layer's pattern and settings.

    The records enforce no range: a state or preset file may store anything, and each
    reader decides what to do with an unusual value. The one bound that always holds is
    on the cells: nothing ever reads or writes outside the 32 of them, whatever
    numSteps says (see getPlayableSteps).
*/
struct Layer
{
    static constexpr int maxSteps = 32;

    Layer() noexcept   { reset(); }

    /** Sets every field and every cell back to its default. */
    void reset() noexcept;

    /** The step count that playback, the export and the editor walk: numSteps limited
        to 0..32. Above 32 there are no more cells to play; at 0 (a stored count of 0 or
        less) the direction rules keep coming back to cell 0, and keeping it at 0 rather
        than a large negative number keeps their arithmetic from overflowing.
    */
    int getPlayableSteps() const noexcept
    {
        return numSteps < 0 ? 0 : (numSteps > maxSteps ? maxSteps : numSteps);
    }

    /** True when the layer is heard: it is active and, while any layer is soloed, soloed
        itself; otherwise not muted. A muted layer that is soloed still plays.
    */
    bool isAudible (bool anyLayerSoloed) const noexcept
    {
        if (! isActive)
            return false;

        return anyLayerSoloed ? isSoloed : ! isMuted;
    }

    std::array<Step, maxSteps> steps {};

    bool isActive = true;
    bool isMuted = false;
    bool isSoloed = false;
    int numSteps = 16;
    float swing = 0.0f;
    float gateLength = 0.6f;
    int scaleType = 1;
    int rootNote = 0;
    int transpose = 0;
    int rateIndex = 2;
    int direction = 0;
    int octaveRange = 1;

    bool rateLocked = false;
    bool scaleLocked = false;
    bool rootLocked = false;
    bool transLocked = false;
    bool stepsLocked = false;
    bool dirLocked = false;
    bool octLocked = false;
    bool gateLocked = false;
    bool swingLocked = false;
};

/** The three layers A, B and C, by index 0, 1 and 2. */
using LayerArray = std::array<Layer, 3>;

/** True when any of the three layers is soloed, inactive ones included. */
inline bool isAnyLayerSoloed (const LayerArray& layers) noexcept
{
    return layers[0].isSoloed || layers[1].isSoloed || layers[2].isSoloed;
}
