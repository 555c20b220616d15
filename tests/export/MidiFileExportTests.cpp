#include "ExportTestHelpers.h"

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ExpectedExportFile.h"
#include "tests/support/ScopedTemporaryFolder.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace ExportTest;
using TestSupport::TemporaryFolder;

namespace
{
    using Bytes = std::vector<juce::uint8>;

    const Bytes header { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0 };   // format 1, one track, 960

    Bytes readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        const auto* begin = static_cast<const juce::uint8*> (data.getData());
        return Bytes (begin, begin + data.getSize());
    }

    Bytes join (std::initializer_list<Bytes> parts)
    {
        Bytes result;

        for (const auto& part : parts)
            result.insert (result.end(), part.begin(), part.end());

        return result;
    }

    /** Cell 0 of layer A alone: four notes of 144 ticks, every 3840 ticks. */
    const Bytes firstCellOnlyFile = join ({ header,
    {
        'M', 'T', 'r', 'k', 0, 0, 0, 43,
        0x00,       0x90, 60, 102,
        0x81, 0x10, 0x80, 60, 0,        // 144 ticks later
        0x9c, 0x70, 0x90, 60, 102,      // 3696 ticks later
        0x81, 0x10, 0x80, 60, 0,
        0x9c, 0x70, 0x90, 60, 102,
        0x81, 0x10, 0x80, 60, 0,
        0x9c, 0x70, 0x90, 60, 102,
        0x81, 0x10, 0x80, 60, 0,
        0x00, 0xff, 0x2f, 0x00          // end of track right after the last note
    } });

    const Bytes emptyFile = join ({ header, { 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xff, 0x2f, 0x00 } });

    LayerArray makeFirstCellOnlyLayers()
    {
        auto layers = makeFreshLayers();
        layers[0].steps[0].act = true;
        return layers;
    }

    bool exportTo (const LayerArray& layers, const juce::File& target)
    {
        return MidiExporter::writeMidiFile (MidiExporter::renderLayers (layers), target);
    }

    struct ReadBack
    {
        bool ok = false;
        int fileType = -1;
        juce::MidiFile file;
    };

    ReadBack readMidiFile (const juce::File& source)
    {
        ReadBack result;
        juce::FileInputStream in (source);
        result.ok = in.openedOk() && result.file.readFrom (in, false, &result.fileType);
        return result;
    }
}

//==============================================================================
TEST (MidiFileExport, OnlyTheFirstCellOfLayerAGivesTheKnown65ByteFile)
{
    const TemporaryFolder temp { "corvel-export-test" };
    const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");

    ASSERT_TRUE (exportTo (makeFirstCellOnlyLayers(), target));
    EXPECT_EQ (readBytes (target), firstCellOnlyFile);
    EXPECT_EQ (target.getSize(), 65);

    const auto read = readMidiFile (target);
    ASSERT_TRUE (read.ok);
    EXPECT_EQ (read.fileType, 1);
    EXPECT_EQ (read.file.getTimeFormat(), 960);
    ASSERT_EQ (read.file.getNumTracks(), 1);

    const auto& track = *read.file.getTrack (0);

    EXPECT_EQ (getNotes (track), (std::vector<Note> { { 1, 60, 102, 0, 144 },     { 1, 60, 102, 3840, 3984 },
                                                      { 1, 60, 102, 7680, 7824 }, { 1, 60, 102, 11520, 11664 } }));

    // The only meta event is the end of track, at the last note-off.
    int numMetaEvents = 0;

    for (const auto* holder : track)
        if (holder->message.isMetaEvent())
        {
            ++numMetaEvents;
            EXPECT_TRUE (holder->message.isEndOfTrackMetaEvent());
            EXPECT_EQ (holder->message.getTimeStamp(), 11664.0);
        }

    EXPECT_EQ (numMetaEvents, 1);
}

TEST (MidiFileExport, NothingAudibleGivesAnEmptyTrack)
{
    struct Case
    {
        const char* name;
        std::function<void (LayerArray&)> setUp;
    };

    const Case cases[] =
    {
        { "no cell on",                       [] (LayerArray&) {} },
        { "no layer active",                  [] (LayerArray& l) { l[0].steps[0].act = true; l[0].isActive = false; } },
        { "the layer with cells on is muted", [] (LayerArray& l) { l[0].steps[0].act = true; l[0].isMuted = true; } },
        { "B soloed but inactive",            [] (LayerArray& l) { l[0].steps[0].act = l[2].steps[0].act = true;
                                                                   l[2].isActive = l[1].isSoloed = true; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const TemporaryFolder temp { "corvel-export-test" };
        const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");

        auto layers = makeFreshLayers();
        c.setUp (layers);

        ASSERT_TRUE (exportTo (layers, target));
        EXPECT_EQ (readBytes (target), emptyFile);

        const auto read = readMidiFile (target);
        ASSERT_TRUE (read.ok);
        ASSERT_EQ (read.file.getNumTracks(), 1);
        EXPECT_EQ (read.file.getTrack (0)->getNumEvents(), 1);
    }
}

TEST (MidiFileExport, TheFileReadsBackAsTheRenderedEvents)
{
    // Two layers on two channels, overlapping notes of one pitch on A, and runs of equal
    // status bytes that the writer leaves out.
    auto layers = makeFreshLayers();
    switchOnCells (layers[0], 16);
    layers[0].gateLength = 2.0f;
    layers[1].isActive = true;
    layers[1].steps[0] = { 2, 0.5f, true };
    layers[1].rateIndex = 4;
    layers[1].swing = 0.3f;

    const auto rendered = MidiExporter::renderLayers (layers);

    const TemporaryFolder temp { "corvel-export-test" };
    const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");
    ASSERT_TRUE (MidiExporter::writeMidiFile (rendered, target));

    const auto read = readMidiFile (target);
    ASSERT_TRUE (read.ok);
    EXPECT_EQ (read.fileType, 1);
    EXPECT_EQ (read.file.getTimeFormat(), 960);
    ASSERT_EQ (read.file.getNumTracks(), 1);

    const auto& track = *read.file.getTrack (0);
    const auto events = getEvents (track);

    EXPECT_EQ (events, getEvents (rendered));
    EXPECT_EQ (std::count (events.begin(), events.end(), off (15360, 60)), 2);
    EXPECT_EQ (events.front(), on (0, 60));
    EXPECT_EQ (events[1], on (0, 62, 64, 2));
    EXPECT_EQ (events[2], off (192, 62, 2));
    EXPECT_EQ (events[3], off (240, 60));

    ASSERT_EQ (track.getNumEvents(), (int) events.size() + 1);
    EXPECT_TRUE (track.getEventPointer (track.getNumEvents() - 1)->message.isEndOfTrackMetaEvent());

    // The last two note-offs share one status byte, then the end of track follows.
    const auto bytes = readBytes (target);
    const Bytes tail { 0x81, 0x70, 0x80, 60, 0,  0x00, 60, 0,  0x00, 0xff, 0x2f, 0x00 };
    ASSERT_GT (bytes.size(), tail.size());
    EXPECT_EQ (Bytes (bytes.end() - (long) tail.size(), bytes.end()), tail);
}

//==============================================================================
TEST (MidiFileExport, ANewExportReplacesTheOldFileWhole)
{
    const TemporaryFolder temp { "corvel-export-test" };
    const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");

    // An older, longer file: nothing of it may survive, and nothing is appended to it.
    ASSERT_TRUE (target.replaceWithData (Bytes (4096, 0xaa).data(), 4096));

    ASSERT_TRUE (exportTo (makeFreshLayers(), target));
    EXPECT_EQ (readBytes (target), emptyFile);

    ASSERT_TRUE (exportTo (makeFirstCellOnlyLayers(), target));
    EXPECT_EQ (readBytes (target), firstCellOnlyFile);

    // The same layers give the same bytes, and the file written beside the target is gone.
    ASSERT_TRUE (exportTo (makeFirstCellOnlyLayers(), target));
    EXPECT_EQ (readBytes (target), firstCellOnlyFile);
    EXPECT_EQ (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false), juce::Array<juce::File> { target });
}

TEST (MidiFileExport, AFailedWriteLeavesWhatWasThere)
{
    // A folder by the export's name is never the export's to replace, empty or not. The
    // write fails, the folder keeps all it holds, and nothing is left beside it: neither
    // the file written on the way nor the folder moved aside to some other name.
    struct Case
    {
        const char* name;
        std::vector<const char*> contents;   // files made inside the folder, by relative path
    };

    const Case cases[] =
    {
        { "a folder holding a file",        { "inside.txt" } },
        { "a folder holding a folder",      { "deeper/inside.txt" } },
        { "an empty folder",                {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const TemporaryFolder temp { "corvel-export-test" };
        const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");
        ASSERT_TRUE (target.createDirectory().wasOk());

        for (const auto* path : c.contents)
        {
            const auto file = target.getChildFile (path);
            ASSERT_TRUE (file.create().wasOk() && file.replaceWithText ("kept"));
        }

        const auto contentsBefore = listTree (target);

        EXPECT_FALSE (exportTo (makeFirstCellOnlyLayers(), target));

        EXPECT_TRUE (target.isDirectory());
        EXPECT_EQ (listTree (target), contentsBefore);

        for (const auto* path : c.contents)
            EXPECT_EQ (target.getChildFile (path).loadFileAsString(), "kept");

        EXPECT_EQ (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false), juce::Array<juce::File> { target });
    }

    {
        SCOPED_TRACE ("the folder does not exist");

        const TemporaryFolder temp { "corvel-export-test" };
        const auto target = temp.getFolder().getChildFile ("missing").getChildFile ("Tallowmere_Export.mid");

        EXPECT_FALSE (exportTo (makeFirstCellOnlyLayers(), target));
        EXPECT_FALSE (target.getParentDirectory().exists());
    }
}

TEST (MidiFileExport, AReaderOfTheOldFileReadsItWhole)
{
    // A drop target may still be reading the last export when the next one is written.
    // Whether or not the system lets an open file be replaced (Linux does, Windows may
    // not), the reader gets the old file whole and the name holds a whole export.
    const TemporaryFolder temp { "corvel-export-test" };
    const auto target = temp.getFolder().getChildFile ("Tallowmere_Export.mid");
    ASSERT_TRUE (exportTo (makeFreshLayers(), target));

    juce::FileInputStream reader (target);
    ASSERT_TRUE (reader.openedOk());

    const auto replaced = exportTo (makeFirstCellOnlyLayers(), target);

    juce::MemoryBlock read;
    reader.readIntoMemoryBlock (read);
    const auto* begin = static_cast<const juce::uint8*> (read.getData());
    EXPECT_EQ (Bytes (begin, begin + read.getSize()), emptyFile);

    EXPECT_EQ (readBytes (target), replaced ? firstCellOnlyFile : emptyFile);
    EXPECT_EQ (temp.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false), juce::Array<juce::File> { target });
}

//==============================================================================
TEST (MidiFileExport, TheProcessorExportsToTheTemporaryFolderWithoutDisturbingPlayback)
{
    // A temporary folder of this test's own, where no other program's export can meet it.
    const TestSupport::ScopedTemporaryFolder temporaryFolder;

    // Two plug-ins fed the same blocks; one of them exports while its key is held.
    KestrelAudioProcessor exporting, twin;

    for (auto* p : { &exporting, &twin })
    {
        p->layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; l[0].steps[3].act = true; });
        p->setRateAndBufferSizeDetails (48000.0, 512);
        p->prepareToPlay (48000.0, 512);
    }

    const auto runBlock = [] (KestrelAudioProcessor& p, bool pressKey)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        if (pressKey)
            midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);

        p.processBlock (audio, midi);

        std::vector<Event> events;

        for (const auto metadata : midi)
            events.push_back ({ metadata.samplePosition, metadata.data[0], metadata.data[1], metadata.data[2] });

        return events;
    };

    for (int block = 0; block < 20; ++block)
        EXPECT_EQ (runBlock (exporting, block == 0), runBlock (twin, block == 0));

    const auto file = exporting.exportMidiFile();

    EXPECT_EQ (file, TestSupport::getExpectedExportFile (temporaryFolder.getFolder()));

    // Middle C, not the held key; nothing of the running playback shows in the file.
    auto expectedLayers = makeFirstCellOnlyLayers();
    expectedLayers[0].steps[3].act = true;

    const TemporaryFolder temp { "corvel-export-test" };
    const auto reference = temp.getFolder().getChildFile ("reference.mid");
    ASSERT_TRUE (exportTo (expectedLayers, reference));
    EXPECT_EQ (readBytes (file), readBytes (reference));

    EXPECT_EQ (exporting.getPlayheadStep (0), twin.getPlayheadStep (0));

    for (int block = 0; block < 20; ++block)
        EXPECT_EQ (runBlock (exporting, false), runBlock (twin, false));

    EXPECT_EQ (exporting.getPlayheadStep (0), twin.getPlayheadStep (0));
}
