#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace TestSupport
{
    /** Windows only: points the shell's Documents folder (the "Personal" user shell folder,
        which the framework's userDocumentsDirectory asks for) at another path while it
        lives, then puts the user's own setting back.

        The shell reads the setting afresh on every query under Wine, where the tests run;
        Windows itself may keep it per process. A path that does not exist makes the shell
        name no Documents folder at all.
    */
    class ScopedShellDocumentsFolder final
    {
    public:
        explicit ScopedShellDocumentsFolder (const juce::String& path);
        ~ScopedShellDocumentsFolder();

    private:
        juce::MemoryBlock previousValue;
        uint32_t previousType = 0;
        bool hadPreviousValue = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedShellDocumentsFolder)
    };
}
