// Where the presets folder lies on Windows: in the Documents folder that the shell's user
// folder setting names or, when the shell names none, at the root of the drive of the
// working directory, where the three folder names then lead. Both run in folders of the
// test's own; the second works in a drive of its own, as under Wine a program started from
// a Unix shell works in drive Z:, the Unix root.

#include "FileListing.h"
#include "tests/support/ScopedShellDocumentsFolder.h"
#include "tests/support/ScopedTemporaryDrive.h"
#include "tests/support/ScopedTemporaryHome.h"
#include "tests/support/ScopedWorkingDirectory.h"

#include "engine/KestrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace TestSupport;

namespace
{
    /** The roots of the drives, but the one given, at which a "Tallowmere" folder stands. */
    std::set<std::string> otherRootsHoldingTallowmere (const juce::File& ownRoot)
    {
        juce::Array<juce::File> roots;
        juce::File::findFileSystemRoots (roots);
        std::set<std::string> holding;

        for (const auto& root : roots)
            if (root != ownRoot && root.getChildFile ("Tallowmere").exists())
                holding.insert (root.getFullPathName().toStdString());

        return holding;
    }
}

TEST (PresetsFolder, FollowsTheShellsDocumentsSetting)
{
    ScopedTemporaryHome home;
    const auto documents = home.getFolder().getChildFile ("Eigene Dateien");
    ASSERT_TRUE (documents.createDirectory().wasOk());
    const ScopedShellDocumentsFolder setting (documents.getFullPathName());

    EXPECT_EQ (KestrelAudioProcessor::getPresetsFolder(),
               documents.getChildFile ("Tallowmere").getChildFile ("Corvel").getChildFile ("Presets"));

    KestrelAudioProcessor processor;
    processor.savePreset ("Groove");

    EXPECT_EQ (listFiles (home.getFolder()),
               std::set<std::string> { "Eigene Dateien/Tallowmere/Corvel/Presets/Groove.xml" });
}

TEST (PresetsFolder, WithoutADocumentsFolderIsAtTheRootOfTheWorkingDirectorysDrive)
{
    ScopedTemporaryHome home;
    const ScopedShellDocumentsFolder nowhere (home.getFolder().getChildFile ("missing").getFullPathName());
    ASSERT_EQ (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), juce::File())
        << "the shell names a Documents folder all the same";

    const ScopedTemporaryDrive drive;
    ASSERT_NE (drive.getRoot(), juce::File()) << "no drive letter to be had";

    // Deep inside the drive: the folder goes to the drive's root, not the working directory.
    const auto workingDirectory = drive.getRoot().getChildFile ("Host").getChildFile ("bin");
    ASSERT_TRUE (workingDirectory.createDirectory().wasOk());
    const ScopedWorkingDirectory cwd (workingDirectory);
    ASSERT_EQ (juce::File::getCurrentWorkingDirectory(), workingDirectory);

    const auto elsewhereBefore = otherRootsHoldingTallowmere (drive.getRoot());
    const auto expected = drive.getRoot().getChildFile ("Tallowmere").getChildFile ("Corvel").getChildFile ("Presets");

    EXPECT_EQ (KestrelAudioProcessor::getPresetsFolder(), expected);
    EXPECT_FALSE (expected.exists()) << "naming the folder creates nothing";

    {
        KestrelAudioProcessor processor;
        EXPECT_TRUE (expected.isDirectory()) << "the constructor makes the folder";

        processor.savePreset ("Groove");
    }

    EXPECT_EQ (listFiles (drive.getFolder()), std::set<std::string> { "Tallowmere/Corvel/Presets/Groove.xml" });
    EXPECT_EQ (listFiles (home.getFolder()), std::set<std::string>());
    EXPECT_EQ (otherRootsHoldingTallowmere (drive.getRoot()), elsewhereBefore);
}
