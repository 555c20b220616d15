#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    /** The layers as the editing thread's k-th edit leaves them. Every field it sets is
        derived from k, and k itself is stored as each layer's octave range (k + 1), so
        any copy can be checked for being one whole edit rather than a mix of two.
    */
    LayerArray layersOfEdit (int k)
    {
        LayerArray layers;

        for (int i = 0; i < 3; ++i)
        {
            auto& l = layers[(size_t) i];
            l.isActive = true;
            l.scaleType = 0;
            l.numSteps = 1 + (k + i) % 32;
            l.rateIndex = (k + i) % 6;
            l.direction = (k + i) % 4;
            l.octaveRange = 1 + k;
            l.transpose = (k + 5 * i) % 25 - 12;
            l.rateLocked = (k + i) % 2 == 0;

            for (int s = 0; s < Layer::maxSteps; ++s)
            {
                auto& cell = l.steps[(size_t) s];
                cell.act = (k + s) % 3 != 0;
                cell.n = (k + s + i) % 49 - 24;
            }
        }

        return layers;
    }

    bool sameLayer (const Layer& a, const Layer& b)
    {
        for (size_t s = 0; s < a.steps.size(); ++s)
            if (a.steps[s].n != b.steps[s].n || ! TestSupport::exactlyEqual (a.steps[s].v, b.steps[s].v)
                || a.steps[s].act != b.steps[s].act)
                return false;

        return a.isActive == b.isActive && a.isMuted == b.isMuted && a.isSoloed == b.isSoloed
            && a.numSteps == b.numSteps && TestSupport::exactlyEqual (a.swing, b.swing)
            && TestSupport::exactlyEqual (a.gateLength, b.gateLength)
            && a.scaleType == b.scaleType && a.rootNote == b.rootNote && a.transpose == b.transpose
            && a.rateIndex == b.rateIndex && a.direction == b.direction && a.octaveRange == b.octaveRange
            && a.rateLocked == b.rateLocked && a.scaleLocked == b.scaleLocked && a.rootLocked == b.rootLocked
            && a.transLocked == b.transLocked && a.stepsLocked == b.stepsLocked && a.dirLocked == b.dirLocked
            && a.octLocked == b.octLocked && a.gateLocked == b.gateLocked && a.swingLocked == b.swingLocked;
    }

    bool sameLayers (const LayerArray& a, const LayerArray& b)
    {
        return sameLayer (a[0], b[0]) && sameLayer (a[1], b[1]) && sameLayer (a[2], b[2]);
    }

    int editOf (const Layer& layer)   { return layer.octaveRange - 1; }

    bool isWholeEdit (const LayerArray& layers)
    {
        return sameLayers (layers, layersOfEdit (editOf (layers[0])));
    }

    bool isValidNoteMessage (const juce::MidiMessageMetadata& m)
    {
        return m.numBytes == 3 && (m.data[0] == 0x90 || m.data[0] == 0x80) && m.data[1] < 128 && m.data[2] < 128;
    }

    template <typename Condition>
    void waitFor (Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

        while (! condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

TEST (Concurrency, PlaybackEditsReadsAndStateCallsShareTheProcessorSafely)
{
    KestrelAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    processor.layers.edit ([] (LayerArray& layers) { layers = layersOfEdit (0); });

    std::atomic<bool> stopAudio { false }, stopEdits { false }, stopReaders { false }, stopState { false };
    std::atomic<int64_t> blocks { 0 }, edits { 0 }, reads { 0 }, stateCalls { 0 };
    std::atomic<int64_t> badMessages { 0 }, noteOns { 0 }, tornCopies { 0 }, badPlayheads { 0 };
    std::atomic<int> lastEdit { 0 };

    // The host's audio thread, holding one key down all the time.
    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        while (! stopAudio)
        {
            processor.processBlock (audio, midi);

            for (const auto m : midi)
            {
                badMessages += isValidNoteMessage (m) ? 0 : 1;
                noteOns += m.data[0] == 0x90 ? 1 : 0;
            }

            midi.clear();
            ++blocks;
        }
    });

    // The editor: whole-layer edits and its window size.
    std::thread editThread ([&]
    {
        for (int k = 1; ! stopEdits; ++k)
        {
            const auto edited = layersOfEdit (k);
            processor.layers.edit ([&] (LayerArray& layers) { layers = edited; });
            processor.uiWidth = 400 + k % 1000;
            processor.uiHeight = 300 + k % 700;
            lastEdit = k;
            ++edits;
        }
    });

    // The editor's painting and the export: copies of the layers and the playheads.
    std::thread readThread ([&]
    {
        while (! stopReaders)
        {
            tornCopies += isWholeEdit (processor.layers.getLayers()) ? 0 : 1;

            for (int i = 0; i < 3; ++i)
            {
                const auto layer = processor.layers.getLayer (i);
                tornCopies += sameLayer (layer, layersOfEdit (editOf (layer))[(size_t) i]) ? 0 : 1;

                const auto step = processor.getPlayheadStep (i);
                badPlayheads += (step >= -1 && step < Layer::maxSteps) ? 0 : 1;
            }

            tornCopies += processor.uiWidth.load() >= 100 && processor.uiHeight.load() >= 100 ? 0 : 1;
            ++reads;
        }
    });

    // The host saving and restoring the state on a thread of its own.
    std::thread stateThread ([&]
    {
        while (! stopState)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());
            ++stateCalls;
        }
    });

    // A while of racing, however busy the machine, and then at least a few rounds of
    // every thread, however slowly the machine lets them run.
    std::this_thread::sleep_for (std::chrono::milliseconds (1500));
    waitFor ([&] { return blocks > 10 && edits > 10 && reads > 10 && stateCalls > 10 && noteOns > 0; });

    // The state thread stops first, so that the editor's edits are the last word.
    stopState = true;
    stateThread.join();

    const auto editsBeforeLast = edits.load();
    waitFor ([&] { return edits.load() > editsBeforeLast + 2; });
    stopEdits = true;
    editThread.join();

    stopReaders = true;
    readThread.join();

    // With nothing holding the lock, the audio thread takes the last edit within a block.
    const auto blocksBeforeLast = blocks.load();
    waitFor ([&] { return blocks.load() > blocksBeforeLast + 2; });
    stopAudio = true;
    audioThread.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (edits.load(), 10);
    EXPECT_GT (reads.load(), 10);
    EXPECT_GT (stateCalls.load(), 10);
    EXPECT_GT (noteOns.load(), 0);
    EXPECT_EQ (badMessages.load(), 0);
    EXPECT_EQ (tornCopies.load(), 0);
    EXPECT_EQ (badPlayheads.load(), 0);

    const auto k = lastEdit.load();
    EXPECT_TRUE (sameLayers (processor.layers.getLayers(), layersOfEdit (k))) << "the layers are the last edit, " << k;
    EXPECT_EQ (processor.uiWidth.load(), 400 + k % 1000);
    EXPECT_EQ (processor.uiHeight.load(), 300 + k % 700);

    // And playback plays it: a new key starts every layer on its first cell (the last one
    // for Backward), whose offset the Chromatic scale keeps as it is.
    juce::AudioBuffer<float> audio (2, 16);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);

    std::vector<int> notesAtStart, expectedNotes;

    for (const auto m : midi)
        if (m.samplePosition == 0 && m.data[0] == 0x90)
            notesAtStart.push_back (m.data[1]);

    for (const auto& layer : layersOfEdit (k))
    {
        const auto& first = layer.steps[(size_t) (layer.direction == 1 ? layer.numSteps - 1 : 0)];

        if (first.act)
            expectedNotes.push_back (juce::jlimit (0, 127, 64 + first.n + layer.transpose));
    }

    EXPECT_EQ (notesAtStart, expectedNotes);
}
