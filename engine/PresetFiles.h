#pragma once

#include <juce_core/juce_core.h>

/** The preset file for a name typed by the user: the name made a legal single file name,
    then given the extension "xml" in place of whatever follows its last dot, so
    "Bass Line" gives "Bass Line.xml" and "Bass.old" gives "Bass.xml".

    A name is never a path: separators are dropped with the other characters a file name
    cannot hold, and a name that would still not name a file directly inside folder (".",
    "..", an empty name, a name starting with "~") gives an empty File, for which nothing
    is written.
*/
juce::File getPresetFile (const juce::File& folder, const juce::String& presetName);

/** Writes the preset's element tree to file in the framework's default text form. The
    text goes to a temporary file beside it, which then takes its place, so a preset of
    that name is replaced whole or, if writing fails, kept as it was. Nothing is reported.
*/
void writePresetFile (const juce::XmlElement& preset, const juce::File& file);
