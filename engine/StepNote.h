#pragma once

struct Layer;
struct Step;
class ScaleIntervals;

/** Turns a step cell into a MIDI note number and velocity.

    Playback (on the held key) and the MIDI export (on middle C) share this, so a
    pattern sounds the same in both.
*/
struct StepNote
{
    /** The interval nearest to a degree of 0..11: scanned in list order, a later
        interval wins only when strictly nearer, so a tie keeps the lower one. The
        distance does not wrap around the octave.
    */
    static int quantiseDegree (int degree, const ScaleIntervals& intervals) noexcept;

    /** The cell's note: its offset split into octave and degree, the degree moved to the
        layer's scale, plus the root, transposition, octave pass and base note;
        limited to 0..127 however large the stored values are.
    */
    static int getNoteNumber (const Layer& layer, const Step& step, int octaveIndex, int baseNote) noexcept;

    /** v × 127 in single precision, rounded to the nearest integer (a half to the even
        neighbour) and limited to 0..127; a value that is not a number sends 0.
    */
    static int getVelocity (float v) noexcept;
};
