#pragma once

#include "tests/support/ScopedEnvironmentVariable.h"

#include <juce_core/juce_core.h>

/** Points the framework's temporary folder at a new empty folder while it lives, so that
    no other test program's export gets in the way; the folder goes afterwards. */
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

    juce::File getExportFile() const    { return folder.getChildFile ("Tallowmere_Export.mid"); }

private:
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("corvel-drag-test", {}, false);
    const TestSupport::ScopedEnvironmentVariable tmpDir { TestSupport::getTemporaryFolderVariable(),
                                                          folder.getFullPathName() };

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryFolder)
};
