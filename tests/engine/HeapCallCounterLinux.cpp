// The Linux side of the heap call counter: the calling thread's counter, and the C
// allocation functions, seen by replacing glibc's or through the sanitizer's hooks.

#include "HeapCallNotes.h"

#include <cerrno>
#include <cstdlib>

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
}

HeapCalls* HeapCallNotes::getTarget() noexcept          { return currentTarget; }
void HeapCallNotes::setTarget (HeapCalls* t) noexcept   { currentTarget = t; }

bool HeapCallNotes::allocateAligned (void** result, std::size_t alignment, std::size_t size) noexcept
{
    return posix_memalign (result, alignment, size) == 0;
}

void HeapCallNotes::freeAligned (void* p) noexcept
{
    std::free (p);
}

//==============================================================================
#if CORVEL_SANITIZER_ALLOCATOR

// The sanitizer runtime owns malloc; it reports every allocation through these hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
    void mallocHook (const volatile void*, std::size_t) { HeapCallNotes::noteMalloc(); }
    void freeHook (const volatile void* p)               { if (p != nullptr) HeapCallNotes::noteFree(); }

    const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook) != 0;
}

bool HeapCallNotes::seesMalloc() noexcept   { return hooksInstalled; }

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

    void* malloc (std::size_t size) noexcept                        { HeapCallNotes::noteMalloc(); return __libc_malloc (size); }
    void* calloc (std::size_t count, std::size_t size) noexcept     { HeapCallNotes::noteMalloc(); return __libc_calloc (count, size); }
    void* realloc (void* p, std::size_t size) noexcept              { HeapCallNotes::noteMalloc(); return __libc_realloc (p, size); }
    void* memalign (std::size_t alignment, std::size_t size) noexcept        { HeapCallNotes::noteMalloc(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept   { HeapCallNotes::noteMalloc(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        HeapCallNotes::noteMalloc();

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
            HeapCallNotes::noteFree();

        __libc_free (p);
    }
}

bool HeapCallNotes::seesMalloc() noexcept   { return true; }

#endif
