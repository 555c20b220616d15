#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <string>

/** Every plain file under folder, in any depth, as paths relative to it, written with
    forward slashes on every platform. */
inline std::set<std::string> listFiles (const juce::File& folder)
{
    std::set<std::string> files;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        files.insert (entry.getFile().getRelativePathFrom (folder)
                          .replaceCharacter (juce::File::getSeparatorChar(), '/').toStdString());

    return files;
}
