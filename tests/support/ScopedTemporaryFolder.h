#pragma once

#include "ScopedEnvironmentVariable.h"
#include "TemporaryFolder.h"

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
        ScopedTemporaryFolder() = default;

        const juce::File& getFolder() const noexcept    { return folder.getFolder(); }

    private:
        const TemporaryFolder folder { "corvel-temp" };
        const ScopedEnvironmentVariable variable { getTemporaryFolderVariable(), getFolder().getFullPathName() };

        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryFolder)
    };
}
