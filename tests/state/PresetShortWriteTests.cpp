// A save that the disk cuts short is a failed save. A nearly full disk takes only the
// first part of a write and says so by the count it returns, not by an error: the preset
// that stood at the name must stay as it was, not be replaced by the part that fit. The
// writes are cut by the system's own limit on Linux and in place of WriteFile on Windows
// (see ScopedShortWrites).

#include "FileListing.h"
#include "PresetFolderFixture.h"
#include "StateTestSupport.h"

#include "engine/StateXml.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedShortWrites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace TestSupport;

namespace
{
    class PresetShortWrites : public PresetFolderFixture<>
    {
    protected:
        void SetUp() override
        {
            SKIP_WITHOUT_SHORT_WRITES();
        }
    };
}

TEST_F (PresetShortWrites, ASaveTheDiskCutsShortKeepsTheOldPresetByteForByte)
{
    struct Case
    {
        const char* name;
        juce::int64 diskTakesBytes;
        bool saved;
    };

    // The new preset is about 7 KB.
    const Case cases[] = { { "the disk takes its first 4 KB", 4096, false },
                           { "the disk takes more than all of it", 1 << 20, true } };

    const auto oldLayers = makeDistinctLayers();
    const auto newLayers = makeOtherLayers();
    const auto newBytes = createStateXml (newLayers)->toString().toStdString();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        processor.layers.edit ([&oldLayers] (LayerArray& l) { l = oldLayers; });
        processor.savePreset ("Groove");
        const auto oldBytes = readFileBytes (preset);
        ASSERT_NE (oldBytes, newBytes);

        if (! c.saved)
        {
            ASSERT_GT ((juce::int64) newBytes.size(), c.diskTakesBytes) << "the new preset does not fit";
        }

        processor.layers.edit ([&newLayers] (LayerArray& l) { l = newLayers; });

        {
            const ScopedShortWrites disk (c.diskTakesBytes);
            processor.savePreset ("Groove");
        }

        EXPECT_EQ (readFileBytes (preset), c.saved ? newBytes : oldBytes);
        EXPECT_EQ (listFiles (folder), std::set<std::string> { "Groove.xml" }) << "no temporary file is left";

        processor.layers.edit ([] (LayerArray& l) { l = LayerArray {}; });
        processor.loadPreset (preset);
        EXPECT_TRUE (layersMatch (c.saved ? newLayers : oldLayers, processor.layers.getLayers()));
    }
}
