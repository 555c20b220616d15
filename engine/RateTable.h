#pragma once

/** The step rates a layer's rateIndex selects: a step length in beats for playback,
    in ticks (at 960 per quarter note) for the MIDI export, and the names the editor
    shows. An index outside 0..5 plays and exports as a sixteenth.
*/
struct RateTable
{
    static constexpr int numRates = 6;
    static constexpr int ticksPerQuarterNote = 960;

    /** Beats per step, as the single-precision factor playback multiplies by. */
    static float getBeatsPerStep (int rateIndex) noexcept;

    /** Ticks per step in the MIDI export. */
    static int getTicksPerStep (int rateIndex) noexcept;

    /** The export leaves triplet steps unswung; playback swings every rate. */
    static bool isSwungInExport (int rateIndex) noexcept;

    static const char* getName (int rateIndex) noexcept;
};
