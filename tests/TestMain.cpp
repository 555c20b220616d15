#include "tests/support/ScopedTemporaryFolder.h"
#include "tests/support/ScopedTemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
    int runAllTests (int argc, char** argv)
    {
        // Test programs run side by side. Everything a program writes to the temporary
        // folder (exports, scratch folders) goes into one of its own, so that it never
        // meets another's.
        const TestSupport::ScopedTemporaryFolder temporary;

        // Every processor makes its presets folder in the user's Documents folder. Tests
        // must never touch the real one, so each test program runs with a home of its own.
        const TestSupport::ScopedTemporaryHome home;

        // The framework (message manager, fonts, leak detectors) must be up before any test
        // creates a processor or a component, and down after the last one is gone.
        juce::ScopedJuceInitialiser_GUI juce;

        ::testing::InitGoogleTest (&argc, argv);
        return RUN_ALL_TESTS();
    }

    /** Where the program's runner asks for it, the exit status also goes to a file, once
        everything but the process's own end is done. Wine kills a process that is still
        there half a second after its last thread ended, and on a busy machine the end of
        a process can take that long: the runner then has the status from here
        (scripts/wine-run.sh). */
    void recordExitStatus (int status)
    {
        if (const auto* path = std::getenv ("CORVEL_EXIT_STATUS_FILE"))
            std::ofstream (path) << status << '\n';
    }
}

int main (int argc, char** argv)
{
    const auto status = runAllTests (argc, argv);
    recordExitStatus (status);
    return status;
}
