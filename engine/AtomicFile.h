#pragma once

#include <juce_core/juce_core.h>

/** Writing a file so that whoever opens it finds either the old file or the new one,
    whole: the new text goes to a temporary file beside it, which then takes its place in
    a single step of the file system.

    Only a file is ever replaced: a folder at the target, empty or not, is left as it is
    with everything in it, and the write fails. The framework's File::replaceFileIn does
    not promise that. On Windows it calls ReplaceFile, which Wine carries out on a folder
    by renaming the folder aside to an "rf*.tmp" name beside it and reporting success,
    and which Windows documents as able to fail half-way with no file left at the target.
    On Linux, when the rename is refused it deletes the target (an empty folder goes) and
    copies the new file into its place, and a copy that fails leaves no file there.
*/
struct AtomicFile
{
    /** Writes target through writeContent (juce::OutputStream&), which returns false when
        it could not write everything. Returns true when target now holds the new file;
        otherwise target is as it was. The temporary file goes whatever happens.
    */
    template <typename WriteContent>
    static bool write (const juce::File& target, WriteContent&& writeContent)
    {
        const auto temporaryFile = createTemporaryFileBeside (target);

        if (temporaryFile == juce::File())
            return false;

        const juce::TemporaryFile temporary (target, temporaryFile);

        // The whole content is made first, so that its size is known exactly, then handed
        // to the file in one write.
        juce::MemoryOutputStream content;

        if (! writeContent (content))
            return false;

        {
            juce::FileOutputStream out (temporary.getFile());

            if (! out.openedOk() || ! out.write (content.getData(), content.getDataSize()))
                return false;

            // This puts the data on the disk, not only into the system's cache: the
            // framework's file stream syncs the file (fsync, or FlushFileBuffers on
            // Windows) and a failed sync fails the stream. Only then may the file take the
            // target's place, or a power cut could leave the name on a file whose data
            // never reached the disk.
            out.flush();

            // A disk that fills up during a write takes only the first part of it and
            // reports that shorter count, not an error; the stream fails only on an error,
            // and drops the count of the write that empties its buffer. So the file could
            // pass for whole with its end missing, unless its size is checked. The
            // temporary file started empty.
            if (out.getStatus().failed() || temporary.getFile().getSize() != (juce::int64) content.getDataSize())
                return false;
        }

        return moveOver (temporary.getFile(), target);
    }

    /** Moves source over target, both in the same folder. Returns false, leaving the
        target as it was and the source where it is, if that cannot be done. A file that
        only answers to the target's path under another name of its own, as Windows finds a
        file by its short name, is not the target and is never replaced.
    */
    static bool moveOver (const juce::File& source, const juce::File& target);

private:
    /** A new, empty file beside target with a short, plain name, or the empty File when
        none can be made there. The framework's own temporary name would be named after
        the target: longer than the longest name a folder can hold beside it, and taken
        for a home folder when the target's name starts with "~". The name counts only
        once this process has created the file where none was, so two writers, in any
        processes, never share one.
    */
    static juce::File createTemporaryFileBeside (const juce::File& target);

    /** Creates file, empty, only if nothing of that name is there yet. */
    static bool createNew (const juce::File& file);
};
