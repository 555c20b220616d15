// An export that the disk cuts short is no export. A nearly full disk takes only the first
// part of a write and says so by the count it returns, not by an error: a file missing
// its end must never be handed on as the patterns, nor take the place of an earlier
// export. The writes are cut by the system's own limit on Linux and in place of WriteFile
// on Windows (see ScopedShortWrites).

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedShortWrites.h"
#include "tests/support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace ExportTest;
using namespace TestSupport;

namespace
{
    /** Every cell of all three layers on, at the fastest rate: an export of a few KB. */
    LayerArray makeBusyLayers()
    {
        LayerArray layers;

        for (auto& layer : layers)
        {
            layer.isActive = true;
            layer.numSteps = Layer::maxSteps;
            layer.rateIndex = 3;
            switchOnCells (layer, Layer::maxSteps, true);
        }

        return layers;
    }

    /** The file an export of these layers must hold, written by the framework to memory. */
    std::string getExpectedBytes (const LayerArray& layers)
    {
        juce::MidiFile file;
        file.setTicksPerQuarterNote (MidiExporter::ticksPerQuarterNote);
        file.addTrack (MidiExporter::renderLayers (layers));

        juce::MemoryOutputStream out;
        file.writeTo (out, 1);
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }
}

TEST (ExportShortWrites, AnExportTheDiskCutsShortIsNoExportAndKeepsTheEarlierOne)
{
    struct Case
    {
        const char* name;
        bool earlierExport;
        juce::int64 diskTakesBytes;
        bool exported;
    };

    const Case cases[] =
    {
        { "the disk takes its first KB",                           false, 1024,    false },
        { "over an earlier export, the disk takes its first KB",   true,  1024,    false },
        { "over an earlier export, the disk takes all of it",      true,  1 << 20, true  },
    };

    const auto layers = makeBusyLayers();
    const auto expected = getExpectedBytes (layers);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const ScopedTemporaryFolder temp {};
        KestrelAudioProcessor processor;
        const auto target = MidiExporter::prepareExportFile();
        ASSERT_NE (target, juce::File());

        // The earlier export holds the one note of a fresh plug-in's first cell.
        if (c.earlierExport)
        {
            processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
            ASSERT_EQ (processor.exportMidiFile(), target);
        }

        const auto before = readFileBytes (target);

        if (! c.exported)
        {
                ASSERT_GT ((juce::int64) expected.size(), c.diskTakesBytes) << "the export does not fit";
        }

        processor.layers.edit ([&layers] (LayerArray& l) { l = layers; });

        {
            const ScopedShortWrites disk (c.diskTakesBytes);
            EXPECT_EQ (processor.exportMidiFile(), c.exported ? target : juce::File());
        }

        EXPECT_EQ (readFileBytes (target), c.exported ? expected : before);
        EXPECT_EQ (target.existsAsFile(), c.exported || c.earlierExport);

        const auto left = target.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false);
        EXPECT_EQ (left, target.exists() ? juce::Array<juce::File> { target } : juce::Array<juce::File>())
            << "no temporary file is left";
    }
}
