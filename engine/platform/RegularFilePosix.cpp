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

    return readExactly (static_cast<size_t> (info.st_size), [&opened] (char* into, size_t count)
    {
        for (;;)
        {
            const auto result = ::read (opened.descriptor, into, count);

            if (result >= 0 || errno != EINTR)
                return static_cast<std::ptrdiff_t> (result);
        }
    });
}
