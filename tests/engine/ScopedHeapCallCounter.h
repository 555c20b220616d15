#pragma once

#include <cstdint>

/** Heap calls made by one thread. */
struct HeapCalls
{
    int64_t operatorNew = 0;      // every form of global operator new and new[]
    int64_t operatorDelete = 0;   // every form of global operator delete and delete[]
    int64_t mallocs = 0;          // malloc, calloc, realloc and the aligned forms
    int64_t frees = 0;            // free of a non-null pointer

    int64_t getTotal() const noexcept   { return operatorNew + operatorDelete + mallocs + frees; }
};

/** While one of these exists, every heap call the constructing thread makes is added to
    the target; other threads are not counted.

    A program that links ScopedHeapCallCounter.cpp gets counting versions of the global
    operator new and delete, and sees the C allocation functions too: by taking their
    place in a plain build, and through the sanitizer runtime's allocation hooks in an
    AddressSanitizer or ThreadSanitizer build, which keeps the allocator to itself.
    Containers of the framework (MidiBuffer, Array, HeapBlock) allocate with malloc,
    so counting operator new alone would miss them.
*/
class ScopedHeapCallCounter final
{
public:
    explicit ScopedHeapCallCounter (HeapCalls& target) noexcept;
    ~ScopedHeapCallCounter() noexcept;

    /** False if this build cannot see the C allocation functions at all. */
    static bool seesMalloc() noexcept;

private:
    HeapCalls* previousTarget;

    ScopedHeapCallCounter (const ScopedHeapCallCounter&) = delete;
    ScopedHeapCallCounter& operator= (const ScopedHeapCallCounter&) = delete;
};
