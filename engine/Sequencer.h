#pragma once

#include "ActiveNote.h"
#include "Layer.h"
#include "PlayState.h"
#include "RandomDraws.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/** Turns the held key and the three layers into MIDI notes, sample by sample.

    Everything here belongs to the audio thread: the play states, the held note and the
    notes still sounding. The layers come in as a copy the caller owns for the block.
    After construction nothing allocates, locks or waits.
*/
class Sequencer final
{
public:
    /** How many notes may sound at once. Normal patterns never come near it; a stored
        gate length in the millions would, and then the oldest note is ended early
        rather than letting the list grow on the audio thread.
    */
    static constexpr int maxActiveNotes = 256;

    Sequencer();

    /** Back to the idle start: play states at step 0, no key held, no note sounding.
        Sends nothing, not even the note-offs of notes that were sounding.
    */
    void reset() noexcept;

    /** One block: takes the key presses and releases from midi, empties it, and fills it
        with the notes that numSamples samples of playback produce.
    */
    void process (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat, const LayerArray& layers) noexcept;

    /** Random moves draw from source from now on, instead of a fresh self-seeded
        generator each; nullptr goes back to the fresh generators. The source must
        outlive its use here.
    */
    void setRandomDraws (RandomDraws* source) noexcept               { randomDraws = source; }

    const PlayState& getPlayState (int layerIndex) const noexcept   { return playStates[(size_t) layerIndex]; }
    int getHeldNote() const noexcept                                 { return heldNote; }
    int getNumActiveNotes() const noexcept                           { return (int) activeNotes.size(); }

    /** Samples in the step that currentStep plays, swung by its parity: at least 1 and
        at most the largest int, whatever the tempo and the stored values.
    */
    static int getStepLength (const Layer& layer, int currentStep, double samplesPerBeat) noexcept;

    /** Samples until a note's note-off: step length × gate, truncated, never negative. */
    static int getNoteCountdown (int stepLength, float gateLength) noexcept;

private:
    void takeIncomingMidi (const juce::MidiBuffer& midi, const LayerArray& layers) noexcept;
    void startStep (const Layer& layer, PlayState& state, int stepLength, juce::MidiBuffer& midi, int samplePosition) noexcept;
    void startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi, int samplePosition) noexcept;
    void countDownNotes (juce::MidiBuffer& midi, int samplePosition) noexcept;

    std::array<PlayState, 3> playStates;
    int heldNote = -1;
    std::vector<ActiveNote> activeNotes;
    RandomDraws* randomDraws = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sequencer)
};
