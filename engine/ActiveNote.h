#pragma once

#include <cstdint>

/** A note that has been sent and whose note-off is still due.

    Rather than a countdown that every sample would have to move, it keeps the sample its
    note-off is due at, on the sequencer's own count of samples played.
*/
struct ActiveNote
{
    int noteNumber = 0;
    int64_t endSample = 0;
};
