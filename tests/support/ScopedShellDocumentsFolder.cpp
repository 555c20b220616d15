/*
 * Points the current user's "Personal" shell folder in the registry at another path while the
 * object lives. The constructor saves the old value's raw bytes and type, if there is one, before
 * writing the new path. The destructor writes them back unchanged, or deletes the value when there
 * was none.
 */
#include "ScopedShellDocumentsFolder.h"

#include <windows.h>

namespace
{
    constexpr const wchar_t* keyPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    constexpr const wchar_t* valueName = L"Personal";

    /** The user shell folders key, opened for reading and writing while it lives. */
    struct ShellFoldersKey
    {
        ShellFoldersKey()   { RegCreateKeyExW (HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr); }
        ~ShellFoldersKey()  { RegCloseKey (key); }

        void write (DWORD type, const void* data, size_t size) const
        {
            RegSetValueExW (key, valueName, 0, type, static_cast<const BYTE*> (data), (DWORD) size);
        }

        HKEY key = nullptr;
    };
}

namespace TestSupport
{
    ScopedShellDocumentsFolder::ScopedShellDocumentsFolder (const juce::String& path)
    {
        const ShellFoldersKey shellFolders;
        DWORD type = 0, size = 0;

        // A first query with no buffer only asks for the type and size, so the second can read the
        // whole value into a block of exactly that size.
        if (RegQueryValueExW (shellFolders.key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS)
        {
            previousValue.setSize (size);
            RegQueryValueExW (shellFolders.key, valueName, nullptr, &type, static_cast<BYTE*> (previousValue.getData()), &size);
            previousType = type;
            hadPreviousValue = true;
        }

        // The byte count includes the terminating null; a 10-character path takes 22 bytes.
        shellFolders.write (REG_EXPAND_SZ, path.toWideCharPointer(), (size_t) (path.length() + 1) * sizeof (wchar_t));
    }

    ScopedShellDocumentsFolder::~ScopedShellDocumentsFolder()
    {
        const ShellFoldersKey shellFolders;

        if (hadPreviousValue)
            shellFolders.write (previousType, previousValue.getData(), previousValue.getSize());
        else
            RegDeleteValueW (shellFolders.key, valueName);
    }
}

