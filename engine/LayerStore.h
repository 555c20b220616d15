#pragma once

#include "Layer.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** Owns the three layers and shares them between threads.

    The editor, the pattern generator, preset loading, state save and restore and the
    MIDI export (message and host threads) only ever see the layers through this class:
    they take a copy, or apply an edit under a short lock. Every edit bumps a version.

    The audio thread never waits for the lock: at the start of a block it asks for a
    fresh copy only when the version has moved, and if the lock happens to be busy it
    keeps playing its previous copy for one more block. Edits therefore reach playback
    whole, from the next block on, and a preset load or a state restore is never heard
    half-applied.
*/
class LayerStore final
{
public:
    LayerStore() = default;

    /** A consistent copy of all three layers. */
    LayerArray getLayers() const;

    /** A consistent copy of one layer (0 = A, 1 = B, 2 = C). */
    Layer getLayer (int index) const;

    /** Runs edit (LayerArray&) under the lock and publishes the result. Keep the edit
        short and free of I/O: the audio thread skips a refresh while it runs.
    */
    template <typename EditFunction>
    void edit (EditFunction&& edit)
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        edit (layers);
        version.fetch_add (1, std::memory_order_release);
    }

    /** Audio thread: copies the layers into destination if they changed since the
        version in lastSeenVersion and the lock is free at once; never blocks.
        Returns true when destination was refreshed.
    */
    bool refreshIfChanged (LayerArray& destination, uint64_t& lastSeenVersion) const noexcept;

    /** Grows by one with every edit. */
    uint64_t getVersion() const noexcept    { return version.load (std::memory_order_acquire); }

private:
    mutable juce::SpinLock lock;
    LayerArray layers;
    std::atomic<uint64_t> version { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerStore)
};
