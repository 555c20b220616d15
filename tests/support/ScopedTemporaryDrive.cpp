/*
 * Puts a drive letter on a fresh temporary folder and takes it away again. The constructor picks a
 * free letter, counting down, and defines it through DefineDosDevice or, under Wine, through a
 * request to Wine's mount manager carrying the folder's Unix path. root is set only once the
 * letter is defined, and it is cleared again if the new root is not a directory, so an empty root
 * means no letter is held. removeLetter reads the letter to undo from root, and the destructor
 * calls it before the folder member goes.
 */
#include "ScopedTemporaryDrive.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
    bool isRunningUnderWine()
    {
        // Finding this export in ntdll is what counts here as running under Wine.
        return GetProcAddress (GetModuleHandleW (L"ntdll.dll"), "wine_get_version") != nullptr;
    }

    /** The request by which winecfg defines and removes Wine's drive letters, in the layout
        Wine 8 reads (MinGW's copy of Wine's header has an older, shorter one). */
    constexpr DWORD defineUnixDriveRequest = CTL_CODE ((DWORD) 'm', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

    struct UnixDriveRequest
    {
        ULONG size;
        ULONG type;
        ULONG fileSystemType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };

    /** Gives the letter to the Unix folder, or takes it away when there is none. */
    bool defineWineDrive (wchar_t letter, const std::string& unixFolder)
    {
        UnixDriveRequest header {};
        header.type = DRIVE_FIXED;
        header.letter = letter;

        // The request is the header followed by the Unix path with its null, and offsets count
        // from the request's start; mountPointOffset stays zero when unixFolder is empty, which is
        // the case that takes the letter away.
        std::vector<char> request (sizeof (header));

        if (! unixFolder.empty())
        {
            header.mountPointOffset = (USHORT) request.size();
            request.insert (request.end(), unixFolder.c_str(), unixFolder.c_str() + unixFolder.size() + 1);
        }

        header.size = (ULONG) request.size();
        // The header is copied in last, once size and the offset are known.
        std::memcpy (request.data(), &header, sizeof (header));

        const auto manager = CreateFileW (L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);

        if (manager == INVALID_HANDLE_VALUE)
            return false;

        DWORD returned = 0;
        const auto defined = DeviceIoControl (manager, defineUnixDriveRequest, request.data(), (DWORD) request.size(),
                                              nullptr, 0, &returned, nullptr);
        CloseHandle (manager);
        return defined != FALSE;
    }

    std::string getUnixPath (const juce::File& file)
    {
        using GetUnixFileName = char* (CDECL*) (const WCHAR*);
        const auto getUnixFileName = reinterpret_cast<GetUnixFileName> (
            reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"kernel32.dll"), "wine_get_unix_file_name")));

        if (getUnixFileName == nullptr)
            return {};

        auto* path = getUnixFileName (file.getFullPathName().toWideCharPointer());

        if (path == nullptr)
            return {};

        std::string result (path);
        HeapFree (GetProcessHeap(), 0, path);
        return result;
    }

    std::wstring getDeviceName (wchar_t letter)
    {
        return { letter, L':' };
    }

    std::wstring getRootOf (wchar_t letter)
    {
        return getDeviceName (letter) + L'\\';
    }

    /** A letter no drive answers to, counting down from Y. Wine leaves a removed letter in
        GetLogicalDrives, so there only a root that names nothing counts. */
    wchar_t findFreeLetter (bool underWine)
    {
        const auto used = GetLogicalDrives();

        for (auto letter = L'Y'; letter >= L'D'; --letter)
        {
            // Bit 0 of the mask is A, so D, for example, is bit 3.
            const auto inUse = (used & (1u << (letter - L'A'))) != 0;

            // Under Wine the mask is ignored and only the root lookup decides.
            if ((underWine || ! inUse) && GetFileAttributesW (getRootOf (letter).c_str()) == INVALID_FILE_ATTRIBUTES)
                return letter;
        }

        // Zero means no letter from Y down to D was free.
        return 0;
    }
}

namespace TestSupport
{
    ScopedTemporaryDrive::ScopedTemporaryDrive()
        : fromWine (isRunningUnderWine())
    {
        const auto letter = findFreeLetter (fromWine);

        if (letter == 0)
            return;

        const auto defined = fromWine ? defineWineDrive (letter, getUnixPath (getFolder()))
                                      : DefineDosDeviceW (0, getDeviceName (letter).c_str(),
                                                          getFolder().getFullPathName().toWideCharPointer()) != FALSE;

        if (! defined)
            return;

        root = juce::File (juce::String (getRootOf (letter).c_str()));

        // A letter that was defined but does not show a directory at its root is taken away again,
        // which leaves root empty.
        if (! root.isDirectory())
            removeLetter();
    }

    ScopedTemporaryDrive::~ScopedTemporaryDrive()
    {
        // The letter goes before the folder, which its own member deletes afterwards.
        removeLetter();
    }

    void ScopedTemporaryDrive::removeLetter()
    {
        if (root == juce::File())
            return;

        // root is "X:\" here, so its first character is the letter to undo.
        const auto letter = (wchar_t) root.getFullPathName()[0];

        if (fromWine)
            defineWineDrive (letter, {});
        else
            DefineDosDeviceW (DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, getDeviceName (letter).c_str(),
                              getFolder().getFullPathName().toWideCharPointer());

        root = juce::File();
    }
}

