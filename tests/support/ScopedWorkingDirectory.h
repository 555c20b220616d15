#pragma once

#include <juce_core/juce_core.h>

namespace TestSupport
{
    /** Makes a folder the process's working directory for as long as it lives, then goes
        back to the one before. moved() says whether the folder could be entered. */
    class ScopedWorkingDirectory final
    {
    public:
        explicit ScopedWorkingDirectory (const juce::File& folder)
            : entered (folder.setAsCurrentWorkingDirectory())
        {
        }

        ~ScopedWorkingDirectory()
        {
            previous.setAsCurrentWorkingDirectory();
        }

        bool moved() const noexcept     { return entered; }

    private:
        const juce::File previous { juce::File::getCurrentWorkingDirectory() };
        const bool entered;

        JUCE_DECLARE_NON_COPYABLE (ScopedWorkingDirectory)
    };
}
