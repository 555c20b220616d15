// Where the processor's export goes: into the folder that the system names for temporary
// files (through TMP on Windows, TMPDIR on Linux), and nowhere when it names none.

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ScopedTemporaryFolder.h"
#include "tests/support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace
{
    /** Layer A with its first cell on: sixteen beats of it are a 65-byte file. */
    void switchOnFirstCell (KestrelAudioProcessor& processor)
    {
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
    }

    /** The root of the drive (on Linux, of the file system) that holds a folder. */
    juce::File getRootOf (juce::File folder)
    {
        for (auto parent = folder.getParentDirectory(); parent != folder; parent = folder.getParentDirectory())
            folder = parent;

        return folder;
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

TEST (ExportFolder, WithNoTemporaryFolderNothingIsWrittenAtTheRootOfTheDrive)
{
    // The working folder is the test's own, so that on Windows the drive at stake is the
    // one the temporary folders are on; under Wine, the test program's own working folder
    // is on Z:, whose root is the root of the whole machine.
    const ScopedTemporaryFolder temp;
    const ScopedWorkingDirectory workingDirectory (temp.getFolder());

    const auto atRoot = getRootOf (temp.getFolder()).getChildFile ("Tallowmere_Export.mid");
    const auto wasAtRoot = atRoot.exists();

    const ScopedEnvironmentVariable noTemporaryFolder { getTemporaryFolderVariable(), getUnnameableTemporaryFolderValue() };
    ASSERT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory), juce::File());

    // Where the framework resolves the export's name without a folder: that root.
    ASSERT_EQ (juce::File().getChildFile ("Tallowmere_Export.mid"), atRoot);

    KestrelAudioProcessor processor;
    switchOnFirstCell (processor);

    EXPECT_EQ (processor.exportMidiFile(), juce::File());

    EXPECT_EQ (atRoot.exists(), wasAtRoot);
    EXPECT_TRUE (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty());

    // Should the export ever go there again, take it away.
    if (! wasAtRoot)
        atRoot.deleteFile();
}
