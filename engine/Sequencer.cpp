#include "Sequencer.h"

#include "RateTable.h"
#include "StepNote.h"

#include <algorithm>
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

void Sequencer::reset() noexcept
{
    playStates.fill (PlayState{});
    heldNote = -1;
    activeNotes.clear();
    samplesPlayed = 0;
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
    takeKeys (midi, heldNote, playStates, layers);
    midi.clear();

    if (numSamples <= 0)
        return;

    std::array<PlayingLayer, 3> playing;
    const auto numPlaying = findPlayingLayers (layers, samplesPerBeat, playing);

    const auto blockStart = samplesPlayed;
    const auto blockEnd = blockStart + numSamples;

    for (auto now = blockStart;;)
    {
        // Up to the next sample where anything happens, every playing layer only counts.
        const auto next = findNextEvent (now, blockEnd, playing.data(), numPlaying);
        jassert (next >= now);

        for (int i = 0; i < numPlaying; ++i)
            playing[(size_t) i].state->sampleCounter += (int) (next - now);

        if (next >= blockEnd)
            break;

        playSample (next, (int) (next - blockStart), playing.data(), numPlaying, midi);
        now = next + 1;
    }

    samplesPlayed = blockEnd;
}

int Sequencer::findPlayingLayers (const LayerArray& layers, double samplesPerBeat,
                                  std::array<PlayingLayer, 3>& playing) noexcept
{
    if (heldNote < 0)
        return 0;

    const auto anyLayerSoloed = isAnyLayerSoloed (layers);
    int numPlaying = 0;

    // In the order A, B, C, which is the order of their note-ons within a sample.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].isAudible (anyLayerSoloed))
            playing[(size_t) numPlaying++] = { &layers[i], &playStates[i],
                                               { getStepLength (layers[i], 0, samplesPerBeat),
                                                 getStepLength (layers[i], 1, samplesPerBeat) } };

    return numPlaying;
}

int64_t Sequencer::findNextEvent (int64_t now, int64_t blockEnd, const PlayingLayer* playing, int numPlaying) const noexcept
{
    auto next = std::min (blockEnd, activeNotes.getEarliestEnd());

    for (int i = 0; i < numPlaying && next > now; ++i)
    {
        const auto& state = *playing[i].state;

        // A step starts where the counter stands at 0; it ends at the sample that brings
        // the counter up to the step's length (at once if a shorter length has left the
        // counter beyond it).
        if (state.sampleCounter == 0)
            return now;

        const auto samplesToEnd = (int64_t) playing[i].getCurrentStepLength() - 1 - state.sampleCounter;
        next = std::min (next, now + std::max ((int64_t) 0, samplesToEnd));
    }

    return next;
}

void Sequencer::playSample (int64_t now, int samplePosition, const PlayingLayer* playing, int numPlaying,
                            juce::MidiBuffer& midi) noexcept
{
    for (int i = 0; i < numPlaying; ++i)
    {
        const auto& layer = *playing[i].layer;
        auto& state = *playing[i].state;

        // The length of the step as it stands at the start of the sample, before a step
        // start moves an index outside the pattern back to 0.
        const auto stepLength = playing[i].getCurrentStepLength();

        if (state.sampleCounter == 0)
            startStep (layer, state, stepLength, midi, samplePosition, now);

        if (++state.sampleCounter >= stepLength)
        {
            state.sampleCounter = 0;
            state.advance (layer, randomDraws);
        }
    }

    // After the note-ons, so that a note whose countdown is 1 or less ends in its own sample.
    activeNotes.removeNotesDueBy (now, [&] (int noteNumber) { addNoteMessage (midi, 0x80, noteNumber, 0, samplePosition); });
}

void Sequencer::takeKeys (const juce::MidiBuffer& midi, int& heldNote,
                          std::array<PlayState, 3>& playStates, const LayerArray& layers) noexcept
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
                           juce::MidiBuffer& midi, int samplePosition, int64_t now) noexcept
{
    state.moveIntoPattern (layer);

    const auto& cell = layer.steps[(size_t) state.currentStep];

    if (cell.act)
        startNote (StepNote::getNoteNumber (layer, cell, state.octaveIndex, heldNote),
                   StepNote::getVelocity (cell.v),
                   getNoteCountdown (stepLength, layer.gateLength),
                   midi, samplePosition, now);
}

void Sequencer::startNote (int noteNumber, int velocity, int countdown, juce::MidiBuffer& midi,
                           int samplePosition, int64_t now) noexcept
{
    if (activeNotes.isFull())
        addNoteMessage (midi, 0x80, activeNotes.removeOldest(), 0, samplePosition);

    addNoteMessage (midi, 0x90, noteNumber, velocity, samplePosition);

    // A countdown of c ends the note c - 1 samples on, and one of 1 or less in this very
    // sample, after its note-on.
    activeNotes.add (noteNumber, now + std::max (countdown, 1) - 1);
}
