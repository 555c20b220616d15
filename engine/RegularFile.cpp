#include "RegularFile.h"

std::optional<juce::MemoryBlock> RegularFile::readExactly (size_t expectedBytes, const ReadSome& readSome)
{
    // One byte more than the file held, to see whether it grew after it was looked at: a
    // file that changes while it is read is refused, and no more than expectedBytes + 1
    // bytes are read.
    juce::MemoryBlock content (expectedBytes + 1);
    size_t bytesRead = 0;

    while (bytesRead < content.getSize())
    {
        const auto result = readSome (static_cast<char*> (content.getData()) + bytesRead, content.getSize() - bytesRead);

        if (result < 0)
            return std::nullopt;

        if (result == 0)
            break;

        bytesRead += static_cast<size_t> (result);
    }

    if (bytesRead > expectedBytes)
        return std::nullopt;

    content.setSize (bytesRead);
    return content;
}
