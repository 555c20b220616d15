#include "../AtomicFile.h"

#include <cstdio>

bool AtomicFile::moveOver (const juce::File& source, const juce::File& target)
{
    // rename() replaces a file atomically, and refuses a folder (EISDIR), empty or not.
    // Nothing falls back to deleting or copying when it fails.
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}
