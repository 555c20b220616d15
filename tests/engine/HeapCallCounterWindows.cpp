// The Windows side of the heap call counter. The C runtime is a DLL that a program cannot
// replace functions of, so the counter takes the places of its allocation functions in this
// program's own import table instead. Everything the program links statically (its own code,
// the framework, the C++ runtime) calls them through that table and is counted; what the
// C runtime or other system DLLs allocate inside themselves, and direct HeapAlloc or
// VirtualAlloc calls, are not seen.

#include "HeapCallNotes.h"

#include "tests/support/ImportTableWindows.h"

#include <cstring>

namespace
{
    // A Win32 thread-local slot: unlike the compiler's emulated thread_local, reading it
    // never allocates, so the counting functions can use it.
    const DWORD targetSlot = TlsAlloc();

    using MallocFunction = void* (__cdecl*) (size_t);
    using CallocFunction = void* (__cdecl*) (size_t, size_t);
    using ReallocFunction = void* (__cdecl*) (void*, size_t);
    using FreeFunction = void (__cdecl*) (void*);
    using AlignedMallocFunction = void* (__cdecl*) (size_t, size_t);
    using AlignedReallocFunction = void* (__cdecl*) (void*, size_t, size_t);

    MallocFunction runtimeMalloc = nullptr;
    CallocFunction runtimeCalloc = nullptr;
    ReallocFunction runtimeRealloc = nullptr;
    FreeFunction runtimeFree = nullptr;
    AlignedMallocFunction runtimeAlignedMalloc = nullptr;
    AlignedReallocFunction runtimeAlignedRealloc = nullptr;
    FreeFunction runtimeAlignedFree = nullptr;

    void* __cdecl countingMalloc (size_t size)                              { HeapCallNotes::noteMalloc(); return runtimeMalloc (size); }
    void* __cdecl countingCalloc (size_t count, size_t size)                { HeapCallNotes::noteMalloc(); return runtimeCalloc (count, size); }
    void* __cdecl countingRealloc (void* p, size_t size)                    { HeapCallNotes::noteMalloc(); return runtimeRealloc (p, size); }
    void* __cdecl countingAlignedMalloc (size_t size, size_t alignment)     { HeapCallNotes::noteMalloc(); return runtimeAlignedMalloc (size, alignment); }
    void* __cdecl countingAlignedRealloc (void* p, size_t size, size_t a)   { HeapCallNotes::noteMalloc(); return runtimeAlignedRealloc (p, size, a); }

    void __cdecl countingFree (void* p)
    {
        if (p != nullptr)
            HeapCallNotes::noteFree();

        runtimeFree (p);
    }

    void __cdecl countingAlignedFree (void* p)
    {
        if (p != nullptr)
            HeapCallNotes::noteFree();

        runtimeAlignedFree (p);
    }

    struct Replacement
    {
        const char* name;
        void* counting;
        void** runtime;
    };

    const Replacement replacements[] =
    {
        { "malloc",           reinterpret_cast<void*> (countingMalloc),         reinterpret_cast<void**> (&runtimeMalloc) },
        { "calloc",           reinterpret_cast<void*> (countingCalloc),         reinterpret_cast<void**> (&runtimeCalloc) },
        { "realloc",          reinterpret_cast<void*> (countingRealloc),        reinterpret_cast<void**> (&runtimeRealloc) },
        { "free",             reinterpret_cast<void*> (countingFree),           reinterpret_cast<void**> (&runtimeFree) },
        { "_aligned_malloc",  reinterpret_cast<void*> (countingAlignedMalloc),  reinterpret_cast<void**> (&runtimeAlignedMalloc) },
        { "_aligned_realloc", reinterpret_cast<void*> (countingAlignedRealloc), reinterpret_cast<void**> (&runtimeAlignedRealloc) },
        { "_aligned_free",    reinterpret_cast<void*> (countingAlignedFree),    reinterpret_cast<void**> (&runtimeAlignedFree) },
    };

    bool isCRuntime (const char* dllName)
    {
        return _stricmp (dllName, "msvcrt.dll") == 0
            || _stricmp (dllName, "ucrtbase.dll") == 0
            || _strnicmp (dllName, "api-ms-win-crt-heap-", 20) == 0;
    }

    // Runs while the program's statics are built, before any test, on the one thread
    // there is then. Returns whether malloc and free were both found and replaced.
    bool replaceImports()
    {
        TestSupport::ImportTable::forEachImport (isCRuntime, [] (const char* function, ULONGLONG& slot)
        {
            for (const auto& replacement : replacements)
                if (std::strcmp (function, replacement.name) == 0)
                    *replacement.runtime = TestSupport::ImportTable::replaceSlot (slot, replacement.counting);
        });

        return runtimeMalloc != nullptr && runtimeFree != nullptr;
    }

    const bool importsReplaced = replaceImports();
}

HeapCalls* HeapCallNotes::getTarget() noexcept          { return static_cast<HeapCalls*> (TlsGetValue (targetSlot)); }
void HeapCallNotes::setTarget (HeapCalls* t) noexcept   { TlsSetValue (targetSlot, t); }

bool HeapCallNotes::allocateAligned (void** result, std::size_t alignment, std::size_t size) noexcept
{
    *result = _aligned_malloc (size, alignment);
    return *result != nullptr;
}

void HeapCallNotes::freeAligned (void* p) noexcept
{
    _aligned_free (p);
}

bool HeapCallNotes::seesMalloc() noexcept
{
    return importsReplaced;
}
