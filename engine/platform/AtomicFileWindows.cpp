#include "../AtomicFile.h"

#include <windows.h>

namespace
{
    constexpr int maxAttempts = 5;
    constexpr int millisecondsBetweenAttempts = 100;

    /** A virus scanner or indexer that holds the new file, or a reader that holds the
        old one, refuses the rename with one of these for a while; a folder refuses it
        for good.
    */
    bool mayPassLater (DWORD error, const juce::File& target)
    {
        return (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                 && ! target.isDirectory();
    }

    /** Whether what the system finds at target's path, if anything, is named by the
        target's own file name, in any letter case. Windows and Wine also find a file by its
        8.3 short name ("BACK~53C.XML" for "Backup.xmlold"), and a rename to that path
        would put the new file in the place of the other one, under the other one's long
        name. The search gives the long name of whatever it found.
    */
    bool isFreeOrNamedAs (const juce::File& target)
    {
        WIN32_FIND_DATAW found {};
        const auto search = FindFirstFileW (target.getFullPathName().toWideCharPointer(), &found);

        // Only a search that found nothing there says the path is free; one that failed
        // for another reason cannot say what the rename would replace.
        if (search == INVALID_HANDLE_VALUE)
        {
            const auto error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        }

        FindClose (search);

        return CompareStringOrdinal (found.cFileName, -1,
                                     target.getFileName().toWideCharPointer(), -1, TRUE) == CSTR_EQUAL;
    }
}

bool AtomicFile::moveOver (const juce::File& source, const juce::File& target)
{
    // A rename that replaces the target file in one step, as Windows and Wine both do it;
    // both refuse it with ERROR_ACCESS_DENIED when the target is a folder. Unlike
    // ReplaceFile, nothing is moved out of the target's place first.
    //
    // Another file that answers to the target's path by its short name is never replaced.
    // One given such a name between this look and the rename is not caught: only another
    // program creating files in the same folder at that very moment could do that.
    if (! isFreeOrNamedAs (target))
        return false;

    for (int attempt = 1;; ++attempt)
    {
        if (MoveFileExW (source.getFullPathName().toWideCharPointer(),
                         target.getFullPathName().toWideCharPointer(),
                         MOVEFILE_REPLACE_EXISTING) != 0)
            return true;

        if (attempt == maxAttempts || ! mayPassLater (GetLastError(), target))
            return false;

        juce::Thread::sleep (millisecondsBetweenAttempts);
    }
}

bool AtomicFile::createNew (const juce::File& file)
{
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    CloseHandle (handle);
    return true;
}
