#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace TestSupport
{
    /** Cuts this program's writes to files short, as a nearly full disk does, while it
        lives: no file takes a byte beyond the first limitInBytes, wherever in the program
        the write is made, the framework's FileOutputStream included. A write that starts
        below the limit and would reach past it writes the part below and reports that
        shorter count as a success; a write that starts at the limit or beyond fails.

        On Linux that is the system's own file size limit (the soft RLIMIT_FSIZE, with
        SIGXFSZ ignored, so a write past it fails instead of ending the program), lowered
        for the whole process and put back afterwards. On Windows, which has no such limit,
        the helper takes the place of WriteFile in the program's import table, through which
        the program's code and the framework linked into it call the system; only writes to
        disk files at the file's own position are cut. One at a time.
    */
    class ScopedShortWrites final
    {
    public:
        explicit ScopedShortWrites (juce::int64 limitInBytes);
        ~ScopedShortWrites();

        /** False when this program's writes cannot be cut short (on Windows, when its
            import table names no WriteFile). */
        static bool isAvailable();

    private:
        struct Saved;
        std::unique_ptr<Saved> saved;

        JUCE_DECLARE_NON_COPYABLE (ScopedShortWrites)
    };
}

#define SKIP_WITHOUT_SHORT_WRITES() \
    if (! TestSupport::ScopedShortWrites::isAvailable()) \
        GTEST_SKIP() << "this program's writes cannot be cut short"
