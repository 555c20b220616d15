#pragma once

#include "EditorTestSupport.h"

#include "tests/support/MessageLoop.h"
#include "tests/support/OnScreen.h"

/** Helpers for the editor tests that run the message loop or put the window on screen:
    the shared ones, and a way to aim at a child of the window. */
namespace EditorDesktopSupport
{
    /** The component's centre in the coordinates of another component that contains it. */
    inline juce::Point<int> centreOf (const juce::Component& child, const juce::Component& within)
    {
        return within.getLocalPoint (&child, child.getLocalBounds().getCentre());
    }
}
