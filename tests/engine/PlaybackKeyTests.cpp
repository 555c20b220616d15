/*
 * Tests how a held key drives playback through PlaybackRig. They check which key owns the layers,
 * when a press or release in a block takes effect, which incoming messages are dropped, how empty
 * blocks count time, that audio comes out silent, and which of three layers sound under active,
 * mute and solo flags. Each case builds a fresh rig, switches cells on through editLayer or
 * editLayers, queues MIDI once the rig has run to a chosen sample, and then compares the recorded
 * note-ons and note-offs by absolute sample. NoteOnAt and noteOnsOf let whole sequences be
 * compared in one EXPECT_EQ with readable failure output.
 */
#include "PlaybackRig.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    // A MIDI message to queue once the rig has run up to sample, which counts from the start of
    // playback.
    struct KeyEvent
    {
        int64_t sample;
        juce::MidiMessage message;
    };

    // Pairs a note-on's absolute sample with its note number so that expected sequences check both
    // at once; velocity is left out on purpose.
    struct NoteOnAt
    {
        int64_t sample;
        int note;

        bool operator== (const NoteOnAt& other) const   { return sample == other.sample && note == other.note; }
    };

    // Prints as note@sample, so a failing EXPECT_EQ on a vector shows which note came when.
    std::ostream& operator<< (std::ostream& out, const NoteOnAt& n)   { return out << n.note << "@" << n.sample; }

    // Reduces the rig's recorded note-ons to (sample, note) pairs, keeping their recorded order.
    std::vector<NoteOnAt> noteOnsOf (const PlaybackRig& rig)
    {
        std::vector<NoteOnAt> result;

        for (const auto& e : rig.getNoteOns())
            result.push_back ({ e.sample, e.getNote() });

        return result;
    }

    /** Layer A at its defaults with every cell on: a note every 6000 samples, 3600 long. */
    void playEveryStep (PlaybackRig& rig)
    {
        rig.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); });
    }

    // Velocity defaults to 100; passing 0 gives a note-on that the cases below expect to act as a
    // release.
    auto on (int channel, int note, int velocity = 100)   { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity); }
    auto off (int channel, int note)                      { return juce::MidiMessage::noteOff (channel, note); }
}

TEST (PlaybackKeys, HeldKeyFollowsTheLatestPressAndOnlyItsReleaseStops)
{
    struct Case { const char* description; std::vector<KeyEvent> keys; std::vector<NoteOnAt> expected; };

    // Each expected note-on falls on a 6000-sample step counted from the first press, and nothing
    // sounds after the owning key is released.
    const Case cases[] = {
        { "a second key takes over and the first one's release changes nothing",
          { { 0, on (1, 60) }, { 12000, on (1, 64) }, { 24000, off (1, 60) }, { 36000, off (1, 64) } },
          { { 0, 60 }, { 6000, 60 }, { 12000, 64 }, { 18000, 64 }, { 24000, 64 }, { 30000, 64 } } },

        { "releasing the latest key stops although the first is still down",
          { { 0, on (1, 60) }, { 12000, on (1, 64) }, { 24000, off (1, 64) } },
          { { 0, 60 }, { 6000, 60 }, { 12000, 64 }, { 18000, 64 } } },

        { "a note-on of velocity 0 is a release",
          { { 0, on (1, 60) }, { 12000, on (1, 60, 0) } },
          { { 0, 60 }, { 6000, 60 } } },

        { "a velocity-0 note-on of another key is ignored",
          { { 0, on (1, 60) }, { 12000, on (1, 61, 0) }, { 24000, off (1, 60) } },
          { { 0, 60 }, { 6000, 60 }, { 12000, 60 }, { 18000, 60 } } },

        { "any channel presses and releases, output stays on channel 1",
          { { 0, on (10, 60) }, { 12000, off (3, 60) } },
          { { 0, 60 }, { 6000, 60 } } },

        { "a release while idle does nothing",
          { { 0, off (1, 60) }, { 12000, on (16, 48) }, { 24000, off (16, 48) } },
          { { 12000, 48 }, { 18000, 48 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);

        PlaybackRig rig;
        playEveryStep (rig);

        for (const auto& key : c.keys)
        {
            // Runs up to the event's sample before queuing it, so the message arrives with the
            // block that is processed next.
            rig.runUntil (key.sample);
            rig.queue (key.message);
        }

        // 60000 samples reaches well past every case's last key event at 36000, so any stray note
        // after a release would show up.
        rig.runUntil (60000);

        EXPECT_EQ (noteOnsOf (rig), c.expected);

        // Releasing sends nothing: every note ends by its own countdown, 3599 samples on.
        std::vector<int64_t> expectedNoteOffs;

        for (const auto& n : c.expected)
            expectedNoteOffs.push_back (n.sample + 3599);

        EXPECT_EQ (rig.getNoteOffSamples(), expectedNoteOffs);

        // The low nibble of the status byte is the MIDI channel, and 0 means channel 1. Every
        // event must be on it, whatever channel the key came in on.
        for (const auto& e : rig.getEvents())
            EXPECT_EQ (e.bytes[0] & 0x0f, 0);
    }
}

TEST (PlaybackKeys, KeyActsAtTheStartOfTheBlockThatCarriesIt)
{
    for (int positionInBlock : { 0, 200, 511 })
    {
        SCOPED_TRACE ("key at " + std::to_string (positionInBlock) + " of its block");

        PlaybackRig rig;
        playEveryStep (rig);
        // 1024 idle samples first, so the block that carries the key starts at sample 1024 and
        // sets the expected times.
        rig.run (1024);
        rig.pressKey (60, positionInBlock);
        rig.run (6001);

        EXPECT_EQ (rig.getNoteOnSamples(), (std::vector<int64_t> { 1024, 7024 }));
    }
}

TEST (PlaybackKeys, PressAndReleaseInOneBlockRestartsTheLayersButLeavesThemIdle)
{
    PlaybackRig rig;
    rig.editLayers ([] (LayerArray& layers)
    {
        switchOnEveryCell (layers[0]);
        layers[1].isActive = true;
        layers[1].direction = 1;
        switchOnEveryCell (layers[1]);
    });
    rig.pressKey (60);
    rig.runUntil (20000);

    // After 20000 samples of 6000-sample steps, A (Forward) is on step 3 and B (direction 1,
    // counting down from 15) is on step 12.
    ASSERT_EQ (rig.processor.getPlayheadStep (0), 3);
    ASSERT_EQ (rig.processor.getPlayheadStep (1), 12);

    // Press and release of 64 go into the same block, with the release 10 samples in.
    rig.pressKey (64);
    rig.releaseKey (64, 10);
    rig.clearEvents();
    rig.run (30000);

    // Both layers went back to their first step, 0 for Forward and 15 for Backward. They stayed
    // there for 30000 samples because no key is held afterwards.
    EXPECT_EQ (rig.processor.getPlayheadStep (0), 0);
    EXPECT_EQ (rig.processor.getPlayheadStep (1), 15);
    EXPECT_TRUE (rig.getNoteOns().empty());
    EXPECT_EQ (rig.getNoteOffSamples(), (std::vector<int64_t> { 21599, 21599 })) << "notes already sounding still end";
}

TEST (PlaybackKeys, MessagesOtherThanNotesAreTakenOutOfTheBuffer)
{
    const uint8_t sysexData[] = { 0x7d, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 };

    const std::vector<juce::MidiMessage> others {
        juce::MidiMessage::controllerEvent (1, 7, 100),
        juce::MidiMessage::pitchWheel (2, 12000),
        juce::MidiMessage::programChange (3, 5),
        juce::MidiMessage::aftertouchChange (1, 60, 90),
        juce::MidiMessage::channelPressureChange (1, 40),
        juce::MidiMessage::createSysExMessage (sysexData, (int) sizeof (sysexData)),
        juce::MidiMessage::allNotesOff (1),
        juce::MidiMessage::midiClock(),
    };

    PlaybackRig rig;
    playEveryStep (rig);

    // Queued at sample 5 while no key is held.
    for (const auto& m : others)
        rig.queue (m, 5);

    rig.run (512);
    EXPECT_TRUE (rig.getEvents().empty()) << "idle, and nothing passed through";

    rig.pressKey (60, 0);

    for (const auto& m : others)
        rig.queue (m, 300);

    rig.run (512);

    // The only event is the layer's own note-on at 512, the start of the block that carried the
    // key. All eight queued messages are gone, the all-notes-off included.
    const std::vector<RecordedEvent> expected { { 512, { 0x90, 60, 102 } } };
    EXPECT_EQ (rig.getEvents(), expected);
}

TEST (PlaybackKeys, EmptyBlockTakesKeysAndEmptiesTheBufferButCountsNothingDown)
{
    PlaybackRig rig;
    playEveryStep (rig);

    rig.pressKey (60);
    rig.queue (juce::MidiMessage::controllerEvent (1, 1, 1));
    // A zero-length block still reads the queued key and takes out the controller message, yet it
    // emits nothing.
    rig.processBlock (0);
    EXPECT_TRUE (rig.getEvents().empty());

    rig.run (512);
    ASSERT_EQ (rig.getNoteOnSamples(), (std::vector<int64_t> { 0 })) << "the key of the empty block started the layers";

    // Countdowns run per sample: empty blocks leave the note-off where it was.
    for (int i = 0; i < 100; ++i)
        rig.processBlock (0);

    rig.runUntil (4000);
    // A note-off at 3599 shows that the hundred empty blocks between the note-on and now did not
    // shorten or lengthen the note.
    EXPECT_EQ (rig.getNoteOffSamples(), (std::vector<int64_t> { 3599 }));

    rig.releaseKey (60);
    rig.processBlock (0);
    // 20000 more samples would hold further 6000-sample steps if the layer were still running, so
    // a single note-on proves it stopped.
    rig.run (20000);
    EXPECT_EQ (rig.getNoteOns().size(), 1u) << "released in the empty block";
}

TEST (PlaybackKeys, AudioIsClearedWhateverCameIn)
{
    PlaybackRig rig;
    playEveryStep (rig);

    juce::AudioBuffer<float> audio (2, 256);

    // Fills both channels with 0.25, so that a buffer left untouched cannot pass as a cleared one.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 0.25f, 256);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // Calls the processor directly rather than through the rig, so it receives this prefilled
    // buffer.
    rig.processor.processBlock (audio, midi);

    EXPECT_EQ (audio.findMinMax (0, 0, 256), juce::Range<float> (0.0f, 0.0f));
    EXPECT_EQ (audio.findMinMax (1, 0, 256), juce::Range<float> (0.0f, 0.0f));
}

TEST (PlaybackLayers, OnlyAudibleLayersPlay)
{
    struct Flags { bool active, muted, soloed; };
    struct Case { const char* description; Flags a, b, c; std::set<int> heard; };

    const Flags plain { true, false, false };

    // Per these cases, any soloed layer, active or not, limits playback to soloed layers. Of
    // those, only the active ones sound, and mute is ignored. With no solo, the active unmuted
    // layers sound.
    const Case cases[] = {
        { "nothing special",              plain,                  plain,                 plain,                 { 60, 61, 62 } },
        { "muted and soloed plays",       { true, true, true },   plain,                 plain,                 { 60 } },
        { "soloed but inactive is silent", { false, false, true }, plain,                 plain,                 {} },
        { "an inactive solo beside a solo", { false, false, true }, plain,                { true, false, true }, { 62 } },
        { "muted without solo",           plain,                  { true, true, false }, plain,                 { 60, 62 } },
        { "inactive",                     { false, false, false }, plain,                plain,                 { 61, 62 } },
        { "two soloed, one of them muted", { true, false, true }, { true, true, true },  plain,                 { 60, 61 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);

        PlaybackRig rig;
        rig.editLayers ([&] (LayerArray& layers)
        {
            const Flags flags[] = { c.a, c.b, c.c };

            for (int i = 0; i < 3; ++i)
            {
                auto& l = layers[(size_t) i];
                switchOnEveryCell (l);
                // Transposing by i tells the layers apart by note: A plays 60, B 61 and C 62.
                l.transpose = i;
                l.isActive = flags[i].active;
                l.isMuted = flags[i].muted;
                l.isSoloed = flags[i].soloed;
            }
        });
        rig.pressKey (60);
        // 13000 samples hold three step starts at 0, 6000 and 12000.
        rig.run (13000);

        const auto notes = rig.getNoteOnNumbers();
        EXPECT_EQ (std::set<int> (notes.begin(), notes.end()), c.heard);
        EXPECT_EQ (notes.size(), 3 * c.heard.size()) << "each audible layer sounds all three steps";
    }
}

TEST (PlaybackLayers, LayersPausedByASoloResumeWhereTheyStopped)
{
    // A: 6000-sample steps on note 60. B: 6000-sample steps, cell i on 72 + i.
    // C: 4000-sample steps, cell i on 84 + i.
    PlaybackRig rig;
    rig.editLayers ([] (LayerArray& layers)
    {
        for (int i = 0; i < 3; ++i)
        {
            auto& l = layers[(size_t) i];
            l.isActive = true;
            l.scaleType = 0;
            switchOnEveryCell (l, i == 0 ? 0 : 1);
            l.transpose = 12 * i;
        }

        layers[2].rateIndex = 5;
    });
    rig.pressKey (60);
    rig.runUntil (19000);   // B is 1000 samples into step 3, C 3000 samples into step 4

    // Soloing A pauses B and C: their step counters freeze rather than run on silently.
    rig.editLayer (0, [] (Layer& l) { l.isSoloed = true; });
    rig.clearEvents();
    rig.runUntil (50000);

    EXPECT_EQ (rig.getNoteOnNumbers(), (std::vector<int> { 60, 60, 60, 60, 60 })) << "only A sounds";
    // Unchanged step indices after 31000 more samples show the freeze.
    EXPECT_EQ (rig.processor.getPlayheadStep (1), 3);
    EXPECT_EQ (rig.processor.getPlayheadStep (2), 4);

    rig.editLayer (0, [] (Layer& l) { l.isSoloed = false; });
    rig.clearEvents();
    rig.runUntil (56000);

    // The frozen counters carry on: C has 1000 samples of step 4 left, B 5000 of step 3.
    std::vector<NoteOnAt> expected { { 51000, 89 }, { 54000, 60 }, { 55000, 76 }, { 55000, 90 } };
    // C resumes at 51000 on cell 5 (89) and then at 55000 on cell 6 (90). B resumes at 55000 on
    // cell 4 (76). A never stopped, so its 6000-sample grid gives 54000.
    EXPECT_EQ (noteOnsOf (rig), expected);
}
