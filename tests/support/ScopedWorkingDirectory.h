#pragma once

#include <juce_core/juce_core.h>

namespace TestSupport
{
    /** Makes a folder the process's current working directory for as long as it lives,
        then returns to the one before. Paths the framework resolves against the working
        directory then stay inside a folder of the test's own. */
    class ScopedWorkingDirectory final
    {
    public:
        explicit ScopedWorkingDirectory (const juce::File& folder)
        {
            folder.setAsCurrentWorkingDirectory();
        }

        ~ScopedWorkingDirectory()
        {
            previous.setAsCurrentWorkingDirectory();
        }

    private:
        const juce::File previous = juce::File::getCurrentWorkingDirectory();

        JUCE_DECLARE_NON_COPYABLE (ScopedWorkingDirectory)
    };
}
