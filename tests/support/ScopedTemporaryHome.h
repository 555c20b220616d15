#pragma once

#include "ScopedEnvironmentVariable.h"
#include "ScopedShellDocumentsFolder.h"
#include "TemporaryFolder.h"

#include <juce_core/juce_core.h>

namespace TestSupport
{
    /** A new, empty temporary folder that stands for the user's home for as long as it
        lives: the framework's Documents folder, and with it the presets folder, is its
        "Documents" folder. Everything is put back, and the folder deleted, afterwards. No
        other program, however many run at once, is given the same folder.

        On Linux that is HOME; on Windows the Documents folder is the shell's setting, so
        that is what moves, to a "Documents" folder made here (the shell names no folder
        that does not exist).
    */
    class ScopedTemporaryHome final
    {
    public:
        ScopedTemporaryHome()
        {
           #if JUCE_WINDOWS
            getFolder().getChildFile ("Documents").createDirectory();
           #endif
        }

        const juce::File& getFolder() const noexcept    { return home.getFolder(); }

        /** Where the presets folder must be when no other setting names another Documents. */
        juce::File getExpectedPresetsFolder() const
        {
            return getFolder().getChildFile ("Documents").getChildFile ("Tallowmere")
                       .getChildFile ("Corvel").getChildFile ("Presets");
        }

    private:
        const TemporaryFolder home { "corvel-home" };

       #if JUCE_WINDOWS
        const ScopedShellDocumentsFolder documents { getFolder().getChildFile ("Documents").getFullPathName() };
       #else
        const ScopedEnvironmentVariable homeVariable { "HOME", getFolder().getFullPathName() };
       #endif

        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
    };
}
