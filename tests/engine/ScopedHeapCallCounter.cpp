/*
 * Replaces every global operator new and delete with versions that count each call into the
 * HeapCalls that HeapCallNotes currently targets and then allocate with malloc or with
 * HeapCallNotes' aligned routines. ScopedHeapCallCounter sets that target for its lifetime and
 * restores the previous one afterwards, so counters can nest. noteMalloc and noteFree count into
 * the same target.
 */
#include "HeapCallNotes.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
    // With no target set, nothing is counted, so allocations outside a counter only pay for the
    // lookup.
    void noteOperatorNew() noexcept      { if (auto* t = HeapCallNotes::getTarget()) ++t->operatorNew; }
    void noteOperatorDelete() noexcept   { if (auto* t = HeapCallNotes::getTarget()) ++t->operatorDelete; }

    void* allocate (std::size_t size)
    {
        noteOperatorNew();

        // A size of 0 asks malloc for 1 byte so that a zero-size new still gets a usable pointer;
        // a failed malloc becomes std::bad_alloc.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteOperatorNew();
        void* p = nullptr;
        // The alignment is never below a pointer's size, e.g. 4 becomes 8 where pointers are 8
        // bytes.
        const auto align = std::max (sizeof (void*), static_cast<std::size_t> (alignment));

        if (HeapCallNotes::allocateAligned (&p, align, size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        noteOperatorDelete();
        // Unaligned blocks came from malloc in allocate, so free is their match; aligned ones must
        // go through freeAligned instead.
        std::free (p);
    }

    void releaseAligned (void* p) noexcept
    {
        noteOperatorDelete();
        HeapCallNotes::freeAligned (p);
    }
}

void HeapCallNotes::noteMalloc() noexcept   { if (auto* t = getTarget()) ++t->mallocs; }
void HeapCallNotes::noteFree() noexcept     { if (auto* t = getTarget()) ++t->frees; }

// The previous target is kept so that the destructor can hand counting back to an enclosing
// counter.
ScopedHeapCallCounter::ScopedHeapCallCounter (HeapCalls& target) noexcept
    : previousTarget (HeapCallNotes::getTarget())
{
    HeapCallNotes::setTarget (&target);
}

ScopedHeapCallCounter::~ScopedHeapCallCounter() noexcept
{
    HeapCallNotes::setTarget (previousTarget);
}

bool ScopedHeapCallCounter::seesMalloc() noexcept
{
    return HeapCallNotes::seesMalloc();
}

//==============================================================================
void* operator new (std::size_t size)                                       { return allocate (size); }
void* operator new[] (std::size_t size)                                     { return allocate (size); }
// The nothrow forms reuse the throwing path and turn its failure into nullptr; the attempt has
// already been counted.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept    { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept  { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }

// Each delete form mirrors its new form: plain forms go to release and aligned forms go to
// releaseAligned.
void operator delete (void* p) noexcept                                     { release (p); }
void operator delete[] (void* p) noexcept                                   { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept              { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept            { release (p); }
void operator delete (void* p, std::align_val_t) noexcept                   { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                 { releaseAligned (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept     { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept   { releaseAligned (p); }

// The sized forms too, even where this compiler does not call them: libraries built with
// another compiler do, and every block must go back the way it came.
#if ! __cpp_sized_deallocation
void operator delete (void* p, std::size_t) noexcept;
// These are declared here when the compiler does not declare the sized forms itself, so that the
// definitions below can replace them.
void operator delete[] (void* p, std::size_t) noexcept;
void operator delete (void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept;
#endif

// The size is ignored because free and freeAligned do not need it.
void operator delete (void* p, std::size_t) noexcept                        { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                      { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept      { releaseAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept    { releaseAligned (p); }
