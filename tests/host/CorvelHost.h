#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A minimal VST3 host built on the framework's own plug-in hosting: it finds the
    Corvel bundle that the build has just made and creates instances of it, as a
    JUCE-based DAW would.
*/
class CorvelHost final
{
public:
    CorvelHost();

    /** The bundle folder, Corvel.vst3, as the build made it. */
    static juce::File getBundle();

    /** What the framework's VST3 hosting takes as the plug-in's file: the bundle folder
        on Linux; on Windows, where JUCE 7 opens only a file, the module inside it. */
    static juce::File getPluginFile();

    /** What the VST3 format reads from the plug-in's file: one description per plug-in. */
    juce::OwnedArray<juce::PluginDescription> scanBundle();

    /** A new instance of the bundle's plug-in, or nullptr with errorMessage set. */
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int blockSize,
                                                               juce::String& errorMessage);

private:
    juce::AudioPluginFormatManager formatManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvelHost)
};
