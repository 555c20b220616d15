/*
 * Plays a block one sample at a time. Sequencer::takeKeys first turns the block's key messages
 * into the held note and the play states. Then, on each sample while a key is held, every audible
 * layer starts a step when its counter is 0 and advances once the counter reaches the step length.
 * After the layers, each sounding note counts down toward its note-off, whether or not a key is
 * still held. Sounding notes sit in a vector, oldest first, whose size never exceeds
 * Sequencer::maxActiveNotes.
 */
#include "ReferenceSequencer.h"

#include "engine/StepNote.h"

namespace
{
    // The note number and velocity are cast to single bytes to form the raw three-byte message.
    void addNoteMessage (juce::MidiBuffer& midi, uint8_t status, int noteNumber, int velocity, int samplePosition) noexcept
    {
        const uint8_t bytes[] = { status, (uint8_t) noteNumber, (uint8_t) velocity };
        midi.addEvent (bytes, (int) sizeof (bytes), samplePosition);
    }
}

ReferenceSequencer::ReferenceSequencer()
{
    // Enough room for the cap that startNote keeps, so pushing a note never needs more than this.
    activeNotes.reserve ((size_t) Sequencer::maxActiveNotes);
}

void ReferenceSequencer::reset() noexcept
{
    playStates.fill (PlayState{});
    heldNote = -1;
    activeNotes.clear();
}

void ReferenceSequencer::process (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat, const LayerArray& layers) noexcept
{
    Sequencer::takeKeys (midi, heldNote, playStates, layers);
    // The key messages have been taken, so the buffer is emptied and then holds only this block's
    // note messages.
    midi.clear();

    for (int s = 0; s < numSamples; ++s)
    {
        if (heldNote >= 0)
        {
            const auto anyLayerSoloed = isAnyLayerSoloed (layers);

            for (size_t i = 0; i < layers.size(); ++i)
            {
                if (! layers[i].isAudible (anyLayerSoloed))
                    continue;

                // The length of the step as it stands at the start of the sample, before
                // a step start moves an index outside the pattern back to 0.
                const auto stepLength = Sequencer::getStepLength (layers[i], playStates[i].currentStep, samplesPerBeat);
                auto& state = playStates[i];

                // A counter of 0 marks the first sample of a step.
                if (state.sampleCounter == 0)
                    startStep (layers[i], state, stepLength, midi, s);

                if (++state.sampleCounter >= stepLength)
                {
                    state.sampleCounter = 0;
                    state.advance (layers[i], randomDraws);
                }
            }
        }

        // Countdowns run even with no key held, so notes started earlier still end after a
        // release.
        countDownNotes (midi, s);
    }
}

void ReferenceSequencer::startStep (const Layer& layer, PlayState& state, int stepLength,
                                    juce::MidiBuffer& midi, int samplePosition) noexcept
{
    // Brings an index that falls outside the pattern back to 0 before the cell is read.
    state.moveIntoPattern (layer);

    const auto& cell = layer.steps[(size_t) state.currentStep];

    if (cell.act)
        startNote (StepNote::getNoteNumber (layer, cell, state.octaveIndex, heldNote),
                   StepNote::getVelocity (cell.v),
                   Sequencer::getNoteCountdown (stepLength, layer.gateLength),
                   midi, samplePosition);
}

void ReferenceSequencer::startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi, int samplePosition) noexcept
{
    // A full list ends its oldest note first, in the same sample.
    if ((int) activeNotes.size() >= Sequencer::maxActiveNotes)
    {
        // The front of the vector is the oldest note, which ends at the same sample position as
        // the new note-on.
        addNoteMessage (midi, 0x80, activeNotes.front().noteNumber, 0, samplePosition);
        activeNotes.erase (activeNotes.begin());
    }

    addNoteMessage (midi, 0x90, noteNumber, velocity, samplePosition);
    activeNotes.push_back ({ noteNumber, countdown });
}

void ReferenceSequencer::countDownNotes (juce::MidiBuffer& midi, int samplePosition) noexcept
{
    // Latest-added first, so the note-offs due at one sample come newest note first.
    for (auto i = (int) activeNotes.size(); --i >= 0;)
    {
        auto& note = activeNotes[(size_t) i];

        // The first countdown happens on the sample the note started, so a countdown of c ends it
        // c - 1 samples later; a countdown of 1 or less ends it in the same sample.
        if (--note.samplesLeft <= 0)
        {
            addNoteMessage (midi, 0x80, note.noteNumber, 0, samplePosition);
            activeNotes.erase (activeNotes.begin() + i);
        }
    }
}
