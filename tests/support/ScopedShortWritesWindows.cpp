// The Windows side of the short writes. Windows has no limit on the size of a process's
// files, and its system DLLs cannot be given functions of a program's own, so the helper
// takes the place of WriteFile in this program's import table, through which its own code
// and the framework linked into it call the system. While armed it hands the real
// WriteFile only the part of a write below the limit, which then reports that shorter
// count with success, as a write cut short by a full disk does.

#include "ScopedShortWrites.h"
#include "ImportTableWindows.h"

#include <atomic>

namespace
{
    using WriteFunction = BOOL (WINAPI*) (HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

    WriteFunction systemWrite = nullptr;

    // A write may come from any thread; below zero, nothing is cut.
    std::atomic<juce::int64> limit { -1 };

    /** Where the next write to file starts, when it is a disk file written at its own
        position; nothing else is cut. */
    bool getWritePosition (HANDLE file, LPOVERLAPPED overlapped, juce::int64& position)
    {
        LARGE_INTEGER zero {}, current {};

        if (overlapped != nullptr || GetFileType (file) != FILE_TYPE_DISK
             || SetFilePointerEx (file, zero, &current, FILE_CURRENT) == 0)
            return false;

        position = current.QuadPart;
        return true;
    }

    BOOL WINAPI cuttingWrite (HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
    {
        const auto limitInBytes = limit.load();
        juce::int64 position = 0;

        if (limitInBytes < 0 || ! getWritePosition (file, overlapped, position))
            return systemWrite (file, data, size, written, overlapped);

        if (position >= limitInBytes)
        {
            if (written != nullptr)
                *written = 0;

            SetLastError (ERROR_DISK_FULL);
            return FALSE;
        }

        return systemWrite (file, data, (DWORD) juce::jmin ((juce::int64) size, limitInBytes - position), written, overlapped);
    }

    // Runs while the program's statics are built, before any test, on the one thread
    // there is then. Returns whether the import was found and replaced.
    bool replaceImport()
    {
        systemWrite = TestSupport::ImportTable::replaceKernelFunction ("WriteFile", &cuttingWrite);
        return systemWrite != nullptr;
    }

    const bool importReplaced = replaceImport();
}

namespace TestSupport
{
    struct ScopedShortWrites::Saved {};

    ScopedShortWrites::ScopedShortWrites (juce::int64 limitInBytes)
    {
        [[maybe_unused]] const auto previous = limit.exchange (limitInBytes);
        jassert (previous < 0);
    }

    ScopedShortWrites::~ScopedShortWrites()
    {
        limit = -1;
    }

    bool ScopedShortWrites::isAvailable()
    {
        return importReplaced;
    }
}
