/*
 * Drives the processor block by block and records what it sends back. Messages queued with queue,
 * pressKey or releaseKey wait in incoming until the next processBlock swaps them into that block's
 * MIDI buffer. After the processor runs, the same buffer holds its output, and each event is
 * stored with the block's start position plus its offset inside the block. run and runUntil split
 * a span into blocks, and the getters filter the recorded events. Layer edits and key presses must
 * come before the run that should see them.
 */
#include "PlaybackRig.h"

#include <algorithm>
#include <iomanip>

std::ostream& operator<< (std::ostream& out, const RecordedEvent& event)
{
    // Prints an event like "@3599 [80 3c 00]", which is sample 3599 with the bytes 0x80, 60 and 0
    // as two-digit hex.
    out << "@" << event.sample << " [";

    for (size_t i = 0; i < event.bytes.size(); ++i)
        out << (i > 0 ? " " : "") << std::hex << std::setw (2) << std::setfill ('0') << (int) event.bytes[i] << std::dec;

    return out << "]";
}

PlaybackRig::PlaybackRig (double sampleRate)
{
    // The layout and sample rate are set before prepareToPlay, which gets the same rate; 512 is
    // also run's default block size.
    processor.setPlayConfigDetails (2, 2, sampleRate, 512);
    processor.prepareToPlay (sampleRate, 512);
}

void PlaybackRig::editLayer (int layerIndex, const std::function<void (Layer&)>& edit)
{
    // The edit goes through layers.edit like any other edit, and the callback only touches the
    // layer at layerIndex.
    processor.layers.edit ([&] (LayerArray& layers) { edit (layers[(size_t) layerIndex]); });
}

void PlaybackRig::editLayers (const std::function<void (LayerArray&)>& edit)
{
    processor.layers.edit ([&] (LayerArray& layers) { edit (layers); });
}

void PlaybackRig::queue (const juce::MidiMessage& message, int positionInBlock)
{
    // Several messages queued before one block all go with that block.
    incoming.addEvent (message, positionInBlock);
}

void PlaybackRig::pressKey (int note, int positionInBlock, int channel)
{
    queue (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), positionInBlock);
}

void PlaybackRig::releaseKey (int note, int positionInBlock, int channel)
{
    queue (juce::MidiMessage::noteOff (channel, note), positionInBlock);
}

void PlaybackRig::processBlock (int numSamples)
{
    // The buffer only ever grows, to at least 512 samples, so a later smaller block reuses it.
    if (audio.getNumSamples() < numSamples || audio.getNumChannels() == 0)
        audio.setSize (2, juce::jmax (numSamples, 512));

    // Wraps audio's channel pointers without copying, limited to numSamples, e.g. a 64-sample view
    // of a 512-sample buffer.
    juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), numSamples);
    juce::MidiBuffer midi;
    // Swapping with an empty buffer leaves incoming empty, so each queued message is handed to one
    // block only.
    midi.swapWith (incoming);

    processor.processBlock (block, midi);

    // midi now holds the processor's output; an event at offset 15 in the block starting at 3584
    // is recorded at 3599.
    for (const auto metadata : midi)
        events.push_back ({ position + metadata.samplePosition,
                            std::vector<juce::uint8> (metadata.data, metadata.data + metadata.numBytes) });

    // Advanced only after recording, so the offsets above are added to this block's start.
    position += numSamples;
}

void PlaybackRig::run (int64_t numSamples, int blockSize)
{
    // Counted from the current position, so successive runs continue where the last one stopped.
    runUntil (position + numSamples, blockSize);
}

void PlaybackRig::runUntil (int64_t samplePosition, int blockSize)
{
    // The last block is shorter: run (6000) gives eleven blocks of 512 (5632 samples), then one of
    // 368. If the target is not ahead of position, no block runs and queued messages keep waiting.
    while (position < samplePosition)
        processBlock ((int) std::min ((int64_t) blockSize, samplePosition - position));
}

std::vector<RecordedEvent> PlaybackRig::getNoteOns() const
{
    std::vector<RecordedEvent> result;
    // isNoteOn only checks the status, so a note-on with velocity 0 counts as a note-on here.
    std::copy_if (events.begin(), events.end(), std::back_inserter (result), [] (const auto& e) { return e.isNoteOn(); });
    return result;
}

std::vector<RecordedEvent> PlaybackRig::getNoteOffs() const
{
    std::vector<RecordedEvent> result;
    std::copy_if (events.begin(), events.end(), std::back_inserter (result), [] (const auto& e) { return e.isNoteOff(); });
    return result;
}

std::vector<int64_t> PlaybackRig::getNoteOnSamples() const
{
    std::vector<int64_t> result;

    // Same order as getNoteOns, which keeps the recording order.
    for (const auto& e : getNoteOns())
        result.push_back (e.sample);

    return result;
}

std::vector<int64_t> PlaybackRig::getNoteOffSamples() const
{
    std::vector<int64_t> result;

    for (const auto& e : getNoteOffs())
        result.push_back (e.sample);

    return result;
}

std::vector<int> PlaybackRig::getNoteOnNumbers() const
{
    std::vector<int> result;

    for (const auto& e : getNoteOns())
        result.push_back (e.getNote());

    return result;
}

void switchOnEveryCell (Layer& layer, int offsetPerCell)
{
    // Covers every cell in the array, not just the first numSteps.
    for (size_t i = 0; i < layer.steps.size(); ++i)
    {
        layer.steps[i].act = true;
        // With an offset of 1, cell 3 gets the offset 3.
        layer.steps[i].n = (int) i * offsetPerCell;
    }
}
