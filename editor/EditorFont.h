#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fonts of the editor's own drawing, in the default typeface.

    JUCE 8 builds fonts from FontOptions and deprecates the height-and-style constructor
    that JUCE 7 offers instead; this keeps the editor building on both.
*/
namespace EditorFont
{
    inline juce::Font make (float height, int styleFlags = juce::Font::plain)
    {
       #if JUCE_MAJOR_VERSION >= 8
        return juce::Font (juce::FontOptions (juce::String(), height, styleFlags));
       #else
        return juce::Font (height, styleFlags);
       #endif
    }
}
