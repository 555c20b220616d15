#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace TestSupport
{
    /** Whether there is a screen to put windows on; scripts/with-display.sh provides one
        where the machine has none. */
    inline bool hasDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }
}

#define SKIP_WITHOUT_DISPLAY() \
    if (! TestSupport::hasDisplay()) \
        GTEST_SKIP() << "needs a display (run under scripts/with-display.sh)"
