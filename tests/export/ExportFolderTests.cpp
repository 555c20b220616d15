// Where the processor's export goes: into the folder that the system names for temporary
// files (through TMP on Windows, TMPDIR on Linux); and that an export that cannot be
// written gives no file at all.

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

using namespace ExportTest;
using namespace TestSupport;

namespace
{
    /** Layer A with its first cell on: sixteen beats of it are a 65-byte file. */
    void switchOnFirstCell (KestrelAudioProcessor& processor)
    {
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
    }
}

TEST (ExportFolder, TheExportLandsInTheSystemsTemporaryFolder)
{
    const ScopedTemporaryFolder temp;
    ASSERT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory), temp.getFolder());

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);

    for (int exportNumber = 1; exportNumber <= 2; ++exportNumber)
    {
        SCOPED_TRACE (exportNumber);

        const auto exported = processor.exportMidiFile();

        EXPECT_EQ (exported, temp.getFolder().getChildFile ("Tallowmere_Export.mid"));
        EXPECT_EQ (exported.getSize(), 65);
        EXPECT_EQ (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false),
                   juce::Array<juce::File> { exported });
    }
}

TEST (ExportFolder, AnExportThatCannotBeWrittenGivesNoFile)
{
    // A folder at the export's name is never replaced, so no export can be written there.
    const ScopedTemporaryFolder temp;
    const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");
    ASSERT_TRUE (target.getChildFile ("inside.txt").create().wasOk());
    const auto before = listTree (temp.getFolder());

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);

    EXPECT_EQ (processor.exportMidiFile(), juce::File());
    EXPECT_EQ (listTree (temp.getFolder()), before);
}
