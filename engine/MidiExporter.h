#pragma once

#include "Layer.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Renders sixteen beats of the audible layers as MIDI notes and writes them as a
    Standard MIDI File, for dragging the patterns into other applications.

    The rendering is independent of the host and of playback: every layer starts afresh
    from its first step on a grid of 960 ticks per quarter note, walked by the same
    direction rules as playback (PlayState) and with the same notes (StepNote), built
    on middle C where playback uses the held key. Layer A goes on MIDI channel 1, B on
    2 and C on 3. Nothing here touches the processor's play positions or its sounding
    notes; the caller hands in a copy of the layers.
*/
struct MidiExporter
{
    static constexpr int ticksPerQuarterNote = 960;
    static constexpr double windowLengthInTicks = 16.0 * ticksPerQuarterNote;
    static constexpr int baseNote = 60;

    /** The notes of every audible layer over the sixteen-beat window, with whole-tick
        time stamps, note-offs matched to note-ons and sorted by time.
    */
    static juce::MidiMessageSequence renderLayers (const LayerArray& layers);

    /** Writes the sequence as a format-1 file with one track at 960 ticks per quarter
        note. The file is written beside the target and then moved over it, so the
        target always holds a whole export: the new one when this returns true, else
        whatever was there before. A folder at the target is never replaced.
    */
    static bool writeMidiFile (const juce::MidiMessageSequence& sequence, const juce::File& target);

    static constexpr const char* exportFileName = "Tallowmere_Export.mid";

    /** The file every export of this user replaces, its folder made ready to be written
        into; the empty File when there is no folder this user can trust with it.

        On Windows that is "Tallowmere_Export.mid" in the temporary folder, which is the
        user's own. On Linux the temporary folder ($TMPDIR, else /tmp) is shared by all
        users, so the file goes into a folder of this user's alone inside it, named
        "Corvel-" and the user's id: created with no access for anyone else when missing,
        and used only when it is a real folder (no link) that this user owns. Each
        platform has its own source file for this.
    */
    static juce::File prepareExportFile();
};
