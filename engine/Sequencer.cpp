#include "Sequencer.h"

#include "RateTable.h"
#include "StepNote.h"

#include <climits>
#include <cmath>

namespace
{
    // Stored values can be anything a file holds, so every float-to-int conversion
    // saturates instead of overflowing.
    int truncateSaturating (double value) noexcept
    {
        if (std::isnan (value))
            return 0;

        if (value >= (double) INT_MAX)
            return INT_MAX;

        if (value <= (double) INT_MIN)
            return INT_MIN;

        return (int) value;
    }

    int limitToStepLength (int64_t samples) noexcept
    {
        return (int) juce::jlimit ((int64_t) 1, (int64_t) INT_MAX, samples);
    }

    void addNoteMessage (juce::MidiBuffer& midi, uint8_t status, int noteNumber, int velocity, int samplePosition) noexcept
    {
        const uint8_t bytes[] = { status, (uint8_t) noteNumber, (uint8_t) velocity };
        midi.addEvent (bytes, (int) sizeof (bytes), samplePosition);
    }
}

Sequencer::Sequencer()
{
    activeNotes.reserve ((size_t) maxActiveNotes);
}

void Sequencer::reset() noexcept
{
    playStates.fill (PlayState{});
    heldNote = -1;
    activeNotes.clear();
}

int Sequencer::getStepLength (const Layer& layer, int currentStep, double samplesPerBeat) noexcept
{
    const auto beats = (double) RateTable::getBeatsPerStep (layer.rateIndex);
    const auto baseLength = juce::jmax (1, truncateSaturating (beats * samplesPerBeat));
    const auto swingOffset = truncateSaturating ((double) ((float) baseLength * layer.swing));

    // Parity by index, remainder with the dividend's sign: -1 counts as odd too.
    const auto isOdd = currentStep % 2 != 0;

    return limitToStepLength (isOdd ? (int64_t) baseLength - swingOffset
                                    : (int64_t) baseLength + swingOffset);
}

int Sequencer::getNoteCountdown (int stepLength, float gateLength) noexcept
{
    const auto product = (float) stepLength * gateLength;

    if (! (product > 0.0f))
        return 0;

    return truncateSaturating ((double) product);
}

void Sequencer::process (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat, const LayerArray& layers) noexcept
{
    takeIncomingMidi (midi, layers);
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

                const auto stepLength = getStepLength (layers[i], playStates[i].currentStep, samplesPerBeat);
                auto& state = playStates[i];

                if (state.sampleCounter == 0)
                    startStep (layers[i], state, stepLength, midi, s);

                if (++state.sampleCounter >= stepLength)
                {
                    state.sampleCounter = 0;
                    state.advance (layers[i], randomDraws);
                }
            }
        }

        countDownNotes (midi, s);
    }
}

void Sequencer::takeIncomingMidi (const juce::MidiBuffer& midi, const LayerArray& layers) noexcept
{
    // Raw bytes rather than MidiMessage objects: a long SysEx message would otherwise be
    // copied to the heap on the audio thread.
    for (const auto metadata : midi)
    {
        if (metadata.numBytes < 3)
            continue;

        const auto status = metadata.data[0] & 0xf0;
        const auto noteNumber = (int) metadata.data[1];
        const auto velocity = (int) metadata.data[2];

        if (status == 0x90 && velocity > 0)
        {
            heldNote = noteNumber;

            for (size_t i = 0; i < layers.size(); ++i)
                playStates[i].restart (layers[i]);
        }
        else if ((status == 0x80 || status == 0x90) && noteNumber == heldNote)
        {
            heldNote = -1;
        }
    }
}

void Sequencer::startStep (const Layer& layer, PlayState& state, int stepLength,
                           juce::MidiBuffer& midi, int samplePosition) noexcept
{
    state.moveIntoPattern (layer);

    const auto& cell = layer.steps[(size_t) state.currentStep];

    if (cell.act)
        startNote (StepNote::getNoteNumber (layer, cell, state.octaveIndex, heldNote),
                   StepNote::getVelocity (cell.v),
                   getNoteCountdown (stepLength, layer.gateLength),
                   midi, samplePosition);
}

void Sequencer::startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi, int samplePosition) noexcept
{
    if ((int) activeNotes.size() >= maxActiveNotes)
    {
        addNoteMessage (midi, 0x80, activeNotes.front().noteNumber, 0, samplePosition);
        activeNotes.erase (activeNotes.begin());
    }

    addNoteMessage (midi, 0x90, noteNumber, velocity, samplePosition);
    activeNotes.push_back ({ noteNumber, countdown });
}

void Sequencer::countDownNotes (juce::MidiBuffer& midi, int samplePosition) noexcept
{
    // Latest-added first, so the note-offs due at one sample come newest note first.
    for (auto i = (int) activeNotes.size(); --i >= 0;)
    {
        auto& note = activeNotes[(size_t) i];

        if (--note.samplesLeft <= 0)
        {
            addNoteMessage (midi, 0x80, note.noteNumber, 0, samplePosition);
            activeNotes.erase (activeNotes.begin() + i);
        }
    }
}
