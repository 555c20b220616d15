// Times processBlock under a heavy but ordinary load and prints how many times faster
// than real time it runs. Usage: processblock_benchmark [seconds to measure, default 2]

#include "engine/KestrelAudioProcessor.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const double secondsToMeasure = argc > 1 ? std::atof (argv[1]) : 2.0;

    KestrelAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // Three audible layers at 1/32, gate 2.0, every cell on: a note-on every 3000 samples
    // per layer at 120 bpm, each sounding over the next step too.
    processor.layers.edit ([] (LayerArray& layers)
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
    });

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    auto playBlock = [&]
    {
        processor.processBlock (audio, midi);
        midi.clear();   // the host takes the output; the key stays held
    };

    for (int i = 0; i < 1000; ++i)
        playBlock();

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t blocks = 0;
    double elapsed = 0.0;

    while (elapsed < secondsToMeasure)
    {
        for (int i = 0; i < 1000; ++i)
            playBlock();

        blocks += 1000;
        elapsed = std::chrono::duration<double> (Clock::now() - start).count();
    }

    const auto audioSeconds = (double) blocks * blockSize / sampleRate;

    std::printf ("processBlock: 3 layers at 1/32, gate 2.0, every cell on, %.0f Hz, %d-sample blocks, key held\n",
                 sampleRate, blockSize);
    std::printf ("%lld blocks (%.1f s of audio) in %.3f s: %.2f us per block, %.0fx faster than real time\n",
                 (long long) blocks, audioSeconds, elapsed, elapsed / (double) blocks * 1.0e6, audioSeconds / elapsed);
    return 0;
}
