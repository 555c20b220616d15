#pragma once

#include "tests/support/Colours.h"
#include "tests/support/Display.h"
#include "tests/support/OnScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace juce
{
    // Readable failure messages for files.
    inline void PrintTo (const File& file, std::ostream* os)
    {
        *os << "\"" << file.getFullPathName() << "\"";
    }

    inline void PrintTo (const StringArray& strings, std::ostream* os)
    {
        *os << "[" << strings.joinIntoString (", ") << "]";
    }
}

/** Helpers shared by the widget tests: rendering a component into an image and reading
    its pixels back. Putting one on screen comes from the shared test support. */
namespace WidgetTestSupport
{
    /** The component painted, children included, over an image filled with a colour. */
    inline juce::Image render (juce::Component& component, juce::Colour background)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (background);
        component.paintEntireComponent (g, true);
        return image;
    }

    /** How many pixels of the area are within the tolerance of the colour. */
    inline int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                            juce::Colour colour, int tolerance = 2)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (TestSupport::isNear (image.getPixelAt (x, y), colour, tolerance))
                    ++count;

        return count;
    }
}
