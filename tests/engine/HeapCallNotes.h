#pragma once

#include "ScopedHeapCallCounter.h"

#include <cstddef>

/** What the counting operator new and delete share with the platform's own part, which
    sees the C allocation functions (HeapCallCounterLinux.cpp, HeapCallCounterWindows.cpp).
    Everything here may be called from inside malloc, so none of it allocates.
*/
namespace HeapCallNotes
{
    /** The counter of the calling thread, or nullptr. */
    HeapCalls* getTarget() noexcept;
    void setTarget (HeapCalls*) noexcept;

    void noteMalloc() noexcept;
    void noteFree() noexcept;

    /** Aligned blocks for the aligned forms of operator new, and their release. */
    bool allocateAligned (void** result, std::size_t alignment, std::size_t size) noexcept;
    void freeAligned (void*) noexcept;

    /** False if this build cannot see the C allocation functions at all. */
    bool seesMalloc() noexcept;
}
