#include "AtomicFile.h"

juce::File AtomicFile::getTemporaryFileBeside (const juce::File& target)
{
    const auto name = "Corvel_temp" + juce::String::toHexString (juce::Random().nextInt());
    return target.getParentDirectory().getNonexistentChildFile (name, ".tmp", false);
}
