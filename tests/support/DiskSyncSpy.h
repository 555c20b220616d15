#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace TestSupport
{
    /** Which file a name or an open file stands for, by the file system's own numbering
        (device and inode on Linux, volume and file index on Windows): the same file keeps
        it when it is renamed. */
    struct FileIdentity
    {
        juce::uint64 volume = 0;
        juce::uint64 fileNumber = 0;

        bool operator== (const FileIdentity& other) const
        {
            return std::tie (volume, fileNumber) == std::tie (other.volume, other.fileNumber);
        }

        bool operator!= (const FileIdentity& other) const   { return ! operator== (other); }
    };

    inline std::ostream& operator<< (std::ostream& os, const FileIdentity& file)
    {
        return os << "file " << file.fileNumber << " on " << file.volume;
    }

    /** Sees every request of this program to put a file's data on the disk (fsync on
        Linux, FlushFileBuffers on Windows) while it lives, wherever in the program it is
        made, the framework's FileOutputStream included; with failEverySync set, each one
        fails as it would on a failing disk, and the data is not flushed.

        For each request it notes which file was flushed, how long that file was, and
        whether it already stood at the watched name at that moment. One spy at a time.

        On Linux the program's own fsync forwards to the C library's; on Windows the spy
        takes the place of FlushFileBuffers in the program's import table, through which
        the program's code and the framework linked into it call the system.
    */
    class ScopedDiskSyncSpy final
    {
    public:
        struct Sync
        {
            std::optional<FileIdentity> file;   // nothing when the system could not say
            juce::int64 size = -1;
            bool wasAtWatchedName = false;
        };

        ScopedDiskSyncSpy (const juce::File& watchedName, bool failEverySync);
        ~ScopedDiskSyncSpy();

        std::vector<Sync> getSyncs() const;

        /** The first flush of that file, or nothing when it was never flushed. */
        std::optional<Sync> getFirstSyncOf (const FileIdentity& file) const;

        /** False when this program's flushes cannot be seen (on Windows, when its import
            table names no FlushFileBuffers). */
        static bool isAvailable();

        /** The file that stands at name now, or nothing when none does. */
        static std::optional<FileIdentity> identify (const juce::File& name);

        /** Called by the platform's side for every flush, with the file flushed and its
            size; says whether that flush must fail. */
        static bool noteSync (const std::optional<FileIdentity>& file, juce::int64 size);

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedDiskSyncSpy)
    };
}

namespace TestSupport
{
    /** Checks, as a test does, that a new file now stands at name (not the one that stood
        there before the spy was made) and that it was flushed with all of its data before
        it took the name. Returns that flush, or nothing after a failure. */
    inline std::optional<ScopedDiskSyncSpy::Sync> expectFlushedWholeBeforeItTookTheName (const ScopedDiskSyncSpy& spy,
                                                                                         const juce::File& name,
                                                                                         const std::optional<FileIdentity>& before)
    {
        const auto standing = ScopedDiskSyncSpy::identify (name);

        if (! standing.has_value() || standing == before)
        {
            ADD_FAILURE() << "no new file took the name " << name.getFullPathName();
            return std::nullopt;
        }

        const auto sync = spy.getFirstSyncOf (*standing);

        if (! sync.has_value())
        {
            ADD_FAILURE() << "the file that now has the name was never flushed";
            return std::nullopt;
        }

        EXPECT_EQ (sync->size, name.getSize()) << "with all of its data";
        EXPECT_FALSE (sync->wasAtWatchedName) << "before it took the name";
        return sync;
    }
}

#define SKIP_WITHOUT_DISK_SYNC_SPY() \
    if (! TestSupport::ScopedDiskSyncSpy::isAvailable()) \
        GTEST_SKIP() << "this program's flushes to the disk cannot be seen"
