#include "PlaybackRig.h"
#include "TempoPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using Samples = std::vector<int64_t>;

TEST (PlaybackTiming, EachRateSetsTheStepLengthAndTheGateTheNoteLength)
{
    // 48 kHz at 120 bpm (no play head): 24000 samples per beat; gate 0.6.
    struct Case { int rateIndex; int64_t stepLength; int64_t countdown; };

    const Case cases[] = {
        { 0, 24000, 14400 },
        { 1, 12000,  7200 },
        { 2,  6000,  3600 },
        { 3,  3000,  1800 },
        { 4,  8000,  4800 },
        { 5,  4000,  2400 },
        { -1, 6000,  3600 },    // an unknown rate plays a quarter of a beat
        { 99, 6000,  3600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("rateIndex " + std::to_string (c.rateIndex));

        PlaybackRig rig;
        rig.editLayer (0, [&] (Layer& l) { switchOnEveryCell (l); l.rateIndex = c.rateIndex; });
        rig.pressKey (60);
        rig.run (3 * c.stepLength + 1);

        const auto length = c.stepLength;
        const auto offset = c.countdown - 1;   // a countdown of c ends c - 1 samples after the note-on

        EXPECT_EQ (rig.getNoteOnSamples(), (Samples { 0, length, 2 * length, 3 * length }));
        EXPECT_EQ (rig.getNoteOffSamples(), (Samples { offset, length + offset, 2 * length + offset }));
    }
}

TEST (PlaybackTiming, TempoComesFromThePlayHeadOrIs120Bpm)
{
    struct Case { const char* description; std::unique_ptr<TempoPlayHead> playHead; int64_t sixteenthLength; };

    Case cases[] = {
        { "no play head",              nullptr,                                                            6000 },
        { "play head without position", std::make_unique<TempoPlayHead> (juce::Optional<double>(), false), 6000 },
        { "position without tempo",    std::make_unique<TempoPlayHead> (juce::Optional<double>()),         6000 },
        { "60 bpm",                    std::make_unique<TempoPlayHead> (60.0),                             12000 },
        { "90 bpm",                    std::make_unique<TempoPlayHead> (90.0),                              8000 },
        { "140 bpm",                   std::make_unique<TempoPlayHead> (140.0),                             5142 },   // 5142.86 truncated
        { "175.5 bpm",                 std::make_unique<TempoPlayHead> (175.5),                             4102 },   // 4102.56 truncated
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.description);

        PlaybackRig rig;
        rig.processor.setPlayHead (c.playHead.get());
        rig.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); });
        rig.pressKey (60);
        rig.run (2 * c.sixteenthLength + 1);

        EXPECT_EQ (rig.getNoteOnSamples(), (Samples { 0, c.sixteenthLength, 2 * c.sixteenthLength }));
    }
}

TEST (PlaybackTiming, SwingLengthensEvenStepsAndShortensOddOnes)
{
    // 44.1 kHz at 120 bpm: a sixteenth is 5512 samples (5512.5 truncated), gate 0.6.
    struct Case { float swing; int64_t evenLength, oddLength, evenNoteOffAfter, oddNoteOffAfter; };

    const Case cases[] = {
        {  0.1f,  6063, 4961, 3636, 2975 },   // offset 551
        { -0.1f,  4961, 6063, 2975, 3636 },   // negative swing swaps them
        {  0.0f,  5512, 5512, 3306, 3306 },
        {  1.0f, 11024,    1, 6613,    0 },   // the odd step would be 0 samples: it lasts 1, its note ends at once
        {  2.0f, 16536,    1, 9920,    0 },   // and never drops below 1 sample
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("swing " + std::to_string (c.swing));

        PlaybackRig rig (44100.0);
        rig.editLayer (0, [&] (Layer& l) { switchOnEveryCell (l); l.swing = c.swing; });
        rig.pressKey (60);
        rig.run (2 * c.evenLength + c.oddLength + 1);

        const auto e = c.evenLength, o = c.oddLength;

        EXPECT_EQ (rig.getNoteOnSamples(), (Samples { 0, e, e + o, 2 * e + o }));
        // The first three notes' note-offs (a 1-sample step's note also ends at once).
        auto noteOffs = rig.getNoteOffSamples();
        noteOffs.resize (std::min<size_t> (noteOffs.size(), 3));
        EXPECT_EQ (noteOffs, (Samples { c.evenNoteOffAfter, e + c.oddNoteOffAfter, e + o + c.evenNoteOffAfter }));
    }
}

TEST (PlaybackTiming, TempoChangeAltersTheStepInProgress)
{
    TempoPlayHead at120 (120.0), at240 (240.0);

    PlaybackRig rig;
    rig.processor.setPlayHead (&at120);
    rig.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); });
    rig.pressKey (60);
    rig.run (1024, 512);

    // A sixteenth is now 3000 samples: the step that started at 0 ends at 3000 instead of 6000.
    rig.processor.setPlayHead (&at240);
    rig.run (6000, 512);

    EXPECT_EQ (rig.getNoteOnSamples(), (Samples { 0, 3000, 6000 }));

    // A counter already beyond the new length ends its step at once.
    PlaybackRig late;
    late.processor.setPlayHead (&at120);
    late.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); });
    late.pressKey (60);
    late.run (4096, 512);
    late.processor.setPlayHead (&at240);
    late.run (4096, 512);

    EXPECT_EQ (late.getNoteOnSamples(), (Samples { 0, 4097, 7097 }));
}

TEST (PlaybackTiming, LongGateOverlapsTheNextNoteAndEveryNoteGetsItsOwnNoteOff)
{
    // Gate 2.0 on 6000-sample steps: a countdown of 12000, so each note still sounds when
    // the next note of the same number starts. Small blocks carry the countdowns across
    // many block boundaries.
    PlaybackRig rig;
    rig.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); l.gateLength = 2.0f; });
    rig.pressKey (60);
    rig.run (18000, 64);
    rig.releaseKey (60);
    rig.run (30000, 64);

    EXPECT_EQ (rig.getNoteOnSamples(), (Samples { 0, 6000, 12000 }));
    EXPECT_EQ (rig.getNoteOffSamples(), (Samples { 11999, 17999, 23999 }));

    for (const auto& e : rig.getEvents())
    {
        EXPECT_EQ (e.getNote(), 60);
        EXPECT_EQ (e.bytes[0] & 0x0f, 0) << "always channel 1";
    }

    for (const auto& off : rig.getNoteOffs())
        EXPECT_EQ (off.getVelocity(), 0);
}

TEST (PlaybackTiming, WithinOneSampleNoteOnsComeInLayerOrderThenNoteOffsNewestFirst)
{
    // Layers A, B, C sound 60, 61, 62 together. A countdown of 6001 (gate 1.0002 of 6000)
    // makes each step's note-offs fall on the next step's start; a gate of 0 or less ends
    // each note in the very sample it starts.
    struct Case { float gate; int64_t sample; };

    const Case cases[] = { { 1.0002f, 6000 }, { 0.0f, 0 }, { -5.0f, 6000 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("gate " + std::to_string (c.gate));

        PlaybackRig rig;
        rig.editLayers ([&] (LayerArray& layers)
        {
            for (int i = 0; i < 3; ++i)
            {
                auto& l = layers[(size_t) i];
                switchOnEveryCell (l);
                l.isActive = true;
                l.transpose = i;
                l.gateLength = c.gate;
            }
        });
        rig.pressKey (60);
        rig.run (c.sample + 1);

        std::vector<RecordedEvent> atSample;

        for (const auto& e : rig.getEvents())
            if (e.sample == c.sample)
                atSample.push_back (e);

        const std::vector<RecordedEvent> expected {
            { c.sample, { 0x90, 60, 102 } },
            { c.sample, { 0x90, 61, 102 } },
            { c.sample, { 0x90, 62, 102 } },
            { c.sample, { 0x80, 62, 0 } },
            { c.sample, { 0x80, 61, 0 } },
            { c.sample, { 0x80, 60, 0 } },
        };

        EXPECT_EQ (atSample, expected);
    }
}

TEST (PlaybackTiming, PrepareToPlayDropsSoundingNotesWithoutNoteOffsAndStops)
{
    PlaybackRig rig;
    rig.editLayer (0, [] (Layer& l) { switchOnEveryCell (l); l.gateLength = 2.0f; });
    rig.pressKey (60);
    rig.run (7000);

    ASSERT_EQ (rig.getNoteOns().size(), 2u);
    ASSERT_EQ (rig.processor.getPlayheadStep (0), 1);

    rig.processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (rig.processor.getPlayheadStep (0), 0);

    rig.clearEvents();
    rig.run (40000);

    EXPECT_TRUE (rig.getEvents().empty()) << "no note-off for the dropped notes and no key held any more";
}
