#include "PlaybackRig.h"
#include "TempoPlayHead.h"

#include "engine/Sequencer.h"
#include "tests/support/SeededDraws.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
    /** Plays layer A with cell i sounding key + i (Chromatic) and returns, for its first
        numNotes steps, each note minus the key: the cell index plus 12 × the octave pass.
    */
    std::vector<int> playOrder (int direction, int numSteps, int octaveRange, int numNotes)
    {
        PlaybackRig rig;
        rig.editLayer (0, [&] (Layer& l)
        {
            switchOnEveryCell (l, 1);
            l.scaleType = 0;
            l.rateIndex = 3;    // 3000 samples per step
            l.direction = direction;
            l.numSteps = numSteps;
            l.octaveRange = octaveRange;
        });
        rig.pressKey (24);
        rig.run ((int64_t) numNotes * 3000);

        std::vector<int> order;

        for (auto note : rig.getNoteOnNumbers())
            order.push_back (note - 24);

        return order;
    }

    std::vector<int> countingFrom (int first, int last)
    {
        std::vector<int> values;

        for (int i = first; first <= last ? i <= last : i >= last; i += (first <= last ? 1 : -1))
            values.push_back (i);

        return values;
    }

    std::vector<int> joined (std::vector<int> a, const std::vector<int>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }
}

TEST (PlaybackDirection, EachDirectionWalksItsOrder)
{
    struct Case { const char* description; int direction, numSteps, octaveRange; std::vector<int> expected; };

    const Case cases[] = {
        { "Forward",              0, 4, 3, { 0, 1, 2, 3, 12, 13, 14, 15, 24, 25, 26, 27, 0, 1 } },
        { "Backward",             1, 4, 3, { 3, 2, 1, 0, 15, 14, 13, 12, 27, 26, 25, 24, 3, 2 } },
        { "Ping-Pong",            2, 4, 3, { 0, 1, 2, 3, 2, 1, 0, 13, 14, 15, 14, 13, 12, 25, 26, 27, 26, 25, 24, 1, 2 } },
        { "Ping-Pong of 2",       2, 2, 3, { 0, 1, 0, 13, 12, 25, 24, 1, 0, 13 } },
        { "Ping-Pong of 1",       2, 1, 3, { 0, 0, 12, 12, 24, 24, 0, 0 } },
        { "unknown direction 7",  7, 4, 3, { 0, 0, 0, 0, 0, 0 } },
        { "unknown direction -1", -1, 4, 3, { 0, 0, 0, 0, 0, 0 } },
        { "octave range 0",       0, 4, 0, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { "octave range -5",      0, 4, -5, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { "Forward, 0 steps",     0, 0, 3, { 0, 12, 24, 0, 12, 24 } },
        { "Backward, -3 steps",   1, -3, 3, { 0, 12, 24, 0, 12, 24 } },
        { "Ping-Pong, 0 steps",   2, 0, 3, { 0, 0, 12, 12, 24, 24 } },
        { "Forward, 40 steps",    0, 40, 1, joined (countingFrom (0, 31), { 0, 1 }) },
        { "Backward, INT_MAX",    1, INT_MAX, 1, joined (countingFrom (31, 0), { 31 }) },
        { "Ping-Pong, 40 steps",  2, 40, 1, joined (countingFrom (0, 31), { 30, 29 }) },
        { "Forward, INT_MIN",     0, INT_MIN, 1, { 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        EXPECT_EQ (playOrder (c.direction, c.numSteps, c.octaveRange, (int) c.expected.size()), c.expected);
    }
}

TEST (PlaybackDirection, BackwardStartsOnTheLastStepWhichIsTheShortOneUnderSwing)
{
    // 44.1 kHz, swing 0.1: odd steps last 4961 samples, even ones 6063. Step 15 is odd.
    PlaybackRig rig (44100.0);
    rig.editLayer (0, [] (Layer& l)
    {
        switchOnEveryCell (l, 1);
        l.scaleType = 0;
        l.direction = 1;
        l.swing = 0.1f;
    });
    rig.pressKey (60);
    rig.run (4961 + 6063 + 1);

    EXPECT_EQ (rig.getNoteOnNumbers(), (std::vector<int> { 75, 74, 73 }));
    EXPECT_EQ (rig.getNoteOnSamples(), (std::vector<int64_t> { 0, 4961, 11024 }));
    EXPECT_EQ (rig.processor.getPlayheadStep (0), 13);
}

TEST (PlaybackDirection, RandomDrawsStepsAndOctavesWithinRange)
{
    struct Case { int numSteps, octaveRange; std::set<int> possible; };

    auto cellsAndOctaves = [] (int numCells, int numOctaves)
    {
        std::set<int> values;

        for (int octave = 0; octave < numOctaves; ++octave)
            for (int cell = 0; cell < numCells; ++cell)
                values.insert (cell + 12 * octave);

        return values;
    };

    const Case cases[] = {
        { 5, 3,  cellsAndOctaves (5, 3) },
        { 40, 1, cellsAndOctaves (32, 1) },   // never a cell beyond the 32
        { 0, 2,  cellsAndOctaves (1, 2) },    // no steps: cell 0, octave still drawn
        { -3, 1, cellsAndOctaves (1, 1) },
    };

    // 30-sample steps at 12000 bpm, so that two thousand draws take little time.
    TempoPlayHead fast (12000.0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("numSteps " + std::to_string (c.numSteps) + ", octaveRange " + std::to_string (c.octaveRange));

        PlaybackRig rig;
        rig.processor.setPlayHead (&fast);
        rig.editLayer (0, [&] (Layer& l)
        {
            switchOnEveryCell (l, 1);
            l.scaleType = 0;
            l.rateIndex = 3;
            l.direction = 3;
            l.numSteps = c.numSteps;
            l.octaveRange = c.octaveRange;
        });
        rig.pressKey (24);
        rig.run (2000 * 30);

        const auto notes = rig.getNoteOnNumbers();
        ASSERT_EQ (notes.size(), 2000u);
        EXPECT_EQ (notes.front(), 24) << "a key press starts at cell 0, octave 0";

        std::set<int> seen;

        for (auto note : notes)
            seen.insert (note - 24);

        EXPECT_EQ (seen, c.possible) << "every value drawn is possible, and every possible one came up";
    }
}

TEST (PlaybackDirection, RandomMovesDrawTheStepThenTheOctaveFromAGivenSource)
{
    // Each move asks for the step (from the playable steps, at most 32), then, with an
    // octave range of 2 or more, for the octave: a twin generator of the same seed,
    // asked the same way, predicts every note and the number of draws.
    struct Case { int numSteps, octaveRange, drawsPerMove; };
    const Case cases[] = { { 5, 3, 2 }, { 5, 1, 1 }, { 40, 0, 1 }, { 0, 2, 1 }, { -3, -1, 0 } };

    constexpr int numMoves = 50;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("numSteps " + std::to_string (c.numSteps) + ", octaveRange " + std::to_string (c.octaveRange));

        LayerArray layers;
        auto& a = layers[0];
        switchOnEveryCell (a, 1);
        a.scaleType = 0;
        a.rateIndex = 3;    // 10 samples per step at 80 samples per beat
        a.direction = 3;
        a.numSteps = c.numSteps;
        a.octaveRange = c.octaveRange;

        SeededDraws draws (42);
        Sequencer sequencer;
        sequencer.setRandomDraws (&draws);

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 24, (juce::uint8) 100), 0);
        sequencer.process (midi, numMoves * 10, 80.0, layers);

        std::vector<int> played;

        for (const auto metadata : midi)
            if (metadata.data[0] == 0x90)
                played.push_back (metadata.data[1] - 24);

        juce::Random twin (42);
        std::vector<int> expected { 0 };
        const auto playable = juce::jlimit (0, 32, c.numSteps);

        for (int move = 1; move < numMoves; ++move)
        {
            const auto step = playable > 0 ? twin.nextInt (playable) : 0;
            const auto octave = c.octaveRange >= 2 ? twin.nextInt (c.octaveRange) : 0;
            expected.push_back (step + 12 * octave);
        }

        EXPECT_EQ (played, expected);
        EXPECT_EQ (draws.getNumDraws(), numMoves * c.drawsPerMove) << "the last step's move draws too";
    }
}

TEST (PlaybackDirection, LoweringTheStepCountBelowTheCurrentStepRestartsAtStepZero)
{
    // 16 steps with swing 0.1 (even steps 6600 samples, odd ones 5400), now half-way
    // through step 11; numSteps becomes 8. With an unknown direction only the step
    // start's range check moves the layer. Swing raised to 1 makes odd steps 1 sample
    // long, which shows that the first sample of a corrected step is timed by the index
    // it had before the correction (11, odd), the following ones by cell 0 (even).
    struct Case { const char* description; int startDirection, newDirection; float newSwing;
                  int64_t midStep11; std::vector<int> nextCells; std::vector<int64_t> nextSamples; };

    const Case cases[] = {
        { "Forward",                 0, 0, 0.1f, 66600 + 2700, { 0, 1 }, { 72000, 78600 } },
        { "Backward",                1, 1, 0.1f, 24000 + 2700, { 0, 7 }, { 29400, 36000 } },   // 15, 14, 13, 12, 11
        { "unknown direction",       0, 9, 0.1f, 66600 + 2700, { 0, 0 }, { 72000, 78600 } },
        { "unknown direction, swing 1", 0, 9, 1.0f, 66600 + 2700, { 0, 0 }, { 69301, 69302 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);

        PlaybackRig rig;
        rig.editLayer (0, [&] (Layer& l)
        {
            switchOnEveryCell (l, 1);
            l.scaleType = 0;
            l.swing = 0.1f;
            l.direction = c.startDirection;
        });
        rig.pressKey (60);
        rig.runUntil (c.midStep11);
        ASSERT_EQ (rig.processor.getPlayheadStep (0), 11);

        rig.editLayer (0, [&] (Layer& l) { l.numSteps = 8; l.direction = c.newDirection; l.swing = c.newSwing; });
        rig.clearEvents();
        rig.runUntil (c.nextSamples.back() + 1);

        std::vector<int> cells;

        for (auto note : rig.getNoteOnNumbers())
            cells.push_back (note - 60);

        EXPECT_EQ (cells, c.nextCells);
        EXPECT_EQ (rig.getNoteOnSamples(), c.nextSamples);
    }
}
