// Windows only: when the system names no temporary folder (GetTempPath fails, as it does
// for a TMP longer than MAX_PATH), the framework's temporary folder is an empty File and
// the export's name resolves to the root of the drive of the working folder, where the
// export is then written. Under Wine a program started from a Linux shell works on drive
// Z:, the root of the whole machine, so the test first moves the working folder into its
// own temporary folder on the private prefix's drive C:.

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ScopedTemporaryFolder.h"
#include "tests/support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

using namespace TestSupport;

TEST (ExportFolder, WithNoTemporaryFolderTheExportGoesToTheRootOfTheWorkingFoldersDrive)
{
    const ScopedTemporaryFolder temp;
    const ScopedWorkingDirectory workingDirectory (temp.getFolder());

    const auto root = juce::File (temp.getFolder().getFullPathName().substring (0, 3));
    ASSERT_TRUE (root.isRoot());

    const auto atRoot = root.getChildFile ("Tallowmere_Export.mid");
    ASSERT_FALSE (atRoot.exists());

    {
        const ScopedEnvironmentVariable noTemporaryFolder { "TMP", "C:\\" + juce::String::repeatedString ("x", 300) };
        ASSERT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory), juce::File());

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });

        EXPECT_EQ (processor.exportMidiFile(), atRoot);
    }

    EXPECT_EQ (atRoot.getSize(), 65);
    EXPECT_TRUE (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty());

    atRoot.deleteFile();
}
