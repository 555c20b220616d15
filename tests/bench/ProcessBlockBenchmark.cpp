// Times playback on a dense load and on an idle one, event jumps (Sequencer) against the
// per-sample reference (ReferenceSequencer) in one run, and prints the ratios; then the
// whole processBlock call, for scale.
// Usage: processblock_benchmark [seconds per measurement round, default 0.5]

#include "engine/KestrelAudioProcessor.h"
#include "tests/support/ReferenceSequencer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr double samplesPerBeat = sampleRate * 60.0 / 120.0;
    constexpr int blockSize = 512;
    constexpr int numRounds = 5;

    /** Three audible layers at 1/32, gate 2.0, every cell on: a note-on every 3000 samples
        per layer at 120 bpm, each sounding over the next step too.
    */
    void setUpDenseLayers (LayerArray& layers)
    {
        for (size_t i = 0; i < layers.size(); ++i)
        {
            auto& l = layers[i];
            l.isActive = true;
            l.rateIndex = 3;
            l.gateLength = 2.0f;
            l.swing = 0.1f;
            l.direction = (int) i;
            l.octaveRange = 2;

            for (size_t s = 0; s < l.steps.size(); ++s)
                l.steps[s] = { (int) (s * 7 % 25) - 12, 0.8f, true };
        }
    }

    /** Nanoseconds per block of playBlock: the fastest of a few rounds, after a warm-up
        that brings the load to its steady state (notes sounding, if any).
    */
    template <typename PlayBlock>
    double timePerBlock (PlayBlock&& playBlock, double secondsPerRound)
    {
        using Clock = std::chrono::steady_clock;

        for (int i = 0; i < 2000; ++i)
            playBlock();

        auto best = 1.0e30;

        for (int round = 0; round < numRounds; ++round)
        {
            const auto start = Clock::now();
            int64_t blocks = 0;
            double elapsed = 0.0;

            while (elapsed < secondsPerRound)
            {
                for (int i = 0; i < 1000; ++i)
                    playBlock();

                blocks += 1000;
                elapsed = std::chrono::duration<double> (Clock::now() - start).count();
            }

            best = std::min (best, elapsed / (double) blocks * 1.0e9);
        }

        return best;
    }

    /** Plays the layers through a sequencer, the key pressed in the first block or never;
        the host takes each block's output and the key stays as it is.
    */
    template <typename SequencerType>
    double timeSequencer (const LayerArray& layers, bool keyHeld, double secondsPerRound)
    {
        auto sequencer = std::make_unique<SequencerType>();
        juce::MidiBuffer midi;
        midi.ensureSize (2048);

        if (keyHeld)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        return timePerBlock ([&]
        {
            sequencer->process (midi, blockSize, samplesPerBeat, layers);
            midi.clear();
        }, secondsPerRound);
    }

    double timeProcessBlock (bool keyHeld, double secondsPerRound)
    {
        KestrelAudioProcessor processor;
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.layers.edit (setUpDenseLayers);

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (2048);

        if (keyHeld)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        return timePerBlock ([&]
        {
            processor.processBlock (audio, midi);
            midi.clear();
        }, secondsPerRound);
    }

    void compare (const char* load, const LayerArray& layers, bool keyHeld, double secondsPerRound)
    {
        const auto reference = timeSequencer<ReferenceSequencer> (layers, keyHeld, secondsPerRound);
        const auto events = timeSequencer<Sequencer> (layers, keyHeld, secondsPerRound);

        std::printf ("  %s\n", load);
        std::printf ("    per-sample reference  %10.1f ns per block\n", reference);
        std::printf ("    event jumps           %10.1f ns per block  %8.1fx faster\n", events, reference / events);
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    const auto secondsPerRound = argc > 1 ? std::atof (argv[1]) : 0.5;

    LayerArray layers;
    setUpDenseLayers (layers);

    std::printf ("Playback of %d-sample blocks at %.0f Hz and 120 bpm, fastest of %d rounds of %.1f s:\n",
                 blockSize, sampleRate, numRounds, secondsPerRound);

    compare ("dense: 3 layers at 1/32, gate 2.0, every cell on, a key held", layers, true, secondsPerRound);
    compare ("idle: the same layers, no key held", layers, false, secondsPerRound);

    const auto dense = timeProcessBlock (true, secondsPerRound);
    const auto idle = timeProcessBlock (false, secondsPerRound);

    std::printf ("The whole processBlock call with event jumps: dense %.1f ns, idle %.1f ns per block"
                 " (%.0fx and %.0fx faster than real time)\n",
                 dense, idle, blockSize / sampleRate * 1.0e9 / dense, blockSize / sampleRate * 1.0e9 / idle);
    return 0;
}
