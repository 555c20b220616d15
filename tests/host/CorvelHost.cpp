/*
 * Wraps a format manager that holds only the VST3 format. scanBundle asks that format for the
 * plug-in file's descriptions. createInstance builds an instance from the first description and
 * reports an empty scan through errorMessage.
 */
#include "CorvelHost.h"

CorvelHost::CorvelHost()
{
    formatManager.addFormat (new juce::VST3PluginFormat());
}

juce::File CorvelHost::getBundle()
{
    return juce::File (CORVEL_VST3_BUNDLE);
}

juce::File CorvelHost::getPluginFile()
{
    return juce::File (CORVEL_VST3_PLUGIN_FILE);
}

juce::OwnedArray<juce::PluginDescription> CorvelHost::scanBundle()
{
    juce::OwnedArray<juce::PluginDescription> descriptions;

    // Index 0 is the VST3 format added in the constructor. Without it the array stays empty.
    if (auto* format = formatManager.getFormat (0))
        format->findAllTypesForFile (descriptions, getPluginFile().getFullPathName());

    return descriptions;
}

std::unique_ptr<juce::AudioPluginInstance> CorvelHost::createInstance (double sampleRate, int blockSize,
                                                                       juce::String& errorMessage)
{
    auto descriptions = scanBundle();

    if (descriptions.isEmpty())
    {
        errorMessage = "the bundle holds no plug-in: " + getPluginFile().getFullPathName();
        return nullptr;
    }

    // Only the first description is used.
    return formatManager.createPluginInstance (*descriptions.getFirst(), sampleRate, blockSize, errorMessage);
}
