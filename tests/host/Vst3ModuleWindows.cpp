// Windows: the module is a DLL, entered through InitDll and left through ExitDll, which
// take no arguments.

#include "Vst3Module.h"

#include <windows.h>

#include <algorithm>

namespace
{
std::wstring toWide (const std::string& text)
{
    const auto length = MultiByteToWideChar (CP_UTF8, 0, text.data(), (int) text.size(), nullptr, 0);
    std::wstring wide ((size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, text.data(), (int) text.size(), wide.data(), length);

    // The loader wants backslashes; paths from the build may carry forward ones.
    std::replace (wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}
}

const char* Vst3Module::getEntryPointName() noexcept   { return "InitDll"; }
const char* Vst3Module::getExitPointName() noexcept    { return "ExitDll"; }

void Vst3Module::load (const std::string& path)
{
    handle = LoadLibraryW (toWide (path).c_str());

    if (handle == nullptr)
        error = "cannot load " + path + ": error " + std::to_string (GetLastError());
}

void Vst3Module::unload()
{
    FreeLibrary (static_cast<HMODULE> (handle));
    handle = nullptr;
}

void* Vst3Module::findFunction (const char* name) const
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
}

bool Vst3Module::callEntryPoint (void* function)
{
    using InitDllFunction = bool (PLUGIN_API*)();
    return reinterpret_cast<InitDllFunction> (function)();
}

bool Vst3Module::callExitPoint (void* function)
{
    using ExitDllFunction = bool (PLUGIN_API*)();
    return reinterpret_cast<ExitDllFunction> (function)();
}
