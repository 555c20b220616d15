/*
 * Reads and sets process environment variables on both platforms. On Windows it goes through the
 * wide-character system calls and the C runtime; elsewhere it uses getenv, setenv and unsetenv. It
 * also names the variable that sets the temporary folder.
 */
#include "Environment.h"

#include <cstdlib>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace TestSupport
{
   #if JUCE_WINDOWS
    std::optional<juce::String> getEnvironmentVariable (const juce::String& name)
    {
        const auto length = GetEnvironmentVariableW (name.toWideCharPointer(), nullptr, 0);

        // The call returns zero when the variable is not set.
        if (length == 0)
            return std::nullopt;

        // The length from the sizing call includes the terminating null, and the buffer is
        // zero-filled.
        juce::HeapBlock<wchar_t> value ((size_t) length, true);
        GetEnvironmentVariableW (name.toWideCharPointer(), value.get(), length);
        return juce::String (value.get());
    }

    void setEnvironmentVariable (const juce::String& name, const std::optional<juce::String>& value)
    {
        // The C runtime keeps a copy of the environment of its own; _wputenv updates both
        // that and the process's, which the system's folder queries read. "NAME=" removes.
        _wputenv ((name + "=" + value.value_or (juce::String())).toWideCharPointer());
    }

    juce::String getTemporaryFolderVariable()    { return "TMP"; }
   #else
    std::optional<juce::String> getEnvironmentVariable (const juce::String& name)
    {
        if (const char* value = std::getenv (name.toRawUTF8()))
            return juce::String::fromUTF8 (value);

        return std::nullopt;
    }

    void setEnvironmentVariable (const juce::String& name, const std::optional<juce::String>& value)
    {
        // The final argument 1 replaces any existing value.
        if (value.has_value())
            setenv (name.toRawUTF8(), value->toRawUTF8(), 1);
        else
            unsetenv (name.toRawUTF8());
    }

    juce::String getTemporaryFolderVariable()    { return "TMPDIR"; }
   #endif
}
