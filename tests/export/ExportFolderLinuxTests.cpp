// Linux: the temporary folder is shared by every user of the machine, so the export goes
// into a folder of the user's own inside it, "Corvel-<user id>". A test cannot become
// another user; it plants at that name what another user could (a link, a file, a folder
// open to all) and, when it runs as root, a folder that another user owns.

#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ExpectedExportFile.h"
#include "tests/support/ScopedTemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace ExportTest;
using namespace TestSupport;

namespace
{
    /** A plug-in whose export is 65 bytes, in a temporary folder of its own. */
    struct ExportScene
    {
        ExportScene()
        {
            processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
        }

        const ScopedTemporaryFolder temp;
        const juce::File exportFile = getExpectedExportFile (temp.getFolder());
        const juce::File folder = exportFile.getParentDirectory();
        KestrelAudioProcessor processor;
    };

    struct stat lstatOf (const juce::File& file)
    {
        struct stat info {};
        EXPECT_EQ (lstat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
        return info;
    }

    mode_t permissionsOf (const juce::File& file)
    {
        return lstatOf (file).st_mode & 07777;
    }

    bool makeFolder (const juce::File& folder, mode_t permissions)
    {
        return mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0
            && chmod (folder.getFullPathName().toRawUTF8(), permissions) == 0;
    }

    /** Sets the process's umask while it lives. */
    class ScopedUmask final
    {
    public:
        explicit ScopedUmask (mode_t mask) : previous (umask (mask)) {}
        ~ScopedUmask()      { umask (previous); }

    private:
        const mode_t previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedUmask)
    };

    bool isRoot()
    {
        return geteuid() == 0;
    }
}

TEST (PrivateExportFolder, IsMadeForThisUserAlone)
{
    // A umask that takes nothing away must not open it to others either.
    for (const mode_t mask : { (mode_t) 022, (mode_t) 0 })
    {
        SCOPED_TRACE (testing::Message() << "umask " << std::oct << mask);

        ExportScene scene;
        const ScopedUmask umaskDuringExport (mask);

        ASSERT_EQ (scene.processor.exportMidiFile(), scene.exportFile);
        EXPECT_EQ (scene.exportFile.getSize(), 65);

        const auto info = lstatOf (scene.folder);
        EXPECT_TRUE (S_ISDIR (info.st_mode));
        EXPECT_EQ (info.st_uid, geteuid());
        EXPECT_EQ (info.st_mode & 07777, (mode_t) 0700);
    }
}

TEST (PrivateExportFolder, WhatIsNotAFolderOfOurOwnIsNeverWrittenThrough)
{
    // What another user could plant at the name before this user's first export. Nothing
    // may be written anywhere, the planted thing stays as it was, and there is no file.
    struct Case
    {
        const char* name;
        std::function<bool (const juce::File& name, const juce::File& elsewhere)> plant;
    };

    const Case cases[] =
    {
        { "a link to a folder", [] (const juce::File& name, const juce::File& elsewhere)
                                { return elsewhere.createDirectory().wasOk() && elsewhere.createSymbolicLink (name, false); } },
        { "a link to nothing",  [] (const juce::File& name, const juce::File& elsewhere)
                                { return elsewhere.createSymbolicLink (name, false); } },
        { "a file",             [] (const juce::File& name, const juce::File&)
                                { return name.replaceWithText ("planted"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        ExportScene scene;
        const auto elsewhere = scene.temp.getFolder().getChildFile ("elsewhere");
        ASSERT_TRUE (c.plant (scene.folder, elsewhere));

        const auto before = listTree (scene.temp.getFolder());
        const auto linkedTo = scene.folder.getLinkedTarget();

        EXPECT_EQ (scene.processor.exportMidiFile(), juce::File());

        EXPECT_EQ (listTree (scene.temp.getFolder()), before);
        EXPECT_EQ (scene.folder.getLinkedTarget(), linkedTo);
        EXPECT_TRUE (elsewhere.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());

        if (! scene.folder.isSymbolicLink())
        {
            EXPECT_EQ (scene.folder.loadFileAsString(), "planted");
        }
    }
}

TEST (PrivateExportFolder, AFolderOfOurOwnOpenToOthersIsClosedBeforeTheExport)
{
    for (const mode_t permissions : { (mode_t) 0777, (mode_t) 0755, (mode_t) 0701, (mode_t) 0770 })
    {
        SCOPED_TRACE (testing::Message() << "mode " << std::oct << permissions);

        ExportScene scene;
        ASSERT_TRUE (makeFolder (scene.folder, permissions));

        EXPECT_EQ (scene.processor.exportMidiFile(), scene.exportFile);
        EXPECT_EQ (scene.exportFile.getSize(), 65);
        EXPECT_EQ (permissionsOf (scene.folder), (mode_t) 0700);
    }
}

TEST (PrivateExportFolder, AFolderOfAnotherUserIsRefused)
{
    if (! isRoot())
        GTEST_SKIP() << "only root can make a folder that another user owns";

    // Closed, or open for this user to write into and for its owner to read back.
    for (const mode_t permissions : { (mode_t) 0700, (mode_t) 0777 })
    {
        SCOPED_TRACE (testing::Message() << "mode " << std::oct << permissions);

        ExportScene scene;
        const uid_t otherUser = 54321;
        ASSERT_TRUE (makeFolder (scene.folder, permissions));
        ASSERT_EQ (chown (scene.folder.getFullPathName().toRawUTF8(), otherUser, otherUser), 0);

        EXPECT_EQ (scene.processor.exportMidiFile(), juce::File());

        const auto info = lstatOf (scene.folder);
        EXPECT_EQ (info.st_uid, otherUser);
        EXPECT_EQ (info.st_mode & 07777, permissions);
        EXPECT_TRUE (scene.folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
    }
}

TEST (PrivateExportFolder, AReadOnlyFolderOfOurOwnGivesNoFileAndKeepsTheEarlierExport)
{
    if (isRoot())
        GTEST_SKIP() << "root writes into a read-only folder all the same";

    ExportScene scene;
    ASSERT_EQ (scene.processor.exportMidiFile(), scene.exportFile);
    ASSERT_EQ (scene.exportFile.getSize(), 65);

    // An export now would hold no note: 26 bytes.
    scene.processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = false; });
    ASSERT_EQ (chmod (scene.folder.getFullPathName().toRawUTF8(), 0500), 0);

    EXPECT_EQ (scene.processor.exportMidiFile(), juce::File());
    EXPECT_EQ (scene.exportFile.getSize(), 65);
    EXPECT_EQ (scene.folder.findChildFiles (juce::File::findFilesAndDirectories, false),
               juce::Array<juce::File> { scene.exportFile });
    EXPECT_EQ (permissionsOf (scene.folder), (mode_t) 0500);

    chmod (scene.folder.getFullPathName().toRawUTF8(), 0700);
}
