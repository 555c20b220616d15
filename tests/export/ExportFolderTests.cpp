// Where the processor's export goes: into the folder that the system names for temporary
// files (through TMP on Windows, TMPDIR on Linux), on Linux inside a folder of the user's
// own there; and that an export that cannot be written gives no file at all.

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ExpectedExportFile.h"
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

    /** The file and every folder between it and folder, in listTree's order. */
    juce::Array<juce::File> fileWithItsFolders (const juce::File& file, const juce::File& folder)
    {
        juce::Array<juce::File> files;

        for (auto f = file; f != folder && f.isAChildOf (folder); f = f.getParentDirectory())
            files.add (f);

        files.sort();
        return files;
    }
}

TEST (ExportFolder, TheExportLandsInTheSystemsTemporaryFolder)
{
    const ScopedTemporaryFolder temp;
    ASSERT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory), temp.getFolder());

    const auto expected = getExpectedExportFile (temp.getFolder());

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);

    for (int exportNumber = 1; exportNumber <= 2; ++exportNumber)
    {
        SCOPED_TRACE (exportNumber);

        const auto exported = processor.exportMidiFile();

        EXPECT_EQ (exported, expected);
        EXPECT_EQ (exported.getSize(), 65);
        EXPECT_EQ (listTree (temp.getFolder()), fileWithItsFolders (expected, temp.getFolder()));
    }
}

TEST (ExportFolder, AnExportThatCannotBeWrittenGivesNoFile)
{
    // A folder at the export's name is never replaced, so no export can be written there.
    const ScopedTemporaryFolder temp;
    const auto target = getExpectedExportFile (temp.getFolder());
    ASSERT_TRUE (target.getChildFile ("inside.txt").create().wasOk());
    const auto before = listTree (temp.getFolder());

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);

    EXPECT_EQ (processor.exportMidiFile(), juce::File());
    EXPECT_EQ (listTree (temp.getFolder()), before);
}
