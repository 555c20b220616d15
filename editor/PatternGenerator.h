#pragma once

#include "../engine/Layer.h"

#include <juce_core/juce_core.h>

/** Gives layers a new random pattern and new random settings (GEN, GEN ALL).

    Every function takes the juce::Random to draw from, so that a click can use a fresh,
    self-seeded generator while a seeded one replays exactly the same pattern. The draws
    are made in a fixed order, one after the other, and a locked setting takes no draw:
    changing that order changes every pattern a given seed produces.

    Nothing here touches a window, so the editor calls it inside an edit of the layer
    store and then refreshes its controls.
*/
class PatternGenerator final
{
public:
    /** The toggle states of the editor's nine lock buttons, in the layer's lock order. */
    struct LockFlags
    {
        bool rateLocked = false;
        bool scaleLocked = false;
        bool rootLocked = false;
        bool transLocked = false;
        bool stepsLocked = false;
        bool dirLocked = false;
        bool octLocked = false;
        bool gateLocked = false;
        bool swingLocked = false;

        /** Copies these nine flags into the layer's own lock flags. */
        void applyTo (Layer& layer) const noexcept;
    };

    /** One click of GEN (all false: currentLayer alone) or GEN ALL (all true: A, B, C
        in that order, all drawing from the one random generator). The current layer first
        takes its lock flags from currentLocks; the other layers keep and honour the lock
        flags stored in them. A currentLayer outside 0..2 refreshes no lock flags, and
        without all it generates nothing.
    */
    static void generate (LayerArray& layers, int currentLayer, bool all, bool chaos,
                          const LockFlags& currentLocks, juce::Random& random);

    /** Clears all 32 cells, draws every unlocked setting, then fills the cells by the
        chaos rule or by the Euclidean rule. Only the cells and the nine guarded settings
        are written.
    */
    static void generateLayer (Layer& layer, bool chaos, juce::Random& random);

    /** The Euclidean rule: with `pulses` pulses spread over `length` steps and turned by
        `rotation`, whether `step` is on. A length below 1 has no step on.
    */
    static bool isPulseOn (int pulses, int rotation, int step, int length) noexcept;

private:
    static void drawSettings (Layer& layer, juce::Random& random);
    static void fillChaos (Layer& layer, juce::Random& random);
    static void fillEuclidean (Layer& layer, juce::Random& random);

    PatternGenerator() = delete;
};
