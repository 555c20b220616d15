/*
 * Hands out copies of the layers under the spin lock; the audio thread's refresh checks the
 * version first and never waits.
 */
#include "LayerStore.h"

LayerArray LayerStore::getLayers() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return layers;
}

Layer LayerStore::getLayer (int index) const
{
    jassert (index >= 0 && index < (int) layers.size());

    const juce::SpinLock::ScopedLockType sl (lock);
    return layers[(size_t) juce::jlimit (0, (int) layers.size() - 1, index)];
}

bool LayerStore::refreshIfChanged (LayerArray& destination, uint64_t& lastSeenVersion) const noexcept
{
    if (version.load (std::memory_order_acquire) == lastSeenVersion)
        return false;

    const juce::SpinLock::ScopedTryLockType sl (lock);

    if (! sl.isLocked())
        return false;

    destination = layers;
    // Read under the lock, where edit also bumps it, so it matches the copy just taken.
    lastSeenVersion = version.load (std::memory_order_relaxed);
    return true;
}
