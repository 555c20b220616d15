#pragma once

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace TestSupport
{
    /** Where the MIDI export must land while temporaryFolder is the framework's temporary
        folder: straight in it on Windows, where that folder is the user's own; on Linux,
        where it is shared by every user, in the folder "Corvel-<user id>" inside it. */
    inline juce::File getExpectedExportFile (const juce::File& temporaryFolder)
    {
       #if JUCE_WINDOWS
        const auto folder = temporaryFolder;
       #else
        const auto folder = temporaryFolder.getChildFile ("Corvel-" + juce::String (geteuid()));
       #endif

        return folder.getChildFile ("Tallowmere_Export.mid");
    }
}
