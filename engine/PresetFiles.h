#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** The preset file for a name typed by the user: the whole name as typed, followed by
    ".xml". So "Bass Line" gives "Bass Line.xml", "Kick #2" gives "Kick #2.xml", "Lead v1.1"
    gives "Lead v1.1.xml" and "Kick.txt" gives "Kick.txt.xml". Nothing the name already
    ends in is taken for an extension and dropped here (the save dialog's ".xml" is left
    off by the editor before the name gets here), so names that differ only after their
    last dot stay separate presets. The preset list shows the file by
    File::getFileNameWithoutExtension, which gives back exactly the name.

    Only what no file name on Windows or Linux can hold is dropped: the path separators
    "/" and "\", the characters Windows forbids (: * ? " < > |) and control characters.
    So a name is never a path, and the file lies directly inside folder. Every other
    character the user typed is kept, leading and trailing blanks included.

    The empty File, for which nothing is written, comes back for a name that is empty or
    only dots once those characters are gone, for one whose file Windows takes for a
    device (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$ or CONOUT$, with any
    extension, in any letter case), and for one whose file name would take more than the
    255 bytes of UTF-8 that Linux stores (a name within them never exceeds the 255 UTF-16
    units of Windows). Such names are refused on every system alike, so that a presets
    folder can move between them. A long name is refused rather than cut, as a cut name
    is one the user never typed and could replace another preset.
*/
juce::File getPresetFile (const juce::File& folder, const juce::String& presetName);

/** Writes the preset's element tree to file in the framework's default text form. The
    text goes to a temporary file beside it, which then takes its place, so a preset of
    that name is replaced whole or, if writing fails, kept as it was; a folder of that
    name is never replaced. Nothing is reported.
*/
void writePresetFile (const juce::XmlElement& preset, const juce::File& file);

/** The most bytes a preset file may hold; a larger file is refused before anything of it
    is read. A preset that this plug-in writes takes about 7 KB, and even with every value
    at its longest written form under 16 KB; a file far beyond that is none, and reading
    it whole on the message thread would freeze the host's window and take its size in
    memory twice over. 1 MiB leaves room for presets edited by hand.
*/
constexpr size_t maxPresetFileBytes = 1024 * 1024;

/** Whether file can be a preset file: its own name has the extension "xml", in any letter
    case (File::hasFileExtension), and it is a regular file, directly or through symbolic
    links (RegularFile::exists): never a folder, FIFO, socket or device.

    The preset list's "*.xml" walk ignores letter case as well, on Linux too (the
    framework's walk there matches with case folding), so "Bass.XML" is both listed and
    loaded on every platform. The name is checked again here because the wildcard does not
    check the file's own name everywhere: on Windows "*.xml" is matched by the system's file
    search, which also matches a file's short 8.3 name, so that "Backup.xmlold" (short name
    "BACKUP~1.XML") is found by it.
*/
bool isPresetFile (const juce::File& file);
