#include "ScopedHeapCallCounter.h"
#include "TempoPlayHead.h"

#include "engine/KestrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace
{
    // Keeps the optimiser from dropping allocations that the counter must see.
    void* volatile sink = nullptr;

    std::string describe (const HeapCalls& calls)
    {
        return "operator new " + std::to_string (calls.operatorNew) + ", operator delete " + std::to_string (calls.operatorDelete)
             + ", malloc " + std::to_string (calls.mallocs) + ", free " + std::to_string (calls.frees);
    }
}

TEST (RealtimeSafety, CounterSeesEveryKindOfHeapCallOnItsOwnThreadOnly)
{
    ASSERT_TRUE (ScopedHeapCallCounter::seesMalloc());

    HeapCalls calls;

    {
        ScopedHeapCallCounter counter (calls);

        auto* numbers = new std::vector<int> (100);
        sink = numbers;
        delete numbers;

        sink = std::malloc (64);
        std::free (sink);
    }

    EXPECT_GE (calls.operatorNew, 2);
    EXPECT_GE (calls.operatorDelete, 2);
    EXPECT_GE (calls.mallocs, 3);
    EXPECT_GE (calls.frees, 3);

    // A framework buffer that has to grow allocates with malloc, not operator new.
    HeapCalls growing;

    {
        juce::MidiBuffer midi;
        ScopedHeapCallCounter counter (growing);

        for (int i = 0; i < 200; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), i);
    }

    EXPECT_GT (growing.mallocs, 0) << describe (growing);

    // Another thread's allocations, made while this one counts, are its own.
    HeapCalls elsewhere;
    std::atomic<int> stage { 0 };

    std::thread other ([&]
    {
        while (stage.load() == 0)
            std::this_thread::yield();

        sink = new int (1);
        delete static_cast<int*> (sink);
        stage = 2;
    });

    {
        ScopedHeapCallCounter counter (elsewhere);
        stage = 1;

        while (stage.load() != 2)
            std::this_thread::yield();
    }

    other.join();
    EXPECT_EQ (elsewhere.getTotal(), 0) << describe (elsewhere);
}

TEST (RealtimeSafety, SteadyPlaybackMakesNoHeapCall)
{
    KestrelAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    // 960 bpm: 1/32 steps of 375 samples, 1/16 T steps of 500.
    TempoPlayHead playHead (960.0);
    processor.setPlayHead (&playHead);

    // Three audible layers, every cell on. C's gate keeps its notes for ever, so the list
    // of sounding notes fills up and every new note has to end the oldest one.
    processor.layers.edit ([] (LayerArray& layers)
    {
        for (size_t i = 0; i < layers.size(); ++i)
        {
            auto& l = layers[i];
            l.isActive = true;

            for (size_t s = 0; s < l.steps.size(); ++s)
                l.steps[s] = { (int) (s * 5 % 49) - 24, 0.3f + 0.02f * (float) s, true };

            l.numSteps = 32;
            l.rateIndex = i == 1 ? 5 : 3;
            l.gateLength = i == 2 ? 1.0e6f : 12.0f;
            l.direction = (int) i + 1;    // Backward, Ping-Pong, Random
            l.octaveRange = 3;
            l.swing = 0.2f;
        }
    });

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);   // as much as the VST3 wrapper reserves for its MIDI buffer

    const int blockSizes[] = { 512, 512, 64, 1, 0, 333, 512, 128 };
    HeapCalls calls;
    int64_t noteOns = 0;

    auto playBlock = [&] (int index, bool counted)
    {
        midi.clear();

        // Keys as a player uses them: a press, a second key over it, its release (idle
        // until the next press, notes still ending), a controller now and then.
        switch (index % 40)
        {
            case 0:  midi.addEvent (juce::MidiMessage::noteOn (1, 48 + index % 24, (juce::uint8) 100), 0); break;
            case 13: midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 100); break;
            case 29: midi.addEvent (juce::MidiMessage::noteOff (2, 60), 7); break;
            case 31: midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 5); break;
            default: break;
        }

        // Edits arrive between blocks, as from the editor: settings, cells, every direction.
        if (index % 3 == 1)
        {
            processor.layers.edit ([index] (LayerArray& layers)
            {
                auto& l = layers[(size_t) (index % 2)];
                l.transpose = index % 25 - 12;
                l.steps[(size_t) (index % 32)].n = index % 49 - 24;
                l.numSteps = 1 + index % 32;
                l.direction = index % 5;
                l.swing = (float) (index % 11) * 0.05f;
            });
        }

        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, blockSizes[index % 8]);

        {
            std::optional<ScopedHeapCallCounter> counter;

            if (counted)
                counter.emplace (calls);

            processor.processBlock (block, midi);
        }

        for (const auto metadata : midi)
            noteOns += (metadata.data[0] & 0xf0) == 0x90 ? 1 : 0;
    };

    for (int i = 0; i < 400; ++i)
        playBlock (i, false);

    noteOns = 0;

    for (int i = 400; i < 6400; ++i)
        playBlock (i, true);

    EXPECT_EQ (calls.getTotal(), 0) << describe (calls);
    EXPECT_GT (noteOns, 3000) << "the blocks counted were busy ones";
}
