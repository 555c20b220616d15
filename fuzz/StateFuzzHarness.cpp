#include "StateFuzzHarness.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/StateText.h"
#include "engine/StateXml.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    constexpr double sampleRate = 8000.0;      // low, so that a few blocks cover many steps
    constexpr int blockSize = 512;
    constexpr int numBlocks = 4;

    void require (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "state fuzzer: %s\n", what);
            std::abort();
        }
    }

    /** Made once and never destroyed. The two processors are put back to a new
        processor's state before every input, which is much cheaper than making them anew
        each time. libFuzzer leaves through exit(), where the framework's shutdown would
        run after some of its own statics are already gone.
    */
    struct FuzzingEnvironment
    {
        FuzzingEnvironment()
        {
            processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        }

        void startInput()
        {
            processor.layers.edit ([this] (LayerArray& l) { l = initialLayers; });
            processor.uiWidth = initialWidth;
            processor.uiHeight = initialHeight;
            processor.prepareToPlay (sampleRate, blockSize);
        }

        static juce::File makeHome()
        {
            // Processors make their presets folder in the home's Documents folder, which
            // must not be the user's. libFuzzer may end the process without running any
            // destructor, so the folder outlives it: scripts/fuzz.sh makes a new one for
            // each run (runs side by side never share it) and removes it afterwards. A
            // fuzzer started by hand, to replay a finding, makes a new one of its own and
            // leaves it in the temporary folder.
            const auto given = juce::SystemStats::getEnvironmentVariable ("CORVEL_FUZZ_HOME", {});
            const auto folder = juce::File::isAbsolutePath (given)
                                    ? juce::File (given)
                                    : TestSupport::TemporaryFolder::createIn (juce::File::getSpecialLocation (juce::File::tempDirectory),
                                                                              "corvel-fuzz-home");
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
            return folder;
        }

        juce::File home { makeHome() };
        juce::ScopedJuceInitialiser_GUI juce;
        KestrelAudioProcessor processor, copy;
        const LayerArray initialLayers { processor.layers.getLayers() };
        const int initialWidth = processor.uiWidth, initialHeight = processor.uiHeight;
        juce::AudioBuffer<float> audio { 2, blockSize };
    };

    FuzzingEnvironment& getEnvironment()
    {
        static auto* environment = new FuzzingEnvironment();
        return *environment;
    }

    void applyPresetText (KestrelAudioProcessor& processor, const std::vector<char>& bytes)
    {
        // The preset loader's own road: the file's bytes decoded and parsed, then applied.
        if (const auto xml = parsePresetFileContent (juce::MemoryBlock (bytes.data(), bytes.size())))
            processor.layers.edit ([&xml] (LayerArray& l) { loadStateFromXml (l, *xml); });
    }

    void checkRoundTrip (KestrelAudioProcessor& processor, KestrelAudioProcessor& copy)
    {
        // A chunk the writer made names every setting and every cell, so restoring it
        // replaces all that an earlier input left in the copy.
        juce::MemoryBlock first;
        processor.getStateInformation (first);
        copy.setStateInformation (first.getData(), (int) first.getSize());

        juce::MemoryBlock second;
        copy.getStateInformation (second);

        require (first == second, "a restored state did not write back the same chunk");
    }

    void checkPlayback (KestrelAudioProcessor& processor, juce::AudioBuffer<float>& audio)
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            juce::MidiBuffer midi;

            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 1.0f, blockSize);

            processor.processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                require (metadata.numBytes == 3, "an output message is not three bytes");
                require (metadata.data[0] == 0x90 || metadata.data[0] == 0x80, "an output message is not a note on channel 1");
                require (metadata.data[1] < 128 && metadata.data[2] < 128, "an output note or velocity is outside 0..127");
                require (metadata.samplePosition >= 0 && metadata.samplePosition < blockSize, "an output message lies outside its block");
            }

            for (int i = 0; i < 3; ++i)
            {
                // A position one below the first cell is where Backward waits with no
                // steps to play; it is corrected before any cell is read.
                const auto step = processor.getPlayheadStep (i);
                require (step >= -1 && step < Layer::maxSteps, "a playhead lies outside the 32 cells");
            }

            require (audio.getMagnitude (0, blockSize) == 0.0f, "the audio output is not silent");
        }
    }

    void checkEditor (KestrelAudioProcessor& processor)
    {
        // The window a host would open on this state: built and laid out at the size the
        // state stored, ticked once as its timer would, painted with every child (at a
        // small scale, which keeps each input cheap but draws all the same) and closed.
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

            require (editor->getWidth() >= 1000 && editor->getWidth() <= 1920
                       && editor->getHeight() >= 600 && editor->getHeight() <= 1080,
                     "the window opened at a size outside its limits");

            dynamic_cast<juce::Timer&> (*editor).timerCallback();

            const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 0.25f);
            require (image.isValid(), "the window could not be painted");

            processor.editorBeingDeleted (editor.get());
        }

        // What the window posted (its controls' value changes, repaints) is delivered now,
        // so that nothing piles up from one input to the next.
        TestSupport::dispatchPendingMessages();
    }
}

void initialiseStateFuzzing()
{
    getEnvironment();
}

void runStateFuzzInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return;

    auto& environment = getEnvironment();
    auto& processor = environment.processor;
    environment.startInput();

    // A copy of exactly the payload's size, so that any read past its end is caught.
    const std::vector<char> payload (data + 1, data + size);

    if ((data[0] & 1) == 0)
        processor.setStateInformation (payload.data(), (int) payload.size());
    else
        applyPresetText (processor, payload);

    for (const auto& layer : processor.layers.getLayers())
        require (layer.getPlayableSteps() >= 0 && layer.getPlayableSteps() <= Layer::maxSteps,
                 "a layer would walk beyond its 32 cells");

    checkRoundTrip (processor, environment.copy);
    checkPlayback (processor, environment.audio);

    // Opening a window costs several times what the rest does, so only the inputs that
    // ask for it pay for it, and the others keep the engine's checks fast.
    if ((data[0] & 2) != 0)
        checkEditor (processor);
}
