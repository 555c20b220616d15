/*
 * Exercises KestrelAudioProcessor's preset files: where getPresetsFolder puts them under a
 * temporary home, that only the constructor and savePreset create folders, the exact bytes
 * savePreset writes, and which files loadPreset takes or refuses. Each test builds a
 * ScopedTemporaryHome before any processor, so the presets folder the processor works out lies
 * inside that home. Most loads start from makeDistinctLayers and compare with layersMatch, so a
 * refused file shows as layers left exactly as they were.
 */
#include "FileListing.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedTemporaryHome.h"
#include "StateTestSupport.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/PresetFiles.h"
#include "engine/StateXml.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using TestSupport::ScopedTemporaryHome;
using TestSupport::readFileBytes;

namespace
{
    // Creates the parent folders first, so the write does not depend on them already being there;
    // the assertion returns from this helper only, and the calling test goes on.
    void writeBytes (const juce::File& file, const std::string& bytes)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }
}

//==============================================================================
TEST (PresetsFolder, IsPresetsInCorvelInTallowmereInDocumentsAndMadeByTheConstructor)
{
    ScopedTemporaryHome home;
    const auto expected = home.getExpectedPresetsFolder();
    // The folder must be absent at the start, or the checks below could not tell that the
    // constructor made it.
    ASSERT_FALSE (expected.exists());

    EXPECT_EQ (KestrelAudioProcessor::getPresetsFolder(), expected);
    EXPECT_FALSE (expected.exists()) << "naming the folder creates nothing";

    KestrelAudioProcessor processor;
    // Constructing is what makes the folder, along with any missing parents.
    EXPECT_TRUE (expected.isDirectory());
}

TEST (PresetsFolder, ConstructionLeavesWhateverStandsAtThePathAlone)
{
    {
        ScopedTemporaryHome home;
        const auto folder = home.getExpectedPresetsFolder();
        // Writing Keep.xml makes the presets folder before the processor exists, so the
        // constructor finds it already there with something in it.
        writeBytes (folder.getChildFile ("Keep.xml"), "mine");

        KestrelAudioProcessor processor;
        EXPECT_EQ (listFiles (folder), std::set<std::string> { "Keep.xml" });
        EXPECT_EQ (readFileBytes (folder.getChildFile ("Keep.xml")), "mine");
    }

    {
        ScopedTemporaryHome home;
        const auto notAFolder = home.getExpectedPresetsFolder();
        // The plain file stands exactly where the presets folder belongs, so neither the
        // constructor nor savePreset can make the folder there.
        writeBytes (notAFolder, "a plain file");

        KestrelAudioProcessor processor;
        processor.savePreset ("Lost");

        EXPECT_TRUE (notAFolder.existsAsFile());
        EXPECT_EQ (readFileBytes (notAFolder), "a plain file");
        // Paths in the expected set are relative to the listed folder; the plain file being the
        // only entry shows the "Lost" preset went nowhere else, not even beside it.
        EXPECT_EQ (listFiles (home.getFolder()), std::set<std::string> { "Documents/Tallowmere/Corvel/Presets" });
    }
}

TEST (PresetsFolder, SavingRecreatesADeletedFolder)
{
    ScopedTemporaryHome home;
    KestrelAudioProcessor processor;

    // Removes the Corvel folder with Presets inside, after the constructor made them, so the save
    // has to build two levels again.
    ASSERT_TRUE (home.getFolder().getChildFile ("Documents/Tallowmere/Corvel").deleteRecursively());
    processor.savePreset ("Groove");

    EXPECT_TRUE (home.getExpectedPresetsFolder().getChildFile ("Groove.xml").existsAsFile());
}

//==============================================================================
TEST (PresetFile, NewProcessorPresetIsExactlyTheDocumentedText)
{
    // The preset text uses CR LF line ends, with two after the declaration so that a blank line
    // follows it.
    const std::string crlf = "\r\n";
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>)" + crlf + crlf + "<Corvel_Multi>" + crlf;

    for (int id = 0; id < 3; ++id)
    {
        text += R"(  <Layer id=")" + std::to_string (id) + R"(" isActive=")" + (id == 0 ? "1" : "0")
              + R"(" isMuted="0" isSoloed="0" numSteps="16" swing="0.0")" + crlf
              + R"(         gateLength="0.6000000238418579" scaleType="1" rootNote="0" transpose="0")" + crlf
              + R"(         rateIndex="2" direction="0" octaveRange="1" rateLocked="0" scaleLocked="0")" + crlf
              + R"(         rootLocked="0" transLocked="0" stepsLocked="0" dirLocked="0")" + crlf
              + R"(         octLocked="0" gateLocked="0" swingLocked="0">)" + crlf
              + "    <Steps>" + crlf;

        // Every layer writes all 32 cells, though numSteps is 16.
        for (int idx = 0; idx < 32; ++idx)
            text += R"(      <Step idx=")" + std::to_string (idx) + R"(" act="0" n="0" v="0.800000011920929"/>)" + crlf;

        text += "    </Steps>" + crlf + "  </Layer>" + crlf;
    }

    text += "</Corvel_Multi>" + crlf;

    // Continuation lines: 8 blanks of indentation (2 + "Layer" + 1), then each attribute's
    // own leading blank, so that the names line up under "id".
    ASSERT_EQ (text.size(), 7050u);

    ScopedTemporaryHome home;
    KestrelAudioProcessor processor;
    processor.savePreset ("Init");

    const auto bytes = readFileBytes (home.getExpectedPresetsFolder().getChildFile ("Init.xml"));
    // The length is checked first, so a mismatch reports a plain count before the long text
    // comparison.
    EXPECT_EQ (bytes.size(), 7050u);
    EXPECT_EQ (bytes, text);

    int lines = 0;

    // Counts CR LF pairs: 3 header lines, 40 per layer (5 attribute lines, Steps open and close,
    // 32 cells, Layer close) and the root's end tag make 3 + 120 + 1 = 124.
    for (size_t pos = 0; (pos = bytes.find (crlf, pos)) != std::string::npos; pos += 2)
        ++lines;

    EXPECT_EQ (lines, 124);
    // The first LF must sit right after the first CR, so the file does not start with a bare LF
    // line end.
    EXPECT_EQ (bytes.find ('\n'), bytes.find (crlf) + 1) << "every line ends with CR LF";
}

TEST (PresetFile, SavingAgainReplacesThePresetWhole)
{
    ScopedTemporaryHome home;
    KestrelAudioProcessor processor;

    // The first state writes the longer file, so any leftover of it would show.
    processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
    processor.savePreset ("Twice");

    // A default state with 3 steps writes a shorter file; equality with its fresh text shows
    // nothing of the first save is left past its end.
    processor.layers.edit ([] (LayerArray& l) { l = LayerArray{}; l[0].numSteps = 3; });
    processor.savePreset ("Twice");

    const auto file = home.getExpectedPresetsFolder().getChildFile ("Twice.xml");
    // Only the one file remains, so the second save leaves no backup or temporary file beside it.
    EXPECT_EQ (listFiles (home.getExpectedPresetsFolder()), std::set<std::string> { "Twice.xml" });
    EXPECT_EQ (readFileBytes (file), createStateXml (processor.layers.getLayers())->toString().toStdString());
}

TEST (PresetFile, AFolderWithThePresetsNameIsLeftWhole)
{
    ScopedTemporaryHome home;
    KestrelAudioProcessor processor;

    // A folder named like the preset and holding a file, and an empty one; savePreset must neither
    // replace nor empty either of them.
    const auto folder = home.getExpectedPresetsFolder().getChildFile ("Taken.xml");
    writeBytes (folder.getChildFile ("inside.txt"), "keep");
    home.getExpectedPresetsFolder().getChildFile ("Empty.xml").createDirectory();

    processor.savePreset ("Taken");
    processor.savePreset ("Empty");

    EXPECT_EQ (listFiles (home.getExpectedPresetsFolder()), std::set<std::string> { "Taken.xml/inside.txt" });
    EXPECT_EQ (readFileBytes (folder.getChildFile ("inside.txt")), "keep");
    EXPECT_TRUE (home.getExpectedPresetsFolder().getChildFile ("Empty.xml").isDirectory());
    // Exactly two entries, the two folders, so neither save put a file under another name.
    EXPECT_EQ (home.getExpectedPresetsFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 2);
}

TEST (PresetFile, LoadingBringsBackEveryLayerAndNeverTheEditorSize)
{
    ScopedTemporaryHome home;

    KestrelAudioProcessor saver;
    saver.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
    // The saver's width goes into the file, which the loader must not take.
    saver.uiWidth = 300;
    saver.savePreset ("Everything");

    KestrelAudioProcessor loader;
    loader.uiWidth = 900;
    loader.uiHeight = 600;
    loader.loadPreset (home.getExpectedPresetsFolder().getChildFile ("Everything.xml"));

    EXPECT_TRUE (layersMatch (makeDistinctLayers(), loader.layers.getLayers()));

    // A file holding a state chunk's text carries a size; a preset load ignores it.
    const auto chunkText = home.getFolder().getChildFile ("chunk.xml");
    writeBytes (chunkText, R"(<Corvel_Multi uiWidth="300" uiHeight="2000"><Layer id="2" numSteps="9"/></Corvel_Multi>)");
    loader.loadPreset (chunkText);

    // The chunk text names only layer 2: its settings go back to defaults save numSteps 9, its
    // cells stay, and layers 0 and 1 keep what the first load gave.
    auto expected = makeDistinctLayers();
    const auto cells = expected[2].steps;
    expected[2].reset();
    expected[2].steps = cells;
    expected[2].numSteps = 9;

    EXPECT_TRUE (layersMatch (expected, loader.layers.getLayers()));
    // 900 by 600 stays although the file says 300 by 2000.
    EXPECT_EQ (loader.uiWidth.load(), 900);
    EXPECT_EQ (loader.uiHeight.load(), 600);
}

TEST (PresetFile, FilesThatAreNotPresetsChangeNothing)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();

    // A file that is not XML, a root tag in the wrong letter case, a document type, an empty file
    // and a folder with a preset's name; "missing.xml" is never written.
    writeBytes (folder.getChildFile ("garbage.xml"), "not xml at all <");
    writeBytes (folder.getChildFile ("other.xml"), R"(<corvel_multi><Layer id="0" numSteps="2"/></corvel_multi>)");
    writeBytes (folder.getChildFile ("doctype.xml"), R"(<!DOCTYPE x><Corvel_Multi><Layer id="0" numSteps="2"/></Corvel_Multi>)");
    writeBytes (folder.getChildFile ("empty.xml"), "");
    folder.getChildFile ("folder.xml").createDirectory();

    for (const auto* name : { "missing.xml", "garbage.xml", "other.xml", "doctype.xml", "empty.xml", "folder.xml" })
    {
        SCOPED_TRACE (name);

        // A fresh processor for each name, so one refused load cannot hide behind what another
        // left.
        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        processor.loadPreset (folder.getChildFile (name));

        EXPECT_TRUE (layersMatch (makeDistinctLayers(), processor.layers.getLayers()));
    }
}

//==============================================================================
namespace
{
    /** A preset's text, then blanks and line ends up to exactly size bytes. */
    void writePaddedPreset (const juce::File& file, const LayerArray& layers, size_t size)
    {
        auto bytes = createStateXml (layers)->toString().toStdString();
        ASSERT_LE (bytes.size(), size);

        // Offsets 79, 159, 239 and so on get a line end and the rest blanks, so the padding forms
        // lines of 80 bytes.
        while (bytes.size() < size)
            bytes += bytes.size() % 80 == 79 ? '\n' : ' ';

        writeBytes (file, bytes);
    }

    /** A preset's text, then a hole up to size bytes whose last byte is a line end: cheap
        to make at any size. The text ends at the first zero byte, so the file reads as the
        preset it starts with. */
    void writeSparsePreset (const juce::File& file, const LayerArray& layers, size_t size)
    {
        // Deleting first makes the stream start an empty file, as a FileOutputStream otherwise
        // appends to an existing one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // Both flags false write the text as UTF-8 with no byte-order mark.
        ASSERT_TRUE (out.writeText (createStateXml (layers)->toString(), false, false, nullptr));
        // Seeking to size - 1 and writing one byte makes the file exactly size bytes long, the
        // skipped range reading as zeros.
        ASSERT_TRUE (out.setPosition ((juce::int64) size - 1));
        ASSERT_TRUE (out.writeByte ('\n'));
        out.flush();
        ASSERT_TRUE (out.getStatus().wasOk());
    }
}

TEST (PresetFile, AFileLargerThanAnyPresetIsRefusedBeforeItIsRead)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();

    // sparse picks writeSparsePreset over writePaddedPreset; loads says whether the layers should
    // become makeOtherLayers.
    struct Case
    {
        const char* name;
        size_t size;
        bool sparse;
        bool loads;
    };

    const Case cases[] =
    {
        { "Limit.xml",         maxPresetFileBytes,         false, true },
        { "Limit sparse.xml",  maxPresetFileBytes,         true,  true },
        { "Beyond.xml",        maxPresetFileBytes + 1,     false, false },
        { "Beyond sparse.xml", maxPresetFileBytes + 1,     true,  false },
        { "Huge sparse.xml",   (size_t) 64 << 20,          true,  false },
    };

    // The limit is 1 MiB, 1048576 bytes: a file of exactly that size loads, while 1048577 bytes is
    // refused whichever way it was written.
    EXPECT_EQ (maxPresetFileBytes, (size_t) 1024 * 1024);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = folder.getChildFile (c.name);

        if (c.sparse)
            writeSparsePreset (file, makeOtherLayers(), c.size);
        else
            writePaddedPreset (file, makeOtherLayers(), c.size);

        // Confirms the helper made the intended size before the load is judged.
        ASSERT_EQ ((size_t) file.getSize(), c.size);

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        // An unchanged version after the load shows the file was refused before any edit of the
        // layers, not edited back to the same values.
        const auto version = processor.layers.getVersion();

        processor.loadPreset (file);

        if (c.loads)
        {
            EXPECT_TRUE (layersMatch (makeOtherLayers(), processor.layers.getLayers()));
        }
        else
        {
            EXPECT_TRUE (layersMatch (makeDistinctLayers(), processor.layers.getLayers()));
            EXPECT_EQ (processor.layers.getVersion(), version) << "the layers were not even edited";
        }

        file.deleteFile();
    }
}

TEST (PresetFile, OnlyAFileWhoseOwnNameHasTheExtensionIsLoaded)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();
    const auto text = createStateXml (makeOtherLayers())->toString().toStdString();

    // The extension is matched in any letter case on the file's own name: ".xml" alone counts,
    // while "Preset.xml.bak" ends in ".bak" and "Backup.xmlold" in ".xmlold".
    const std::pair<const char*, bool> cases[] =
    {
        { "Lower.xml",      true },
        { "Upper.XML",      true },
        { "Mixed.Xml",      true },
        { ".xml",           true },
        { "Backup.xmlold",  false },
        { "Preset.txt",     false },
        { "Preset",         false },
        { "Preset.xml.bak", false },
    };

    for (const auto& [name, loads] : cases)
    {
        SCOPED_TRACE (name);
        // Every file holds the same valid text, so only the name decides.
        writeBytes (folder.getChildFile (name), text);

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        processor.loadPreset (folder.getChildFile (name));

        EXPECT_TRUE (layersMatch (loads ? makeOtherLayers() : makeDistinctLayers(), processor.layers.getLayers()));
    }
}

TEST (PresetFile, TextIsDecodedAsTheFrameworkReadsAFile)
{
    // A byte-order mark picks the encoding, as File::loadFileAsString does: UTF-8 with or
    // without one, UTF-16 in either byte order with one.
    ScopedTemporaryHome home;
    const auto file = home.getFolder().getChildFile ("Encoded.xml");
    const auto text = createStateXml (makeOtherLayers())->toString();

    // Builds UTF-16 bytes: the mark FE FF for big-endian or FF FE for little-endian, then each
    // character as one 16-bit unit split into its high and low byte.
    const auto utf16 = [&text] (bool bigEndian)
    {
        std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = (unsigned) p.getAndAdvance();
            // For '<' (0x3C) the unit gives high 0x00 and low 0x3C, written 00 3C big-endian and
            // 3C 00 little-endian.
            const char high = (char) (c >> 8), low = (char) (c & 0xff);
            bytes += bigEndian ? std::string { high, low } : std::string { low, high };
        }

        return bytes;
    };

    const std::pair<const char*, std::string> cases[] =
    {
        { "UTF-8",                  text.toStdString() },
        { "UTF-8 with its mark",    "\xef\xbb\xbf" + text.toStdString() },
        { "UTF-16, little-endian",  utf16 (false) },
        { "UTF-16, big-endian",     utf16 (true) },
    };

    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE (name);
        writeBytes (file, bytes);

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        processor.loadPreset (file);

        EXPECT_TRUE (layersMatch (makeOtherLayers(), processor.layers.getLayers()));
        // loadFileAsString reproduces the text from all four encodings, so the preset load and the
        // framework agree.
        EXPECT_EQ (file.loadFileAsString(), text) << "the framework reads it the same way";
    }
}
