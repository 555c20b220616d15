// The preset file a typed name gives: the whole name as typed, less only what no file name
// on Windows or Linux can hold, followed by ".xml"; names that cannot name such a file
// write nothing anywhere. Each case saves from a real processor into a presets folder in
// a temporary home and looks at every file that appeared there.

#include "FileListing.h"
#include "ScopedMissingWorkingDirectory.h"
#include "tests/support/ScopedTemporaryHome.h"
#include "StateTestSupport.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/PresetFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

using TestSupport::ScopedTemporaryHome;

namespace
{
    struct NameCase
    {
        const char* name;   // as typed, in UTF-8
        const char* file;   // the one file written into the presets folder; nullptr: none
    };

    /** Saves each name from a fresh processor in a home of its own and checks that the one
        file it wrote anywhere in that home is the expected one in the presets folder. With
        no working directory to fall back on, a save that strays from the folder fails.
        The file the rule names is checked as well, since a name the rule lets through may
        still be one that this system's file names cannot hold. */
    void expectSavedFiles (const NameCase* begin, const NameCase* end)
    {
        for (auto c = begin; c != end; ++c)
        {
            const auto name = juce::String (juce::CharPointer_UTF8 (c->name));
            SCOPED_TRACE (name.toStdString() + " (" + std::to_string (name.getNumBytesAsUTF8()) + " bytes)");

            ScopedTemporaryHome home;
            ScopedMissingWorkingDirectory nowhere;
            KestrelAudioProcessor processor;
            processor.savePreset (name);

            const auto folder = home.getExpectedPresetsFolder();
            const auto named = getPresetFile (folder, name);
            std::set<std::string> expected;

            if (c->file != nullptr)
            {
                expected.insert (std::string ("Documents/Tallowmere/Corvel/Presets/") + c->file);
                EXPECT_EQ (named.getParentDirectory(), folder);
                EXPECT_EQ (named.getFileName().toStdString(), c->file);

                // The list shows the file as this, which must be all of it but the ".xml".
                EXPECT_EQ (named.getFileNameWithoutExtension().toStdString() + ".xml", c->file);
            }
            else
            {
                EXPECT_EQ (named, juce::File());
            }

            EXPECT_EQ (listFiles (home.getFolder()), expected);
        }
    }
}

TEST (PresetName, KeepsWhatTheUserTypedLessWhatNoFileNameCanHold)
{
    const NameCase cases[] =
    {
        { "Bass Line",              "Bass Line.xml" },

        // Whatever follows a dot is part of the name, not an extension to replace. Even
        // ".xml" is: the save dialog's one is left off by the editor before the name
        // gets here.
        { "Bass.old",               "Bass.old.xml" },
        { "Lead v1.1",              "Lead v1.1.xml" },
        { "Mr. Bass",               "Mr. Bass.xml" },
        { "Kick.txt",               "Kick.txt.xml" },
        { "Lead.xml",               "Lead.xml.xml" },
        { ".hidden",                ".hidden.xml" },
        { ".909 Kick",              ".909 Kick.xml" },

        // Characters a file name can hold stay, however punctuation-like.
        { "Kick #2",                "Kick #2.xml" },
        { "Bass, warm",             "Bass, warm.xml" },
        { "Drums@120",              "Drums@120.xml" },
        { "Arp; fast",              "Arp; fast.xml" },
        { "Up^2",                   "Up^2.xml" },
        { "Bass #1, Take 2",        "Bass #1, Take 2.xml" },
        { "[Lead] {1} $5 %x &y 'z' +=!`", "[Lead] {1} $5 %x &y 'z' +=!`.xml" },
        { "~root",                  "~root.xml" },
        { "~",                      "~.xml" },
        { "Caf\xc3\xa9 Noir",       "Caf\xc3\xa9 Noir.xml" },
        { "\xd0\x91\xd0\xb0\xd1\x81", "\xd0\x91\xd0\xb0\xd1\x81.xml" },
        { "\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9 \xf0\x9f\x8e\xb9", "\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9 \xf0\x9f\x8e\xb9.xml" },

        // Blanks and dots at the ends: the extension always ends the file name, so
        // nothing is left there for Windows to strip.
        { "  Pad  ",                "  Pad  .xml" },
        { "Kick.",                  "Kick..xml" },
        { "Kick..",                 "Kick...xml" },
        { "Kick . ",                "Kick . .xml" },
        { ". .",                    ". ..xml" },

        // Separators, what Windows forbids and control characters go; the rest stays.
        { "a/b",                    "ab.xml" },
        { "../../Escape",           "....Escape.xml" },
        { "/etc/passwd",            "etcpasswd.xml" },
        { "C:\\Evil\\x",            "CEvilx.xml" },
        { "a:b*c?d\"e<f>g|h",       "abcdefgh.xml" },
        { "Tab\there\r\n" "\x7f" "\xc2\x85" "\x1f" "now", "Tabherenow.xml" },

        // Names Windows reads as devices only when they are the whole name before a dot.
        { "CONSOLE",                "CONSOLE.xml" },
        { "COM10",                  "COM10.xml" },
        { "Con Brio",               "Con Brio.xml" },
        { "Aux 2",                  "Aux 2.xml" },
        { "Bass.Con",               "Bass.Con.xml" },

        // Nothing names a file in the folder: nothing is written anywhere.
        { "",                       nullptr },
        { ".",                      nullptr },
        { "..",                     nullptr },
        { "...",                    nullptr },
        { "/",                      nullptr },
        { "/../..",                 nullptr },
        { "\\..",                   nullptr },
        { "\x01\x02",               nullptr },
        { "<>",                     nullptr },

        // Windows devices, in any letter case and with any extension.
        { "CON",                    nullptr },
        { "con.old",                nullptr },
        { "Nul .old",               nullptr },
        { "aux.Loop",               nullptr },
        { "Com1.backup",            nullptr },
        { "Prn",                    nullptr },
        { "COM1",                   nullptr },
        { "lpt9",                   nullptr },
        { "COM0",                   nullptr },
        { "LPT\xc2\xb2",            nullptr },
        { "CONIN$",                 nullptr },
        { "conout$.take",           nullptr },
    };

    expectSavedFiles (std::begin (cases), std::end (cases));
}

TEST (PresetName, NamesLongerThanAFileNameHoldsAreRefusedNotCut)
{
    // A name of one character repeated, kept whole or refused: the whole file name,
    // extension included, may take 255 bytes of UTF-8. (Wine, where the Windows build's
    // tests run, sets no limit on a whole path; Windows itself does, for hosts that are not
    // long-path aware: there a name that fits can still make the path longer than 259
    // characters, and is then not written, as silently as any other failed write.)
    const struct { const char* character; int count; bool kept; } repeats[] =
    {
        { "x",                200, true  },   // 204 bytes
        { "x",                251, true  },   // 255 bytes
        { "x",                252, false },
        { "\xc3\xa9",         125, true  },   // 254 bytes
        { "\xc3\xa9",         126, false },   // 256 bytes, though Windows would hold its 130 units
        { "\xe3\x83\x99",     83,  true  },   // 253 bytes
        { "\xe3\x83\x99",     84,  false },
        { "\xf0\x9f\x8e\xb9", 62,  true  },   // 252 bytes
        { "\xf0\x9f\x8e\xb9", 63,  false },
    };

    std::vector<std::pair<std::string, std::string>> namesAndFiles;

    for (const auto& r : repeats)
    {
        const auto name = juce::String::repeatedString (juce::CharPointer_UTF8 (r.character), r.count).toStdString();
        namesAndFiles.emplace_back (name, r.kept ? name + ".xml" : std::string());
    }

    // A dot is a character of the name like any other, and what follows it counts too.
    namesAndFiles.emplace_back ("Short." + std::string (245, 'x'), "Short." + std::string (245, 'x') + ".xml");
    namesAndFiles.emplace_back ("Short." + std::string (246, 'x'), std::string());
    namesAndFiles.emplace_back ("Short." + std::string (300, 'x'), std::string());

    std::vector<NameCase> cases;

    for (const auto& [name, file] : namesAndFiles)
        cases.push_back ({ name.c_str(), file.empty() ? nullptr : file.c_str() });

    expectSavedFiles (cases.data(), cases.data() + cases.size());
}

TEST (PresetName, NamesThatDifferOnlyInKeptCharactersAreSeparatePresets)
{
    const std::pair<const char*, const char*> neighbours[] =
    {
        { "Kick 2",    "Kick #2" },
        { "Bass warm", "Bass, warm" },
        { "Drums120",  "Drums@120" },
        { "Arp fast",  "Arp; fast" },
        { "Up2",       "Up^2" },

        // Names that differ only after their last dot.
        { "Lead v1",   "Lead v1.1" },
        { "Kick v1",   "Kick v1.2" },
        { "Mr",        "Mr. Bass" },
        { ".808 Kick", ".909 Kick" },
        { "Kick",      "Kick.txt" },
        { "Bass.old",  "Bass.new" },
    };

    for (const auto& [existing, added] : neighbours)
    {
        SCOPED_TRACE (added);

        ScopedTemporaryHome home;
        ScopedMissingWorkingDirectory nowhere;
        KestrelAudioProcessor processor;

        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        processor.savePreset (existing);
        const auto first = processor.layers.getLayers();

        processor.layers.edit ([] (LayerArray& l) { l = LayerArray{}; l[0].numSteps = 3; });
        processor.savePreset (added);
        const auto second = processor.layers.getLayers();

        const auto folder = home.getExpectedPresetsFolder();
        EXPECT_EQ (listFiles (folder), (std::set<std::string> { std::string (existing) + ".xml",
                                                                std::string (added) + ".xml" }));

        KestrelAudioProcessor reader;
        reader.loadPreset (folder.getChildFile (juce::String (existing) + ".xml"));
        EXPECT_TRUE (layersMatch (first, reader.layers.getLayers()));
        reader.loadPreset (folder.getChildFile (juce::String (added) + ".xml"));
        EXPECT_TRUE (layersMatch (second, reader.layers.getLayers()));
    }
}
