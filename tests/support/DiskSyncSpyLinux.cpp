// The Linux side of the disk sync spy: the program defines fsync itself, so every call in
// it, the framework's among them, comes here first and goes on to the C library's.

#include "DiskSyncSpy.h"

#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>

namespace
{
    using FsyncFunction = int (*) (int);

    FsyncFunction findLibraryFsync()
    {
        static const auto library = reinterpret_cast<FsyncFunction> (dlsym (RTLD_NEXT, "fsync"));
        return library;
    }

    TestSupport::FileIdentity identityOf (const struct stat& info)
    {
        return { (juce::uint64) info.st_dev, (juce::uint64) info.st_ino };
    }
}

extern "C" int fsync (int descriptor)
{
    struct stat info {};
    const auto known = fstat (descriptor, &info) == 0;

    if (TestSupport::ScopedDiskSyncSpy::noteSync (known ? std::optional (identityOf (info)) : std::nullopt,
                                                  known ? (juce::int64) info.st_size : -1))
    {
        errno = EIO;
        return -1;
    }

    return findLibraryFsync() (descriptor);
}

namespace TestSupport
{
    bool ScopedDiskSyncSpy::isAvailable()
    {
        return findLibraryFsync() != nullptr;
    }

    std::optional<FileIdentity> ScopedDiskSyncSpy::identify (const juce::File& name)
    {
        struct stat info {};

        if (lstat (name.getFullPathName().toRawUTF8(), &info) != 0)
            return std::nullopt;

        return identityOf (info);
    }
}
