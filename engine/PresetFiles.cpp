#include "PresetFiles.h"

juce::File getPresetFile (const juce::File& folder, const juce::String& presetName)
{
    const auto fileName = juce::File::createLegalFileName (presetName);

    // getChildFile resolves "." and ".." and takes "~..." as a home folder, so the result
    // is checked rather than trusted.
    const auto child = folder.getChildFile (fileName);

    if (fileName.isEmpty() || child.getParentDirectory() != folder)
        return {};

    const auto target = child.withFileExtension ("xml");

    if (target.getParentDirectory() != folder)
        return {};

    return target;
}
