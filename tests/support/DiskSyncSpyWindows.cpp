// The Windows side of the disk sync spy. The system's DLLs cannot be given functions of a
// program's own, so the spy takes the place of FlushFileBuffers in this program's import
// table, through which its own code and the framework linked into it call the system.

#include "DiskSyncSpy.h"
#include "ImportTableWindows.h"


namespace
{
    using FlushFunction = BOOL (WINAPI*) (HANDLE);

    FlushFunction systemFlush = nullptr;

    std::optional<TestSupport::FileIdentity> identityOf (HANDLE file, juce::int64* size)
    {
        BY_HANDLE_FILE_INFORMATION info {};

        if (GetFileInformationByHandle (file, &info) == 0)
            return std::nullopt;

        if (size != nullptr)
            *size = (juce::int64) (((juce::uint64) info.nFileSizeHigh << 32) | info.nFileSizeLow);

        return TestSupport::FileIdentity { info.dwVolumeSerialNumber,
                                           ((juce::uint64) info.nFileIndexHigh << 32) | info.nFileIndexLow };
    }

    BOOL WINAPI spyingFlush (HANDLE file)
    {
        juce::int64 size = -1;
        const auto identity = identityOf (file, &size);

        if (TestSupport::ScopedDiskSyncSpy::noteSync (identity, size))
        {
            SetLastError (ERROR_IO_DEVICE);
            return FALSE;
        }

        return systemFlush (file);
    }

    // Runs while the program's statics are built, before any test, on the one thread
    // there is then. Returns whether the import was found and replaced.
    bool replaceImport()
    {
        systemFlush = TestSupport::ImportTable::replaceKernelFunction ("FlushFileBuffers", &spyingFlush);
        return systemFlush != nullptr;
    }

    const bool importReplaced = replaceImport();
}

namespace TestSupport
{
    bool ScopedDiskSyncSpy::isAvailable()
    {
        return importReplaced;
    }

    std::optional<FileIdentity> ScopedDiskSyncSpy::identify (const juce::File& name)
    {
        // Only the attributes are read, and every kind of sharing is allowed, so this never
        // stands in the way of a writer or of a rename over the name.
        const auto handle = CreateFileW (name.getFullPathName().toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                         nullptr);

        if (handle == INVALID_HANDLE_VALUE)
            return std::nullopt;

        const auto identity = identityOf (handle, nullptr);
        CloseHandle (handle);
        return identity;
    }
}
