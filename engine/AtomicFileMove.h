#pragma once

#include <juce_core/juce_core.h>

/** Puts a finished file in the place of another in a single step of the file system, so
    that whoever opens the target finds either the old file or the new one, whole.

    Only a file is ever replaced: a folder at the target, empty or not, is left as it is
    with everything in it, and the move fails. The framework's File::replaceFileIn does
    not promise that. On Windows it calls ReplaceFile, which Wine carries out on a folder
    by renaming the folder aside to an "rf*.tmp" name beside it and reporting success,
    and which Windows documents as able to fail half-way with no file left at the target.
    On Linux, when the rename is refused it deletes the target (an empty folder goes) and
    copies the new file into its place, and a copy that fails leaves no file there.
*/
struct AtomicFileMove
{
    /** Moves source over target, both in the same folder. Returns false, leaving the
        target as it was and the source where it is, if that cannot be done.
    */
    static bool moveOver (const juce::File& source, const juce::File& target);
};
