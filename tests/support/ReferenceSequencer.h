#pragma once

#include "engine/Sequencer.h"

#include <array>
#include <vector>

/** Playback as it was first built: every sample of a block visits every audible layer
    and counts down every sounding note.

    Kept, for tests, the benchmark and the playback fuzzer only, as the plain statement
    of what Sequencer must send: the same messages in the same order at the same sample
    positions, and the same play positions after every block. It shares the rules both
    are made of (taking the keys, step lengths, countdowns, notes, the direction moves)
    with Sequencer; what it keeps to itself is the per-sample walk through them.
*/
class ReferenceSequencer final
{
public:
    ReferenceSequencer();

    void reset() noexcept;
    void process (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat, const LayerArray& layers) noexcept;
    void setRandomDraws (RandomDraws* source) noexcept              { randomDraws = source; }

    const PlayState& getPlayState (int layerIndex) const noexcept   { return playStates[(size_t) layerIndex]; }
    int getHeldNote() const noexcept                                 { return heldNote; }
    int getNumActiveNotes() const noexcept                           { return (int) activeNotes.size(); }

private:
    /** A sounding note and the samples left until its note-off. */
    struct CountedNote
    {
        int noteNumber = 0;
        int samplesLeft = 0;
    };

    void startStep (const Layer& layer, PlayState& state, int stepLength, juce::MidiBuffer& midi, int samplePosition) noexcept;
    void startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi, int samplePosition) noexcept;
    void countDownNotes (juce::MidiBuffer& midi, int samplePosition) noexcept;

    std::array<PlayState, 3> playStates;
    int heldNote = -1;
    std::vector<CountedNote> activeNotes;
    RandomDraws* randomDraws = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReferenceSequencer)
};
