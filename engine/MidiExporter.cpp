#include "MidiExporter.h"

#include "AtomicFile.h"
#include "PlayState.h"
#include "RateTable.h"
#include "StepNote.h"

#include <cmath>

static_assert (MidiExporter::ticksPerQuarterNote == RateTable::ticksPerQuarterNote,
               "the rate table's tick lengths assume the file's time base");

namespace
{
    double roundToTick (double position) noexcept
    {
        return std::floor (position + 0.5);
    }

    /** Step lengths are exact ticks, fractional under swing, and the swing parity counts
        rendered steps, so the first step of every layer is the long one whichever cell
        it plays. Triplet rates are never swung here, and a swing of 0.01 or less counts
        as none.
    */
    double getStepDuration (const Layer& layer, int renderedSteps) noexcept
    {
        const auto ticks = (double) RateTable::getTicksPerStep (layer.rateIndex);

        if (! RateTable::isSwungInExport (layer.rateIndex) || ! (layer.swing > 0.01f))
            return ticks;

        const auto offset = (double) layer.swing * ticks;
        return renderedSteps % 2 == 0 ? ticks + offset : ticks - offset;
    }

    void addNote (juce::MidiMessageSequence& sequence, int channel, int noteNumber, int velocity,
                  double position, double length)
    {
        const auto end = MidiExporter::windowLengthInTicks;

        if (position + length > end)
            length = end - position;

        // Too short to survive rounding to whole ticks as a note with any length.
        if (! (length > 1.0))
            return;

        sequence.addEvent (juce::MidiMessage::noteOn (channel, noteNumber, (juce::uint8) velocity)
                               .withTimeStamp (roundToTick (position)));
        sequence.addEvent (juce::MidiMessage::noteOff (channel, noteNumber)
                               .withTimeStamp (roundToTick (position + length)));
    }

    void renderLayer (const Layer& layer, int channel, juce::MidiMessageSequence& sequence)
    {
        PlayState state;
        state.restart (layer);

        auto position = 0.0;

        // This always ends, whatever swing a file stores: a swung pair of steps adds up
        // to two plain steps, and a swing so large that the first step overshoots the
        // window ends it at once.
        for (int renderedSteps = 0; position < MidiExporter::windowLengthInTicks; ++renderedSteps)
        {
            const auto duration = getStepDuration (layer, renderedSteps);

            // A stored step count of 0 or less leaves no step in range (Backward starts
            // at -1); like playback, such a layer plays cell 0.
            state.moveIntoPattern (layer);

            const auto& cell = layer.steps[(size_t) state.currentStep];

            if (cell.act)
                addNote (sequence, channel,
                         StepNote::getNoteNumber (layer, cell, state.octaveIndex, MidiExporter::baseNote),
                         StepNote::getVelocity (cell.v),
                         position, (double) layer.gateLength * duration);

            state.advance (layer);
            position += duration;
        }
    }
}

juce::MidiMessageSequence MidiExporter::renderLayers (const LayerArray& layers)
{
    juce::MidiMessageSequence sequence;

    const auto anyLayerSoloed = isAnyLayerSoloed (layers);

    // The channel belongs to the layer, not to its rank among the audible ones.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].isAudible (anyLayerSoloed))
            renderLayer (layers[i], (int) i + 1, sequence);

    // Events at one tick keep the order they were added in (A before B before C, a
    // note-off before the next step's note-on). A note overlapping the next one of the
    // same pitch and channel is ended where that one starts.
    sequence.updateMatchedPairs();
    sequence.sort();

    return sequence;
}

bool MidiExporter::writeMidiFile (const juce::MidiMessageSequence& sequence, const juce::File& target)
{
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarterNote);
    midiFile.addTrack (sequence);

    // Written whole beside the target and moved over it, so a failed write or a target
    // that cannot be replaced never leaves a half-written file, or new data appended to
    // an old one.
    return AtomicFile::write (target, [&midiFile] (juce::OutputStream& out) { return midiFile.writeTo (out, 1); });
}
