// A saved preset is on the disk before it takes its name. Were the rename first, a power
// cut soon after a save could leave the name on a file whose data never reached the disk:
// an empty preset where a whole one stood. The spy sees the program's real flushes (fsync
// on Linux, FlushFileBuffers on Windows), made by the framework's file stream.

#include "FileListing.h"
#include "PresetFolderFixture.h"
#include "StateTestSupport.h"

#include "tests/support/DiskSyncSpy.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace TestSupport;

namespace
{
    class PresetDiskSync : public PresetFolderFixture<>
    {
    protected:
        void SetUp() override
        {
            SKIP_WITHOUT_DISK_SYNC_SPY();
        }
    };
}

TEST_F (PresetDiskSync, TheNewPresetIsOnTheDiskWholeBeforeItTakesTheName)
{
    struct Case
    {
        const char* name;
        LayerArray layers;
    };

    // First a new preset, then one over it: a different and longer file.
    const Case cases[] = { { "a new preset", LayerArray {} }, { "over an older preset", makeDistinctLayers() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.layers.edit ([&c] (LayerArray& l) { l = c.layers; });

        const auto before = ScopedDiskSyncSpy::identify (preset);

        const ScopedDiskSyncSpy spy (preset, false);
        processor.savePreset ("Groove");

        expectFlushedWholeBeforeItTookTheName (spy, preset, before);
        EXPECT_EQ (listFiles (folder), std::set<std::string> { "Groove.xml" });
    }
}

TEST_F (PresetDiskSync, ASaveWhoseFlushFailsKeepsTheOldPresetByteForByte)
{
    processor.savePreset ("Groove");
    const auto before = readFileBytes (preset);
    ASSERT_FALSE (before.empty());

    processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });

    {
        const ScopedDiskSyncSpy failing (preset, true);
        processor.savePreset ("Groove");
        EXPECT_FALSE (failing.getSyncs().empty()) << "the save asked for a flush";
    }

    EXPECT_EQ (readFileBytes (preset), before);
    EXPECT_EQ (listFiles (folder), std::set<std::string> { "Groove.xml" }) << "no temporary file is left";
}
