#pragma once

#include <juce_core/juce_core.h>

#include <windows.h>

namespace TestSupport
{
    /** The 8.3 short name that the volume gave file, such as "BACKUP~1.XML" for
        "Backup.xmlold"; the file's own name on a volume that makes none, and an empty
        string when the file is not there. The system also finds a file by this name.
    */
    inline juce::String getShortFileName (const juce::File& file)
    {
        wchar_t buffer[MAX_PATH] {};
        const auto length = GetShortPathNameW (file.getFullPathName().toWideCharPointer(), buffer, MAX_PATH);
        return length > 0 && length < MAX_PATH ? juce::File (juce::String (buffer)).getFileName() : juce::String();
    }
}
