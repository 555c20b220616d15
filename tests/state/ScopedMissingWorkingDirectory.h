#pragma once

#include "tests/support/ScopedTemporaryDrive.h"
#include "tests/support/ScopedWorkingDirectory.h"
#include "tests/support/TemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <optional>

/** Makes the process's working directory one that no longer exists for as long as it
    lives, then goes back to the one before. A file named by a relative path can then not
    be written, as in a host started in a folder it may not write to, so a save that strays
    from the absolute paths it was given fails where a test can see it.

    Linux deletes the folder the process is in. (The framework, finding no working
    directory then, resolves a relative name from the root folder "/" instead, which only
    the superuser can write to.) Windows never deletes a working directory, so there the
    process enters the root of a drive of its own and the drive's letter is then taken
    away: the working directory, and the root of its drive, which is where Windows puts a
    path that starts with a separator, both name nothing.
*/
class ScopedMissingWorkingDirectory final
{
public:
    ScopedMissingWorkingDirectory()
    {
       #if JUCE_WINDOWS
        const auto root = drive.getRoot();
        cwd.emplace (root);
        drive.removeLetter();

        if (root == juce::File() || juce::File::getCurrentWorkingDirectory() != root || root.exists())
            ADD_FAILURE() << "the working directory could not be moved to a drive that goes away";
       #else
        const auto gone = TestSupport::TemporaryFolder::createIn (juce::File::getSpecialLocation (juce::File::tempDirectory),
                                                                  "corvel-gone-cwd");
        cwd.emplace (gone);
        const auto entered = juce::File::getCurrentWorkingDirectory() == gone;
        gone.deleteRecursively();

        if (! entered || gone.exists())
            ADD_FAILURE() << "the working directory could not be removed";
       #endif
    }

private:
   #if JUCE_WINDOWS
    TestSupport::ScopedTemporaryDrive drive;
   #endif
    std::optional<TestSupport::ScopedWorkingDirectory> cwd;

    JUCE_DECLARE_NON_COPYABLE (ScopedMissingWorkingDirectory)
};
