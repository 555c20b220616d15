#include "../MidiExporter.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Makes folder ready to take this user's export, or says it cannot be trusted with it.

        mkdir asks for access by the owner alone, which no umask can widen. A name that
        already exists is taken only as a real folder of this user's own: lstat sees a
        link itself, wherever it points, so nothing is ever written through one, and a
        folder of another user (who could read or replace what is put there) is refused.
        A folder of ours that others may enter loses their access first. Inside the
        sticky temporary folder no other user can rename or remove a name of ours, so
        what is checked here is what the export then writes into.
    */
    bool makeReady (const juce::File& folder)
    {
        const auto path = folder.getFullPathName();

        if (mkdir (path.toRawUTF8(), S_IRWXU) != 0 && errno != EEXIST)
            return false;

        struct stat info {};

        if (lstat (path.toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != geteuid())
            return false;

        if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            return chmod (path.toRawUTF8(), info.st_mode & S_IRWXU) == 0;

        return true;
    }
}

juce::File MidiExporter::prepareExportFile()
{
    // The temporary folder is shared by every user of the machine: one user's file there
    // cannot be replaced by another, and anyone can plant one under the export's name
    // before its first export. So each user's export has a folder of its own.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("Corvel-" + juce::String (geteuid()));

    return makeReady (folder) ? folder.getChildFile (exportFileName) : juce::File();
}
