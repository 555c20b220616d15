// What the preset list makes of the things other than regular files that a folder on
// Linux can hold under a name ending in ".xml": FIFOs, links to devices, links that lead
// nowhere or to a folder. Only regular files, and links to them, are listed.

#include "PresetListTestSupport.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace WidgetTestSupport;

TEST_F (PresetList, ListsOnlyRegularFilesAndLinksToThem)
{
    add ("Lead.xml");
    const auto elsewhere = add ("Other folder/Elsewhere.txt");
    ASSERT_TRUE (folder.getChildFile ("Folder").createDirectory().wasOk());

    const auto path = [this] (const char* name) { return folder.getChildFile (name).getFullPathName(); };

    ASSERT_EQ (mkfifo (path ("Pipe.xml").toRawUTF8(), 0600), 0);
    ASSERT_EQ (symlink ("/dev/zero", path ("Zero.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/dev/null", path ("Null.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Missing.xml", path ("Dangling.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Folder", path ("Linked folder.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Lead.xml", path ("Linked.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink (elsewhere.getFullPathName().toRawUTF8(), path ("Linked elsewhere.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Linked.xml", path ("Linked twice.xml").toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Lead.xml", path ("Linked.txt").toRawUTF8()), 0);

    model.refresh (folder);

    EXPECT_EQ (namesOf (listedFiles()),
               juce::StringArray ("Lead.xml", "Linked elsewhere.xml", "Linked twice.xml", "Linked.xml"));
    EXPECT_TRUE (clickedFiles.isEmpty());
}
