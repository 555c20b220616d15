#pragma once

#include <windows.h>

#include <cstring>

/** Taking the place of a system function in this program's own import table.

    A program cannot give the system's DLLs functions of its own, but everything it links
    statically (its own code, the framework, the C++ runtime) calls them through its import
    table, whose slots it may rewrite. The test helpers that watch such calls (heap calls,
    flushes to the disk) replace those slots while the program's statics are built, before
    any test, on the one thread there is then.
*/
namespace TestSupport::ImportTable
{
    /** Whether dllName is where a program finds the system's file functions: kernel32,
        or the API sets that some toolchains link in its place. */
    inline bool isKernel (const char* dllName)
    {
        return _stricmp (dllName, "kernel32.dll") == 0
            || _strnicmp (dllName, "api-ms-win-core-file-", 21) == 0;
    }

    /** Calls visit (functionName, slot) for every function imported by name from a DLL
        whose name isWantedDll accepts. */
    template <typename DllFilter, typename SlotVisitor>
    void forEachImport (DllFilter&& isWantedDll, SlotVisitor&& visit)
    {
        auto* base = reinterpret_cast<BYTE*> (GetModuleHandleW (nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*> (base + dos->e_lfanew);
        const auto& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

        if (imports.VirtualAddress == 0)
            return;

        for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*> (base + imports.VirtualAddress); dll->Name != 0; ++dll)
        {
            if (! isWantedDll (reinterpret_cast<const char*> (base + dll->Name)) || dll->OriginalFirstThunk == 0)
                continue;

            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*> (base + dll->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*> (base + dll->FirstThunk);

            for (; names->u1.AddressOfData != 0; ++names, ++slots)
            {
                if (IMAGE_SNAP_BY_ORDINAL (names->u1.Ordinal))
                    continue;

                const auto* import = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*> (base + names->u1.AddressOfData);
                visit (reinterpret_cast<const char*> (import->Name), slots->u1.Function);
            }
        }
    }

    /** Puts replacement into an import slot and returns the function that was there. */
    inline void* replaceSlot (ULONGLONG& slot, void* replacement)
    {
        DWORD oldProtection = 0;
        VirtualProtect (&slot, sizeof (slot), PAGE_READWRITE, &oldProtection);
        auto* original = reinterpret_cast<void*> (slot);
        slot = reinterpret_cast<ULONGLONG> (replacement);
        VirtualProtect (&slot, sizeof (slot), oldProtection, &oldProtection);
        return original;
    }

    /** Puts replacement in the place of the system's file function of that name wherever
        the program imports it, and returns the system's own function; nullptr when the
        program imports no function of that name. */
    template <typename Function>
    Function replaceKernelFunction (const char* name, Function replacement)
    {
        Function original = nullptr;

        forEachImport (isKernel, [&] (const char* function, ULONGLONG& slot)
        {
            if (std::strcmp (function, name) == 0)
                original = reinterpret_cast<Function> (replaceSlot (slot, reinterpret_cast<void*> (replacement)));
        });

        return original;
    }
}
