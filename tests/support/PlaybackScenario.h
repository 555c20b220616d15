#pragma once

#include "engine/Layer.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

/** A run of playback as a host would drive it: block after block, each with its size,
    its tempo, the layers as the block's start finds them and the key messages it
    carries, now and then after a prepareToPlay.

    The blocks can be written out by hand or made from bytes (fromBytes), which is how
    the differential test makes thousands of them and the playback fuzzer makes its own.
*/
struct PlaybackScenario
{
    struct Block
    {
        int numSamples = 512;
        double samplesPerBeat = 24000.0;
        LayerArray layers;
        juce::MidiBuffer incoming;
        bool resetFirst = false;
    };

    /** The seed both playbacks' Random moves draw from. */
    int64_t drawSeed = 1;
    std::vector<Block> blocks;

    /** A scenario chosen by the bytes: settings of every kind, values far outside the
        editor's ranges included, key presses and releases, block sizes down to 0, edits
        and tempo changes between blocks. It stays short enough to play in milliseconds.
    */
    static PlaybackScenario fromBytes (const uint8_t* data, size_t size);

    /** The framework's MIDI buffer takes time in proportion to the events already in it
        for each one it adds, so a block of many short steps costs the square of their
        number. This many samples hold a few dozen of the shortest step the layers may
        take at that tempo (at least 64), which keeps any block quick to play.
    */
    static int getQuickBlockSizeLimit (const LayerArray& layers, double samplesPerBeat);
};
