#pragma once

#include "ActiveNote.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <limits>

/** The notes sent whose note-offs are still due, oldest first, each with the sample its
    note-off is due at.

    Playback asks for the earliest of those samples and jumps straight to it, so nothing
    is counted down sample by sample. The storage is a fixed array: adding and removing
    notes never touches the heap, and the list never grows beyond its capacity.
*/
class SoundingNotes final
{
public:
    /** How many notes may sound at once. Normal patterns never come near it; a stored
        gate length in the millions would, and then playback ends the oldest note early
        rather than letting the list grow on the audio thread.
    */
    static constexpr int capacity = 256;

    SoundingNotes() = default;

    int size() const noexcept       { return numNotes; }
    bool isFull() const noexcept    { return numNotes >= capacity; }

    /** Forgets every note, without any note-off. */
    void clear() noexcept;

    /** The sample at which the next note-off is due; the largest value there is while
        no note sounds.
    */
    int64_t getEarliestEnd() const noexcept    { return earliestEnd; }

    /** Adds a note as the newest. The list must not be full. */
    void add (int noteNumber, int64_t endSample) noexcept;

    /** Takes the oldest note out and returns its number. The list must not be empty. */
    int removeOldest() noexcept;

    /** Takes out every note due at or before sample, calling endNote (noteNumber) for
        each, newest first.
    */
    template <typename EndNote>
    void removeNotesDueBy (int64_t sample, EndNote&& endNote) noexcept
    {
        if (sample < earliestEnd)
            return;

        for (auto i = numNotes; --i >= 0;)
            if (notes[(size_t) i].endSample <= sample)
                endNote (notes[(size_t) i].noteNumber);

        keepNotesDueAfter (sample);
    }

private:
    void keepNotesDueAfter (int64_t sample) noexcept;
    void updateEarliestEnd() noexcept;

    static constexpr auto noEnd = std::numeric_limits<int64_t>::max();

    std::array<ActiveNote, capacity> notes {};
    int numNotes = 0;
    int64_t earliestEnd = noEnd;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundingNotes)
};
