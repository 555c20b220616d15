#pragma once

#include <juce_core/juce_core.h>

/** Makes the process's working directory a folder that no longer exists for as long as it
    lives, then goes back to the one before. A file named by a relative path can then not
    be written, as in a host started in a folder it may not write to, so a save that strays
    from the absolute paths it was given fails where a test can see it.
*/
class ScopedMissingWorkingDirectory final
{
public:
    ScopedMissingWorkingDirectory()
    {
        const auto gone = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("corvel-gone-cwd", {}, false);
        gone.createDirectory();
        gone.setAsCurrentWorkingDirectory();
        gone.deleteRecursively();
    }

    ~ScopedMissingWorkingDirectory()
    {
        previous.setAsCurrentWorkingDirectory();
    }

private:
    const juce::File previous { juce::File::getCurrentWorkingDirectory() };

    JUCE_DECLARE_NON_COPYABLE (ScopedMissingWorkingDirectory)
};
