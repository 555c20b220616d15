// An export is on the disk before it takes the export's name, so that after a power cut
// the name holds an export whole, never one whose data was still on its way; and an
// export whose data could not be put on the disk is no export. The spy sees the program's
// real flushes (fsync on Linux, FlushFileBuffers on Windows), made by the framework's
// file stream.

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/DiskSyncSpy.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace ExportTest;
using namespace TestSupport;

namespace
{
    class ExportDiskSync : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            SKIP_WITHOUT_DISK_SYNC_SPY();
        }

        void setFirstCell (bool on)
        {
            processor.layers.edit ([on] (LayerArray& l) { l[0].steps[0].act = on; });
        }

        const ScopedTemporaryFolder temp {};
        KestrelAudioProcessor processor;
    };
}

TEST_F (ExportDiskSync, TheExportIsOnTheDiskWholeBeforeItTakesTheName)
{
    // A first export, then one over it that is longer.
    for (const bool firstCellOn : { false, true })
    {
        SCOPED_TRACE (firstCellOn ? "over an earlier export" : "the first export");
        setFirstCell (firstCellOn);

        const auto target = MidiExporter::prepareExportFile();
        const auto before = ScopedDiskSyncSpy::identify (target);

        const ScopedDiskSyncSpy spy (target, false);
        ASSERT_EQ (processor.exportMidiFile(), target);

        const auto sync = expectFlushedWholeBeforeItTookTheName (spy, target, before);
        ASSERT_TRUE (sync.has_value());
        EXPECT_EQ (sync->size, firstCellOn ? 65 : 26);
    }
}

TEST_F (ExportDiskSync, AnExportWhoseFlushFailsIsNoExportAndKeepsTheEarlierOne)
{
    setFirstCell (true);
    const auto earlier = processor.exportMidiFile();
    ASSERT_NE (earlier, juce::File());
    const auto before = readFileBytes (earlier);
    ASSERT_EQ (before.size(), 65u);

    // The next export would hold no note; the earlier one is not it, so none is returned.
    setFirstCell (false);

    {
        const ScopedDiskSyncSpy failing (earlier, true);
        EXPECT_EQ (processor.exportMidiFile(), juce::File());
        EXPECT_FALSE (failing.getSyncs().empty()) << "the export asked for a flush";

        EXPECT_FALSE (MidiExporter::writeMidiFile (MidiExporter::renderLayers (processor.layers.getLayers()), earlier));
    }

    EXPECT_EQ (readFileBytes (earlier), before);
    EXPECT_EQ (earlier.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false),
               juce::Array<juce::File> { earlier }) << "no temporary file is left";
}
