#include "../MidiExporter.h"

juce::File MidiExporter::prepareExportFile()
{
    // The temporary folder lies in the user's own profile, where no other user can plant
    // or hold a file, so the export goes straight into it.
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (exportFileName);
}
