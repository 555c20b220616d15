#pragma once

#include "engine/KestrelAudioProcessor.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

/** One MIDI message the processor sent, at its sample position counted from the start
    of the run (not from the start of its block), so that runs cut into different
    blocks can be compared event by event.
*/
struct RecordedEvent
{
    int64_t sample = 0;
    std::vector<juce::uint8> bytes;

    bool isNoteOn() const noexcept      { return bytes.size() == 3 && (bytes[0] & 0xf0) == 0x90; }
    bool isNoteOff() const noexcept     { return bytes.size() == 3 && (bytes[0] & 0xf0) == 0x80; }
    int getNote() const noexcept        { return bytes.size() > 1 ? bytes[1] : -1; }
    int getVelocity() const noexcept    { return bytes.size() > 2 ? bytes[2] : -1; }

    bool operator== (const RecordedEvent& other) const   { return sample == other.sample && bytes == other.bytes; }
    bool operator!= (const RecordedEvent& other) const   { return ! operator== (other); }
};

std::ostream& operator<< (std::ostream& out, const RecordedEvent& event);

/** Drives a real processor the way a host does: prepared at a sample rate, fed blocks
    of audio and MIDI, and every outgoing message collected with its absolute sample
    position.

    Incoming messages are queued and handed to the next block. The processor acts on a
    key at the start of the block that carries it, so a key press "at sample t" means a
    block that starts at t.
*/
class PlaybackRig final
{
public:
    explicit PlaybackRig (double sampleRate = 48000.0);

    KestrelAudioProcessor processor;

    void editLayer (int layerIndex, const std::function<void (Layer&)>& edit);
    void editLayers (const std::function<void (LayerArray&)>& edit);

    /** Queues a message for the next block, at a sample position within that block. */
    void queue (const juce::MidiMessage& message, int positionInBlock = 0);
    void pressKey (int note, int positionInBlock = 0, int channel = 1);
    void releaseKey (int note, int positionInBlock = 0, int channel = 1);

    /** One block of numSamples samples, the queued messages as its incoming MIDI. */
    void processBlock (int numSamples);

    /** numSamples more samples in blocks of blockSize (the last one shorter if need
        be); the queued messages go with the first block.
    */
    void run (int64_t numSamples, int blockSize = 512);

    /** Runs on until the absolute sample position, in blocks of blockSize. */
    void runUntil (int64_t samplePosition, int blockSize = 512);

    int64_t getPosition() const noexcept                          { return position; }
    const std::vector<RecordedEvent>& getEvents() const noexcept   { return events; }
    void clearEvents()                                             { events.clear(); }

    std::vector<RecordedEvent> getNoteOns() const;
    std::vector<RecordedEvent> getNoteOffs() const;
    std::vector<int64_t> getNoteOnSamples() const;
    std::vector<int64_t> getNoteOffSamples() const;
    std::vector<int> getNoteOnNumbers() const;

private:
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer incoming;
    int64_t position = 0;
    std::vector<RecordedEvent> events;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackRig)
};

/** Switches every cell on; cell i gets the note offset i × offsetPerCell. With the
    Chromatic scale and an offset of 1 the note number then tells which cell sounded.
*/
void switchOnEveryCell (Layer& layer, int offsetPerCell = 0);
