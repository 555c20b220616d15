#pragma once

/** A note that has been sent and whose note-off is still due. */
struct ActiveNote
{
    int noteNumber = 0;
    int samplesLeft = 0;
};
