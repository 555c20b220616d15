#pragma once

#include "PlaybackScenario.h"

#include <cstdint>
#include <string>

/** What a scenario played through Sequencer and through ReferenceSequencer showed. */
struct PlaybackComparison
{
    /** Empty when every block sent the same messages, byte for byte, in the same order
        at the same positions, and left both with the same play positions, held key,
        number of sounding notes and Random draws; else what differed first, and where.
    */
    std::string firstDifference;

    /** How much the run exercised, counted up to the first difference. */
    int64_t numNoteOns = 0;
    int64_t numNoteOffs = 0;
    int64_t numDraws = 0;

    bool isIdentical() const noexcept   { return firstDifference.empty(); }

    /** Plays the scenario through both, fed the same draws, and compares after every block. */
    static PlaybackComparison run (const PlaybackScenario& scenario);
};
