#include "tests/support/ScopedTemporaryFolder.h"
#include "tests/support/ScopedTemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Test programs run side by side. Everything a program writes to the temporary folder
    // (exports, scratch folders) goes into one of its own, so that it never meets another's.
    const TestSupport::ScopedTemporaryFolder temporary;

    // Every processor makes its presets folder in the user's Documents folder. Tests must
    // never touch the real one, so each test program runs with a home of its own.
    const TestSupport::ScopedTemporaryHome home;

    // The framework (message manager, fonts, leak detectors) must be up before any test
    // creates a processor or a component, and down after the last one is gone.
    juce::ScopedJuceInitialiser_GUI juce;

    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
