// Where the presets folder lies on Linux: in the Documents folder that the desktop's
// user folder setting names.

#include "FileListing.h"
#include "tests/support/ScopedTemporaryHome.h"

#include "engine/KestrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using TestSupport::ScopedTemporaryHome;

TEST (PresetsFolder, FollowsTheDesktopsDocumentsSetting)
{
    ScopedTemporaryHome home;
    // The settings file the desktop reads for user folders, inside the temporary home; $HOME in it
    // names that home, so the Documents folder becomes "Dokumente" there.
    const auto settings = home.getFolder().getChildFile (".config/user-dirs.dirs");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (settings.replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, false, "\n"));
    ASSERT_TRUE (home.getFolder().getChildFile ("Dokumente").createDirectory().wasOk());

    EXPECT_EQ (KestrelAudioProcessor::getPresetsFolder(),
               home.getFolder().getChildFile ("Dokumente/Tallowmere/Corvel/Presets"));

    KestrelAudioProcessor processor;
    processor.savePreset ("Groove");

    // Only the settings file and the preset: nothing was made under a default "Documents" folder.
    EXPECT_EQ (listFiles (home.getFolder()), (std::set<std::string> { ".config/user-dirs.dirs",
                                                                      "Dokumente/Tallowmere/Corvel/Presets/Groove.xml" }));
}
