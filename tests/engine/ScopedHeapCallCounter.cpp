#include "ScopedHeapCallCounter.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define CORVEL_SANITIZER_ALLOCATOR 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer) || __has_feature (memory_sanitizer)
  #define CORVEL_SANITIZER_ALLOCATOR 1
 #endif
#endif

namespace
{
    // A plain pointer in static thread-local storage: reading it needs no allocation and
    // no initialisation call, so it is safe from inside malloc itself.
    thread_local HeapCalls* currentTarget __attribute__ ((tls_model ("initial-exec"))) = nullptr;

    void noteOperatorNew() noexcept      { if (auto* t = currentTarget) ++t->operatorNew; }
    void noteOperatorDelete() noexcept   { if (auto* t = currentTarget) ++t->operatorDelete; }
    void noteMalloc() noexcept           { if (auto* t = currentTarget) ++t->mallocs; }
    void noteFree() noexcept             { if (auto* t = currentTarget) ++t->frees; }

    void* allocate (std::size_t size)
    {
        noteOperatorNew();

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteOperatorNew();
        void* p = nullptr;
        const auto align = std::max (sizeof (void*), static_cast<std::size_t> (alignment));

        if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        noteOperatorDelete();
        std::free (p);
    }
}

ScopedHeapCallCounter::ScopedHeapCallCounter (HeapCalls& target) noexcept
    : previousTarget (currentTarget)
{
    currentTarget = &target;
}

ScopedHeapCallCounter::~ScopedHeapCallCounter() noexcept
{
    currentTarget = previousTarget;
}

//==============================================================================
void* operator new (std::size_t size)                                       { return allocate (size); }
void* operator new[] (std::size_t size)                                     { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept    { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept  { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }

void operator delete (void* p) noexcept                                     { release (p); }
void operator delete[] (void* p) noexcept                                   { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept              { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept            { release (p); }
void operator delete (void* p, std::align_val_t) noexcept                   { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                 { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept     { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept   { release (p); }

// The sized forms too, even where this compiler does not call them: libraries built with
// another compiler do, and every block must go back the way it came.
#if ! __cpp_sized_deallocation
void operator delete (void* p, std::size_t) noexcept;
void operator delete[] (void* p, std::size_t) noexcept;
void operator delete (void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept;
#endif

void operator delete (void* p, std::size_t) noexcept                        { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                      { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept      { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept    { release (p); }

//==============================================================================
#if CORVEL_SANITIZER_ALLOCATOR

// The sanitizer runtime owns malloc; it reports every allocation through these hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
    void mallocHook (const volatile void*, std::size_t) { noteMalloc(); }
    void freeHook (const volatile void* p)               { if (p != nullptr) noteFree(); }

    const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook) != 0;
}

bool ScopedHeapCallCounter::seesMalloc() noexcept   { return hooksInstalled; }

#else

// glibc lets a program replace malloc by defining it; these count the call and hand it
// on to glibc's own allocator, so every block still comes from, and returns to, one heap.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size) noexcept                        { noteMalloc(); return __libc_malloc (size); }
    void* calloc (std::size_t count, std::size_t size) noexcept     { noteMalloc(); return __libc_calloc (count, size); }
    void* realloc (void* p, std::size_t size) noexcept              { noteMalloc(); return __libc_realloc (p, size); }
    void* memalign (std::size_t alignment, std::size_t size) noexcept        { noteMalloc(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept   { noteMalloc(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        noteMalloc();

        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        if (auto* p = __libc_memalign (alignment, size))
        {
            *result = p;
            return 0;
        }

        return ENOMEM;
    }

    void free (void* p) noexcept
    {
        if (p != nullptr)
            noteFree();

        __libc_free (p);
    }
}

bool ScopedHeapCallCounter::seesMalloc() noexcept   { return true; }

#endif
