#include "../RegularFile.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Closes a descriptor when it goes. */
    struct ScopedDescriptor
    {
        const int descriptor;

        ~ScopedDescriptor()
        {
            if (descriptor >= 0)
                close (descriptor);
        }
    };
}

bool RegularFile::exists (const juce::File& file)
{
    // stat follows symbolic links, and opens nothing.
    struct stat info {};
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

std::optional<juce::MemoryBlock> RegularFile::read (const juce::File& file, size_t maxBytes)
{
    // Opening a device can do something by itself (a tape rewinds, a modem line goes up),
    // so the path is looked at first. What counts is the check of the open descriptor
    // below: the path may name something else by then.
    if (! exists (file))
        return std::nullopt;

    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a
    // writer. On a regular file it changes nothing. O_NOCTTY: a terminal never becomes
    // this process's controlling terminal.
    const ScopedDescriptor opened { open (file.getFullPathName().toRawUTF8(),
                                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) };

    if (opened.descriptor < 0)
        return std::nullopt;

    struct stat info {};

    if (fstat (opened.descriptor, &info) != 0 || ! S_ISREG (info.st_mode)
         || info.st_size < 0 || static_cast<uintmax_t> (info.st_size) > maxBytes)
        return std::nullopt;

    // One byte more than the file holds, to see whether it grew after fstat: a file that
    // changes while it is read is refused, and no more than maxBytes + 1 bytes are read.
    const auto expectedBytes = static_cast<size_t> (info.st_size);
    juce::MemoryBlock content (expectedBytes + 1);
    size_t bytesRead = 0;

    while (bytesRead < content.getSize())
    {
        const auto result = ::read (opened.descriptor, static_cast<char*> (content.getData()) + bytesRead,
                                    content.getSize() - bytesRead);

        if (result == 0)
            break;

        if (result < 0)
        {
            if (errno == EINTR)
                continue;

            return std::nullopt;
        }

        bytesRead += static_cast<size_t> (result);
    }

    if (bytesRead > expectedBytes)
        return std::nullopt;

    content.setSize (bytesRead);
    return content;
}
