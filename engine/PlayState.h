#pragma once

struct Layer;
class RandomDraws;

/** One layer's playback position, and the rules by which a direction moves it.

    Playback and the MIDI export each keep their own play states and move them with
    the same functions, so both walk a pattern in exactly the same order.
*/
struct PlayState
{
    int currentStep = 0;
    int octaveIndex = 0;
    int sampleCounter = 0;
    bool pingPongForward = true;

    /** Puts the state where a new key press (or a new export) starts the layer:
        the last step for Backward, step 0 otherwise, first octave, counter at 0.
    */
    void restart (const Layer& layer) noexcept;

    /** Moves to the next step by the layer's direction, reading its step count
        and octave range now. Never leaves currentStep beyond the 32 cells.

        A Random move draws from a fresh, self-seeded generator of its own, or from
        draws when that is given (see RandomDraws).
    */
    void advance (const Layer& layer, RandomDraws* draws = nullptr) noexcept;

    /** At a step start: a current step outside the pattern (it was shortened, or a
        stored step count of 0 or less left none) becomes cell 0, so the cell to play is
        always one of the 32.
    */
    void moveIntoPattern (const Layer& layer) noexcept;

    /** One octave pass further, back to 0 once it reaches the octave range. */
    void advanceOctave (int octaveRange) noexcept;
};
