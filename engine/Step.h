#pragma once

/** One step cell of a layer.

    A plain record: the playback, the state XML, the export and the editor all read and
    write its fields directly. Values are stored as they come; the readers clamp.
*/
struct Step
{
    /** Note offset in semitones before quantising to the layer's scale. */
    int n = 0;

    /** Velocity, 0..1 in normal use; the MIDI velocity is v × 127 rounded. */
    float v = 0.8f;

    /** True when the step sounds. */
    bool act = false;
};
