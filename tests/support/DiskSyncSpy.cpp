/*
 * Keeps one shared record of disk flushes. A spy's constructor starts watching and clears earlier
 * entries, and its destructor stops watching. The platform hooks call noteSync for each flush and
 * receive the failing flag. Queries return a copy taken under the record's lock.
 */
#include "DiskSyncSpy.h"

#include <mutex>

namespace TestSupport
{
    namespace
    {
        // A flush may come from any thread, so the spy's record is kept under a lock.
        struct Record
        {
            std::mutex lock;
            bool watching = false;
            bool failing = false;
            juce::File watchedName;
            std::vector<ScopedDiskSyncSpy::Sync> syncs;
        };

        Record& getRecord()
        {
            // A function-local static is built on first use, so hooks that run during static
            // initialisation still find it ready.
            static Record record;
            return record;
        }
    }

    ScopedDiskSyncSpy::ScopedDiskSyncSpy (const juce::File& watchedName, bool failEverySync)
    {
        auto& record = getRecord();
        const std::lock_guard<std::mutex> guard (record.lock);
        // Only one spy may watch at a time.
        jassert (! record.watching);

        record.watching = true;
        record.failing = failEverySync;
        record.watchedName = watchedName;
        // Clearing here keeps a previous spy's flushes out of this spy's list.
        record.syncs.clear();
    }

    ScopedDiskSyncSpy::~ScopedDiskSyncSpy()
    {
        auto& record = getRecord();
        const std::lock_guard<std::mutex> guard (record.lock);
        record.watching = false;
        record.failing = false;
    }

    std::vector<ScopedDiskSyncSpy::Sync> ScopedDiskSyncSpy::getSyncs() const
    {
        auto& record = getRecord();
        const std::lock_guard<std::mutex> guard (record.lock);
        return record.syncs;
    }

    std::optional<ScopedDiskSyncSpy::Sync> ScopedDiskSyncSpy::getFirstSyncOf (const FileIdentity& file) const
    {
        // getSyncs returns a copy, so the search runs without holding the lock.
        for (const auto& sync : getSyncs())
            if (sync.file == file)
                return sync;

        return std::nullopt;
    }

    bool ScopedDiskSyncSpy::noteSync (const std::optional<FileIdentity>& file, juce::int64 size)
    {
        auto& record = getRecord();
        const std::lock_guard<std::mutex> guard (record.lock);

        // When no spy is watching, nothing is recorded and the flush proceeds.
        if (! record.watching)
            return false;

        // The name is looked up at the moment of the flush. An unknown file, or a name with
        // nothing at it, never counts as being at the watched name.
        const auto atWatchedName = identify (record.watchedName);
        record.syncs.push_back ({ file, size, file.has_value() && atWatchedName == file });
        return record.failing;
    }
}
