#include "PresetFiles.h"

#include "AtomicFile.h"
#include "RegularFile.h"

#include <algorithm>
#include <iterator>

namespace
{
    /** Path separators, the characters Windows forbids in a name, and control characters:
        all that cannot stand in a file name on Windows or Linux. Everything else can. */
    bool cannotStandInAFileName (juce::juce_wchar c)
    {
        constexpr juce::juce_wchar forbidden[] = { '/', '\\', ':', '*', '?', '"', '<', '>', '|' };

        return c < 0x20 || (c >= 0x7f && c < 0xa0)
            || std::find (std::begin (forbidden), std::end (forbidden), c) != std::end (forbidden);
    }

    juce::String withoutCharactersThatCannotStand (const juce::String& name)
    {
        juce::String kept;

        for (auto p = name.getCharPointer(); ! p.isEmpty();)
            if (const auto c = p.getAndAdvance(); ! cannotStandInAFileName (c))
                kept += juce::String::charToString (c);

        return kept;
    }

    /** Windows opens a device for these names, in any letter case, whatever follows their
        first dot and also with blanks before that dot ("nul .xml"), so no such file can be
        stored there. The console's CONIN$ and CONOUT$ are counted as well, to be safe. */
    bool isDeviceNameOnWindows (const juce::String& fileName)
    {
        const auto base = fileName.upToFirstOccurrenceOf (".", false, false)
                                  .trimCharactersAtEnd (" ")
                                  .toUpperCase();

        if (juce::StringArray ({ "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" }).contains (base))
            return true;

        // COM and LPT with one digit; Windows reads the superscripts one to three as digits too.
        const juce::String digits (juce::CharPointer_UTF8 ("0123456789\xc2\xb9\xc2\xb2\xc2\xb3"));

        return base.length() == 4
            && (base.startsWith ("COM") || base.startsWith ("LPT"))
            && digits.containsChar (base.getLastCharacter());
    }

    /** Linux allows 255 bytes of UTF-8 in a name, Windows 255 UTF-16 units. No character
        takes more units of UTF-16 than bytes of UTF-8, so the first limit holds both. */
    bool fitsInAFileName (const juce::String& fileName)
    {
        return fileName.getNumBytesAsUTF8() <= 255;
    }
}

juce::File getPresetFile (const juce::File& folder, const juce::String& presetName)
{
    const auto name = withoutCharactersThatCannotStand (presetName);

    // Nothing left, or only dots: such a name says nothing, and "." or ".." would be listed
    // as if it were the folder or its parent.
    if (name.removeCharacters (".").isEmpty())
        return {};

    // The extension is added to the whole name, whatever dots it holds already, since
    // getFileNameWithoutExtension, by which the list shows a file, drops only the last
    // one: "Lead v1.1" is listed as "Lead v1.1", and never replaces "Lead v1". The name
    // always ends in the extension, so Windows never finds a dot or blank at the end of a
    // name to strip: what is written is what is listed.
    const auto fileName = name + ".xml";

    if (isDeviceNameOnWindows (fileName) || ! fitsInAFileName (fileName))
        return {};

    // getChildFile takes a leading "~" for a home folder; after "./" it reads the rest as a
    // plain name, whatever that starts with.
    const auto file = folder.getChildFile ("./" + fileName);

    // The checks above leave nothing that could step out of the folder; this makes sure.
    if (file.getParentDirectory() != folder || file.getFileName() != fileName)
        return {};

    return file;
}

void writePresetFile (const juce::XmlElement& preset, const juce::File& file)
{
    AtomicFile::write (file, [&preset] (juce::OutputStream& out)
    {
        preset.writeTo (out, {});
        return true;
    });
}

bool isPresetFile (const juce::File& file)
{
    return file.hasFileExtension ("xml") && RegularFile::exists (file);
}
