#include "../AtomicFile.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

bool AtomicFile::moveOver (const juce::File& source, const juce::File& target)
{
    // rename() replaces a file atomically, and refuses a folder (EISDIR), empty or not.
    // Nothing falls back to deleting or copying when it fails.
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}

bool AtomicFile::createNew (const juce::File& file)
{
    const auto descriptor = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (descriptor < 0)
        return false;

    close (descriptor);
    return true;
}
