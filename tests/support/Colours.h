#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

namespace TestSupport
{
    /** Colours the same within a tolerance on each channel, alpha included, since
        rendering and blending round a little differently from exact arithmetic. */
    inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
    {
        return std::abs ((int) actual.getAlpha() - (int) expected.getAlpha()) <= tolerance
            && std::abs ((int) actual.getRed()   - (int) expected.getRed())   <= tolerance
            && std::abs ((int) actual.getGreen() - (int) expected.getGreen()) <= tolerance
            && std::abs ((int) actual.getBlue()  - (int) expected.getBlue())  <= tolerance;
    }
}
