#pragma once

#include "Layer.h"
#include "PlayState.h"
#include "RandomDraws.h"
#include "SoundingNotes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

/** Turns the held key and the three layers into MIDI notes at exact sample positions.

    Everything here belongs to the audio thread: the play states, the held note and the
    notes still sounding. The layers come in as a copy the caller owns for the block.
    After construction nothing allocates, locks or waits.

    Playback follows a per-sample rule (each sample, every audible layer may start a step
    and moves its counter on, then due notes end), but does the work only at the samples
    where something happens: a step starts or ends, or a note ends. Within a block
    nothing it reads changes, so the samples between move each counter on by their number
    and nothing else.
*/
class Sequencer final
{
public:
    /** How many notes may sound at once (see SoundingNotes). */
    static constexpr int maxActiveNotes = SoundingNotes::capacity;

    Sequencer() = default;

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
    int getNumActiveNotes() const noexcept                           { return activeNotes.size(); }

    /** Samples in the step that currentStep plays, swung by its parity: at least 1 and
        at most the largest int, whatever the tempo and the stored values.
    */
    static int getStepLength (const Layer& layer, int currentStep, double samplesPerBeat) noexcept;

    /** Samples until a note's note-off: step length × gate, truncated, never negative. */
    static int getNoteCountdown (int stepLength, float gateLength) noexcept;

    /** Takes a block's key presses and releases, on any channel, before any sample plays:
        a note-on with a velocity makes its note the held key and restarts every layer; a
        note-off, or a note-on of velocity 0, of the held key lets it go.
    */
    static void takeKeys (const juce::MidiBuffer& midi, int& heldNote,
                          std::array<PlayState, 3>& playStates, const LayerArray& layers) noexcept;

private:
    /** An audible layer for the length of one block, with the lengths of its even and
        odd steps at the block's tempo.
    */
    struct PlayingLayer
    {
        const Layer* layer;
        PlayState* state;
        int stepLengths[2];

        int getCurrentStepLength() const noexcept    { return stepLengths[state->currentStep % 2 != 0 ? 1 : 0]; }
    };

    int findPlayingLayers (const LayerArray& layers, double samplesPerBeat, std::array<PlayingLayer, 3>& playing) noexcept;
    int64_t findNextEvent (int64_t now, int64_t blockEnd, const PlayingLayer* playing, int numPlaying) const noexcept;
    void playSample (int64_t now, int samplePosition, const PlayingLayer* playing, int numPlaying, juce::MidiBuffer& midi) noexcept;
    void startStep (const Layer& layer, PlayState& state, int stepLength, juce::MidiBuffer& midi, int samplePosition, int64_t now) noexcept;
    void startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi, int samplePosition, int64_t now) noexcept;

    std::array<PlayState, 3> playStates;
    int heldNote = -1;
    SoundingNotes activeNotes;
    RandomDraws* randomDraws = nullptr;

    // The clock the notes' ends are set on: samples played since the last reset.
    int64_t samplesPlayed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sequencer)
};
