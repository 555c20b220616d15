#include "../RegularFile.h"

#include <cstdint>

#include <windows.h>

namespace
{
    /** Closes a handle when it goes. */
    struct ScopedHandle
    {
        const HANDLE handle;

        ~ScopedHandle()
        {
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle (handle);
        }
    };

    /** Opens what the path names, following symbolic links, without keeping anyone else
        from reading, writing, renaming or deleting it meanwhile. A folder does not open. */
    HANDLE openExisting (const juce::File& file, DWORD access)
    {
        // An empty path would be taken relative to the working directory.
        if (file.getFullPathName().isEmpty())
            return INVALID_HANDLE_VALUE;

        return CreateFileW (file.getFullPathName().toWideCharPointer(), access,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    /** A file on a disk, not a folder. Devices (NUL, CON, COM1 and the like, which older
        Windows finds in any folder under a name such as "NUL.xml"), pipes and consoles
        are of other types. */
    bool isRegular (HANDLE handle)
    {
        BY_HANDLE_FILE_INFORMATION information {};

        return GetFileType (handle) == FILE_TYPE_DISK
            && GetFileInformationByHandle (handle, &information) != 0
            && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
}

bool RegularFile::exists (const juce::File& file)
{
    // Only the attributes are asked for: no data is read, so a file that a cloud service
    // keeps online only is not fetched, and no other program's sharing mode refuses it.
    const ScopedHandle opened { openExisting (file, FILE_READ_ATTRIBUTES) };
    return opened.handle != INVALID_HANDLE_VALUE && isRegular (opened.handle);
}

std::optional<juce::MemoryBlock> RegularFile::read (const juce::File& file, size_t maxBytes)
{
    const ScopedHandle opened { openExisting (file, GENERIC_READ) };
    LARGE_INTEGER size {};

    if (opened.handle == INVALID_HANDLE_VALUE || ! isRegular (opened.handle)
         || GetFileSizeEx (opened.handle, &size) == 0
         || size.QuadPart < 0 || static_cast<uint64_t> (size.QuadPart) > maxBytes)
        return std::nullopt;

    return readExactly (static_cast<size_t> (size.QuadPart), [&opened] (char* into, size_t count)
    {
        // ReadFile takes a 32-bit count.
        const auto wanted = static_cast<DWORD> (juce::jmin (count, static_cast<size_t> (1u << 30)));
        DWORD got = 0;

        return ReadFile (opened.handle, into, wanted, &got, nullptr) == 0 ? std::ptrdiff_t (-1)
                                                                         : static_cast<std::ptrdiff_t> (got);
    });
}
