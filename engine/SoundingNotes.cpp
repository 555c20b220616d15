/*
 * Holds the sounding notes in a fixed array, oldest first, and caches the earliest note-off
 * sample. Any removal that might take out the earliest note rescans the list to refresh that
 * cache.
 */
#include "SoundingNotes.h"

#include <algorithm>

void SoundingNotes::clear() noexcept
{
    numNotes = 0;
    earliestEnd = noEnd;
}

void SoundingNotes::add (int noteNumber, int64_t endSample) noexcept
{
    jassert (! isFull());

    notes[(size_t) numNotes++] = { noteNumber, endSample };
    earliestEnd = std::min (earliestEnd, endSample);
}

int SoundingNotes::removeOldest() noexcept
{
    jassert (numNotes > 0);

    const auto oldest = notes[0];
    // Shifts the remaining notes down one place, so the next-oldest note becomes first.
    std::move (notes.begin() + 1, notes.begin() + numNotes, notes.begin());
    --numNotes;

    // Only a note whose end equals the cached earliest end can change it, so other removals skip
    // the rescan.
    if (oldest.endSample == earliestEnd)
        updateEarliestEnd();

    return oldest.noteNumber;
}

void SoundingNotes::keepNotesDueAfter (int64_t sample) noexcept
{
    // In order, so that the oldest note stays first.
    const auto end = std::remove_if (notes.begin(), notes.begin() + numNotes,
                                     [sample] (const ActiveNote& note) { return note.endSample <= sample; });

    numNotes = (int) (end - notes.begin());
    updateEarliestEnd();
}

void SoundingNotes::updateEarliestEnd() noexcept
{
    // With no notes left, this stays noEnd, meaning no note-off is due.
    earliestEnd = noEnd;

    for (int i = 0; i < numNotes; ++i)
        earliestEnd = std::min (earliestEnd, notes[(size_t) i].endSample);
}
