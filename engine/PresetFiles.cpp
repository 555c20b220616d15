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

void writePresetFile (const juce::XmlElement& preset, const juce::File& file)
{
    // XmlElement::writeTo does the same for a file, but names its temporary file after the
    // target: that name is longer than the longest preset name a folder can hold, and one
    // starting with "~" would be taken for a path outside the folder. This one is short
    // and plain.
    const auto name = "Corvel_temp" + juce::String::toHexString (juce::Random().nextInt());
    juce::TemporaryFile temporary (file, file.getParentDirectory().getNonexistentChildFile (name, ".tmp", false));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return;

        preset.writeTo (out, {});
        out.flush();

        if (out.getStatus().failed())
            return;
    }

    temporary.overwriteTargetFileWithTemporary();
}
