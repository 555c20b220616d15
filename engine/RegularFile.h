#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>
#include <optional>

/** Telling a regular file from everything else a path can name, and reading one without
    ever waiting on anything but the disk.

    The framework cannot tell them apart: File::existsAsFile is true for a FIFO, a socket
    or a device as for a file, and its FileInputStream blocks on opening a FIFO that no one
    writes to and reads a device such as /dev/zero for ever. A file that someone put into a
    folder this plug-in reads, or a symbolic link there, can be any of them.
*/
struct RegularFile
{
    /** True when file names a regular file, following symbolic links: false for a folder,
        FIFO, socket or device, a missing file and a link that leads nowhere. Opens nothing
        on Linux; on Windows it opens the file for its attributes only, which reads no data.
    */
    static bool exists (const juce::File& file);

    /** The whole content of file when it is a regular file (following symbolic links) of at
        most maxBytes; nothing when it is anything else, larger, grows while it is read, or
        cannot be read. Never blocks on a FIFO or device, and never reads more than
        maxBytes + 1 bytes, however large the file is.
    */
    static std::optional<juce::MemoryBlock> read (const juce::File& file, size_t maxBytes);

private:
    /** Reads into a buffer up to the given count; returns the count read, 0 at the end of
        the file, or a negative number when the read failed. */
    using ReadSome = std::function<std::ptrdiff_t (char* into, size_t count)>;

    /** The whole of an open file that was expectedBytes long when it was looked at, read
        through readSome; nothing when it failed or the file grew meanwhile. */
    static std::optional<juce::MemoryBlock> readExactly (size_t expectedBytes, const ReadSome& readSome);
};
