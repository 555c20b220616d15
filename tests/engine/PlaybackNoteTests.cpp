#include "PlaybackRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
    /** Plays cell 0 alone on layer A and returns the first note-on the processor sends. */
    RecordedEvent playOneCell (int key, const std::function<void (Layer&)>& setUp)
    {
        PlaybackRig rig;
        rig.editLayer (0, [&] (Layer& l)
        {
            l.numSteps = 1;
            l.steps[0].act = true;
            setUp (l);
        });
        rig.pressKey (key);
        rig.run (64);

        const auto noteOns = rig.getNoteOns();
        return noteOns.empty() ? RecordedEvent{} : noteOns.front();
    }
}

TEST (PlaybackNotes, CellOffsetIsQuantisedToTheScaleAndTransposed)
{
    struct Case { int n; int scaleType; int rootNote; int transpose; int key; int expectedNote; };

    const Case cases[] = {
        // Minor, key 60: a tie between two intervals keeps the lower one.
        {   4, 1,  0,   0,  60,  63 },    // degree 4, equally near 3 and 5
        {  -1, 1,  0,   0,  60,  58 },    // degree 11 of octave -1 becomes 10
        {  13, 1,  0,   0,  60,  72 },    // degree 1 of octave 1, equally near 0 and 2
        { -13, 1,  0,   0,  60,  46 },    // degree 11 of octave -2
        {   6, 2,  0,   0,  60,  65 },    // Major: 5 and 7 tie, 5 wins
        {   6, 3,  0,   0,  60,  65 },    // Pentatonic: 5 and 7 tie
        {   2, 3,  0,   0,  60,  63 },    // Pentatonic: 3 is nearer than 0
        {  11, 4,  0,   0,  60,  67 },    // Chord: 7, not the 0 of the next octave
        {   5, 0,  0,   0,  60,  65 },    // Chromatic keeps every degree
        {   1, 99, 0,   0,  60,  61 },    // an unknown scale plays Chromatic
        {   1, -1, 0,   0,  60,  61 },
        {   0, 1,  3, -12,  60,  51 },    // root and transposition are added after quantising
        {   1, 1,  3,   0,  48,  51 },    // the held key is the base note
        {  24, 1,  0,  24, 127, 127 },    // limited to 127
        { -24, 1,  0, -24,   0,   0 },    // and to 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("n " + std::to_string (c.n) + ", scale " + std::to_string (c.scaleType)
                      + ", key " + std::to_string (c.key));

        const auto noteOn = playOneCell (c.key, [&] (Layer& l)
        {
            l.steps[0].n = c.n;
            l.scaleType = c.scaleType;
            l.rootNote = c.rootNote;
            l.transpose = c.transpose;
        });

        ASSERT_TRUE (noteOn.isNoteOn());
        EXPECT_EQ (noteOn.getNote(), c.expectedNote);
        EXPECT_EQ (noteOn.bytes[0], 0x90) << "always channel 1";
    }
}

TEST (PlaybackNotes, VelocityIsCellVelocityTimes127RoundedAndLimited)
{
    struct Case { float v; int expectedVelocity; };

    const Case cases[] = {
        { 0.8f, 102 },    // 101.6
        { 0.5f,  64 },    // 63.5, a half: to the even neighbour
        { 1.0f, 127 },
        { 0.1f,  13 },    // 12.7
        { 0.0f,   0 },    // still sent, as a note-on of velocity 0
        { 1.5f, 127 },
        { -0.3f,  0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 127 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("v " + std::to_string (c.v));

        const auto noteOn = playOneCell (60, [&] (Layer& l) { l.steps[0].v = c.v; });

        ASSERT_EQ (noteOn.bytes.size(), 3u);
        EXPECT_EQ (noteOn.bytes[0], 0x90);
        EXPECT_EQ (noteOn.getVelocity(), c.expectedVelocity);
    }
}

TEST (PlaybackNotes, VelocityZeroCellStillGetsItsOwnNoteOff)
{
    PlaybackRig rig;
    rig.editLayer (0, [] (Layer& l) { l.numSteps = 1; l.steps[0] = { 0, 0.0f, true }; });
    rig.pressKey (60);
    rig.run (6000);

    const std::vector<RecordedEvent> expected { { 0, { 0x90, 60, 0 } }, { 3599, { 0x80, 60, 0 } } };
    EXPECT_EQ (rig.getEvents(), expected);
}

TEST (PlaybackNotes, OctavePassesRaiseTheNoteByAnOctaveEach)
{
    // Two cells, three octaves: each completed pass adds 12 until the range wraps.
    PlaybackRig rig;
    rig.editLayer (0, [] (Layer& l)
    {
        switchOnEveryCell (l, 1);
        l.scaleType = 0;
        l.numSteps = 2;
        l.octaveRange = 3;
        l.rateIndex = 3;
    });
    rig.pressKey (60);
    rig.run (8 * 3000);

    EXPECT_EQ (rig.getNoteOnNumbers(), (std::vector<int> { 60, 61, 72, 73, 84, 85, 60, 61 }));
}
