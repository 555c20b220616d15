/*  Writes the state fuzzer's seed corpus into the folder named by its argument: real
    state chunks and real preset files of a few differently configured processors, each
    behind the first byte that picks its road in the fuzzer (0 chunk, 1 preset text, and
    2 and 3 for the same with the editor opened on the result).
    The configurations are fixed, so the corpus is the same on every run.
*/

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/TemporaryFolder.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace
{
    // One processor setup: its name goes into the seed file names and the preset name, the width
    // and height into the processor's editor size, and edit changes the three layers.
    struct Configuration
    {
        const char* name;
        int width, height;
        std::function<void (LayerArray&)> edit;
    };

    // Calls edit on each of the Layer::maxSteps cells with its index, so an edit can vary by
    // position.
    void everyCell (Layer& layer, const std::function<void (Step&, int)>& edit)
    {
        for (int s = 0; s < Layer::maxSteps; ++s)
            edit (layer.steps[(size_t) s], s);
    }

    // Four fixed setups: "new" keeps a new processor's state, and "edges" stores values far
    // outside the editor's ranges, which the readers must then clamp.
    const Configuration configurations[] =
    {
        { "new", 1150, 650, [] (LayerArray&) {} },

        { "patterns", 1400, 800, [] (LayerArray& l)
        {
            for (int i = 0; i < 3; ++i)
            {
                auto& layer = l[(size_t) i];
                layer.isActive = true;
                // 8, 16 and 24 steps for layers 0, 1 and 2.
                layer.numSteps = 8 + 8 * i;
                layer.rateIndex = i + 1;
                layer.direction = i;
                layer.octaveRange = 1 + i;
                layer.swing = 0.15f * (float) i;
                layer.gateLength = 0.3f + 0.2f * (float) i;
                layer.scaleType = 2 + i;
                layer.rootNote = 3 * i;
                // -12, 0 and +12 semitones for layers 0, 1 and 2.
                layer.transpose = 12 * (i - 1);
                layer.rateLocked = layer.gateLocked = i == 1;
                everyCell (layer, [i] (Step& cell, int s)
                {
                    cell.act = (s + i) % 2 == 0;
                    // (s × 5) % 49 lies in 0..48, so offsets run over -24..24: s = 0 gives -24, s
                    // = 31 gives 155 % 49 − 24 = -16.
                    cell.n = (s * 5) % 49 - 24;
                    // From 0.1 at s = 0 up to 1.03 at s = 31, just above 1.
                    cell.v = 0.1f + 0.03f * (float) s;
                });
            }
        } },

        { "random-solo", 640, 480, [] (LayerArray& l)
        {
            l[0].direction = 3;
            l[0].octaveRange = 4;
            l[0].numSteps = 32;
            l[1].isActive = true;
            l[1].isSoloed = true;
            l[1].isMuted = true;
            l[2].isMuted = true;
            // Every third cell from 0 is silent; offsets run from -16 to 15.
            everyCell (l[0], [] (Step& cell, int s) { cell.act = s % 3 != 0; cell.n = s - 16; });
        } },

        { "edges", 99, -5, [] (LayerArray& l)
        {
            l[0].numSteps = 1000;
            l[0].direction = 1;
            l[1].isActive = true;
            l[1].numSteps = 0;
            l[1].direction = 2;
            l[1].rateIndex = 99;
            l[1].gateLength = std::numeric_limits<float>::infinity();
            l[2].isActive = true;
            l[2].numSteps = -7;
            l[2].swing = -3.0f;
            l[2].scaleType = -1;
            l[2].transpose = std::numeric_limits<int>::max();
            everyCell (l[0], [] (Step& cell, int s)
            {
                cell.act = true;
                // The int minimum alternates with a large offset; StepNote sums in 64 bits and
                // limits the note to 0..127.
                cell.n = s % 2 == 0 ? std::numeric_limits<int>::min() : 1000000;
                // s = 0 falls on the NaN branch, so the tiny single-precision values start at s =
                // 1.
                cell.v = s % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : 5.0e-45f * (float) s;
            });
        } },
    };

    // The first byte picks the fuzzer's road: bit 0 set means preset text, bit 1 set means the
    // editor is opened; the rest is the state's bytes.
    void writeSeed (const juce::File& folder, const juce::String& name, char road, const juce::MemoryBlock& bytes)
    {
        juce::MemoryBlock seed (&road, 1);
        seed.append (bytes.getData(), bytes.getSize());
        folder.getChildFile (name).replaceWithData (seed.getData(), seed.getSize());
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }

    // The presets are saved into a private home, then copied into the corpus.
    const TestSupport::TemporaryFolder home { "corvel-seed-home" };
    // Set before any processor exists, so the presets folder they make lands in the private home.
    setenv ("HOME", home.getFolder().getFullPathName().toRawUTF8(), 1);

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    {
        juce::ScopedJuceInitialiser_GUI juce;

        for (const auto& configuration : configurations)
        {
            KestrelAudioProcessor processor;
            processor.uiWidth = configuration.width;
            processor.uiHeight = configuration.height;
            // Layer edits go through layers.edit rather than touching the array directly.
            processor.layers.edit (configuration.edit);

            juce::MemoryBlock chunk;
            processor.getStateInformation (chunk);
            writeSeed (folder, juce::String ("chunk-") + configuration.name, 0, chunk);
            // The same bytes again under road 2, so the fuzzer also opens the editor on this
            // state.
            writeSeed (folder, juce::String ("chunk-window-") + configuration.name, 2, chunk);

            processor.savePreset (configuration.name);
            juce::MemoryBlock preset;
            // savePreset writes "<name>.xml" into the presets folder; its bytes are read back as a
            // preset file would be.
            KestrelAudioProcessor::getPresetsFolder().getChildFile (juce::String (configuration.name) + ".xml").loadFileAsData (preset);
            writeSeed (folder, juce::String ("preset-") + configuration.name, 1, preset);
            writeSeed (folder, juce::String ("preset-window-") + configuration.name, 3, preset);
        }
    }

    return 0;
}
