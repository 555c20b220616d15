#pragma once

#include "TemporaryFolder.h"

#include <juce_core/juce_core.h>

namespace TestSupport
{
    /** Windows only: a new, empty temporary folder under a drive letter of its own, as the
        system's "subst" makes one, for as long as it lives; then the letter goes and the
        folder is deleted. What a program writes at the root of that drive lands in the
        folder, where a test can see it, and not at the root of a real drive.

        On Windows the letter comes from DefineDosDevice. Wine's file system does not follow
        such letters, so under Wine it comes from Wine's mount manager, as winecfg makes
        one. getRoot() is the empty File when no letter was free.
    */
    class ScopedTemporaryDrive final
    {
    public:
        ScopedTemporaryDrive();
        ~ScopedTemporaryDrive();

        /** The root of the drive, e.g. "Q:\". */
        const juce::File& getRoot() const noexcept     { return root; }

        /** The folder the drive shows. */
        const juce::File& getFolder() const noexcept   { return folder.getFolder(); }

        /** Takes the letter away at once; the folder stays until the end. Paths on the
            drive then name nothing, and nothing can be written there. */
        void removeLetter();

    private:
        const TemporaryFolder folder { "corvel-drive" };
        juce::File root;
        bool fromWine = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryDrive)
    };
}
