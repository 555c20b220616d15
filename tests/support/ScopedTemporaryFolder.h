#pragma once

#include "ScopedEnvironmentVariable.h"

#include <juce_core/juce_core.h>

namespace TestSupport
{
    /** A new, empty folder that is the framework's temporary folder for as long as it
        lives (through TMPDIR on Linux, TMP on Windows), so that what a test writes there
        meets nothing from other programs. Everything is put back, and the folder deleted,
        afterwards. */
    class ScopedTemporaryFolder final
    {
    public:
        ScopedTemporaryFolder()
        {
            folder.createDirectory();
        }

        ~ScopedTemporaryFolder()
        {
            folder.deleteRecursively();
        }

        const juce::File& getFolder() const noexcept    { return folder; }

    private:
        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("corvel-temp", {}, false);
        const ScopedEnvironmentVariable variable { getTemporaryFolderVariable(), folder.getFullPathName() };

        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryFolder)
    };
}
