/*
 * Renders pattern layers to MIDI with MidiExporter::renderLayers and checks the exact timing,
 * pitch, velocity and channel of every note against hand-worked values. Each test starts from
 * fresh layers, changes a few settings on layer A (or on all three), renders, and compares (on,
 * off) tick pairs, note numbers or raw events. The expected numbers follow a 240-tick 1/16 step
 * and a 15360-tick window, which is 64 such steps. The cases cover rates and swing, playback
 * directions, scale and transposition, cutting at the window's end, out-of-range inputs,
 * same-pitch overlaps, mute and solo, random order, and stored step counts beyond the 32 cells.
 */
#include "ExportTestHelpers.h"

#include "engine/RateTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <set>
#include <utility>

using namespace ExportTest;

namespace
{
    using TickPair = std::pair<int, int>;

    // Reduces a render to (note-on tick, note-off tick) pairs in getNotes order, dropping pitch,
    // velocity and channel, so timing cases can be written as short literals.
    std::vector<TickPair> getNoteTicks (const juce::MidiMessageSequence& sequence)
    {
        std::vector<TickPair> ticks;

        for (const auto& n : getNotes (sequence))
            ticks.emplace_back (n.onTick, n.offTick);

        return ticks;
    }

    // Applies setUp to layer A of a fresh array but renders all layers, so any sound from B or C
    // would show up too; with fresh layers only A sounds, as the channel test expects.
    juce::MidiMessageSequence renderLayerA (const std::function<void (Layer&)>& setUp)
    {
        auto layers = makeFreshLayers();
        setUp (layers[0]);
        return MidiExporter::renderLayers (layers);
    }
}

//==============================================================================
TEST (MidiRendering, StepLengthsFollowTheRateAndTheSwingOfEveryOtherRenderedStep)
{
    // One rate and swing setting with its first four pairs, its last pair and its note count. With
    // 16 cells on, the count is 15360 divided by the step length, e.g. 15360 / 240 = 64 at 1/16
    // and 15360 / 320 = 48 at 1/8 T.
    struct Case
    {
        const char* name;
        int rateIndex;
        float swing;
        std::vector<TickPair> firstNotes;
        TickPair lastNote;
        size_t numNotes;
    };

    // 16 cells on, gate 0.6: a note lasts 0.6 of its own (swung) step.
    const Case cases[] =
    {
        { "1/16, swing 0.5: 360 and 120 ticks", 2, 0.5f, { { 0, 216 }, { 360, 432 }, { 480, 696 }, { 840, 912 } }, { 15240, 15312 }, 64 },
        { "1/16, swing 0.01 is unswung",        2, 0.01f, { { 0, 144 }, { 240, 384 }, { 480, 624 }, { 720, 864 } }, { 15120, 15264 }, 64 },
        { "1/16, swing 0.02: fractional steps rounded per event", 2, 0.02f,
              { { 0, 147 }, { 245, 386 }, { 480, 627 }, { 725, 866 } }, { 15125, 15266 }, 64 },
        { "1/4, swing 0.25: 1200 and 720 ticks", 0, 0.25f, { { 0, 720 }, { 1200, 1632 }, { 1920, 2640 }, { 3120, 3552 } }, { 14640, 15072 }, 16 },
        { "1/32 unswung",                        3, 0.0f, { { 0, 72 }, { 120, 192 }, { 240, 312 }, { 360, 432 } }, { 15240, 15312 }, 128 },
        { "1/8 T is never swung",                4, 0.5f, { { 0, 192 }, { 320, 512 }, { 640, 832 }, { 960, 1152 } }, { 15040, 15232 }, 48 },
        { "1/16 T is never swung",               5, 0.5f, { { 0, 96 }, { 160, 256 }, { 320, 416 }, { 480, 576 } }, { 15200, 15296 }, 96 },
        { "an unknown rate swings as 1/16",      9, 0.5f, { { 0, 216 }, { 360, 432 }, { 480, 696 }, { 840, 912 } }, { 15240, 15312 }, 64 },
    };

    // Worked 1/16 case: a pair of steps spans 480 ticks, and swing 0.5 makes the first 240 × 1.5 =
    // 360 and the second 120, so gate 0.6 gives 216 and 72. At swing 0.02 the first step is 244.8
    // ticks: the second note starts at 244.8 → 245 and ends at 244.8 + 0.6 × 235.2 = 385.92 → 386,
    // each edge rounded on its own.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto ticks = getNoteTicks (renderLayerA ([&] (Layer& layer)
        {
            switchOnCells (layer, 16);
            layer.rateIndex = c.rateIndex;
            layer.swing = c.swing;
        }));

        // ASSERT rather than EXPECT: a wrong count ends the test before the four-element slice can
        // read past a shorter vector.
        ASSERT_EQ (ticks.size(), c.numNotes);
        EXPECT_EQ (std::vector<TickPair> (ticks.begin(), ticks.begin() + 4), c.firstNotes);
        EXPECT_EQ (ticks.back(), c.lastNote);
    }
}

// Sixteen numbered cells (75 down to 60, by the expected notes) played backward with swing 0.5.
// The long first step of each pair goes to whichever cell is rendered first, not to the
// even-numbered cells.
TEST (MidiRendering, BackwardStartsAtTheLastCellAndItsFirstRenderedStepIsTheLongOne)
{
    const auto notes = getNotes (renderLayerA ([] (Layer& layer)
    {
        switchOnCells (layer, 16, true);
        layer.direction = Direction::backward;
        layer.swing = 0.5f;
    }));

    // 16 cells × 4 passes through the window.
    ASSERT_EQ (notes.size(), 64u);

    // Cell 15 is an odd cell, but the swing counts rendered steps: it gets 360 ticks.
    EXPECT_EQ (notes[0], (Note { 1, 75, 102, 0, 216 }));
    // Fields read as channel, note, velocity, on, off; velocity 102 matches the 0.8 → 102 mapping
    // in the scale test below.
    EXPECT_EQ (notes[1], (Note { 1, 74, 102, 360, 432 }));
    EXPECT_EQ (notes[2], (Note { 1, 73, 102, 480, 696 }));
    // Cell 0 is the 16th rendered step, the second of pair 7, so it starts at 7 × 480 + 360 =
    // 3720.
    EXPECT_EQ (notes[15], (Note { 1, 60, 102, 7 * 480 + 360, 7 * 480 + 432 }));
    // After 16 steps (3840 ticks) the walk wraps to cell 15 at the same pitch, 75.
    EXPECT_EQ (notes[16], (Note { 1, 75, 102, 3840, 3840 + 216 }));
}

// Four numbered cells (60..63) with two octave passes. The ping-pong row shows that the end cells
// are not doubled at a turn, and that the octave pass moves on only after the walk returns to cell
// 0: positions 6 and 7 are 60, then 73.
TEST (MidiRendering, EachDirectionWalksThePatternByThePlaybackRules)
{
    struct Case
    {
        int direction;
        std::vector<int> firstNotes;
    };

    // Four numbered cells, two octave passes.
    const Case cases[] =
    {
        { Direction::forward,  { 60, 61, 62, 63, 72, 73, 74, 75, 60 } },
        { Direction::backward, { 63, 62, 61, 60, 75, 74, 73, 72, 63 } },
        { Direction::pingPong, { 60, 61, 62, 63, 62, 61, 60, 73, 74, 75, 74, 73, 72, 61 } },
        { 7,                   { 60, 60, 60, 60, 60, 60, 60, 60, 60 } },
        { -1,                  { 60, 60, 60, 60, 60, 60, 60, 60, 60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.direction);

        const auto numbers = getNoteNumbers (renderLayerA ([&] (Layer& layer)
        {
            switchOnCells (layer, 4, true);
            layer.numSteps = 4;
            layer.octaveRange = 2;
            layer.direction = c.direction;
        }));

        // The rate is left as the fresh layer has it, which gives 64 steps in the window whatever
        // the direction.
        ASSERT_EQ (numbers.size(), 64u);
        EXPECT_EQ (std::vector<int> (numbers.begin(), numbers.begin() + (int) c.firstNotes.size()), c.firstNotes);

        // Directions outside 0..3 (7 and -1 here) must play cell 0 at the base octave for the
        // whole window, not only for the nine notes checked above.
        if (c.direction < 0 || c.direction > 3)
        {
            EXPECT_EQ (std::set<int> (numbers.begin(), numbers.end()), std::set<int> { 60 });
        }
    }
}

// Pitch is 60 plus the scale-mapped cell value, the root and the transposition, clamped to 0..127.
// Example: major, n 5, root 2, transpose -12 gives 60 + 5 + 2 - 12 = 55. In the minor cases,
// out-of-scale values fall to the tone below (4 → 3), and values outside 0..11 keep their octave:
// -1 → 10 - 12 → 58, 13 → 0 + 12 → 72.
TEST (MidiRendering, NotesAreBuiltOnMiddleCWithTheLayersScaleRootAndTransposition)
{
    struct Case
    {
        const char* name;
        int scaleType, rootNote, transpose, n;
        float v;
        // Velocity is v × 127 rounded and clamped: 0.8 → 101.6 → 102, 0.5 → 63.5 → 64, 1.5 → 127,
        // -0.2 → 0.
        int expectedNote, expectedVelocity;
    };

    const Case cases[] =
    {
        { "minor, degree 4 ties to the lower 3",     Scale::minor,  0,     0,   4, 0.8f,  63, 102 },
        { "-1 is degree 11 an octave down",          Scale::minor,  0,     0,  -1, 0.8f,  58, 102 },
        { "13 is degree 1 an octave up; v 0.5",      Scale::minor,  0,     0,  13, 0.5f,  72,  64 },
        { "chord: degree 11 goes to 7, not wrapped", Scale::chord,  0,     0,  11, 0.8f,  67, 102 },
        { "root and transposition",                  Scale::major,  2,   -12,   5, 0.8f,  55, 102 },
        { "an unknown scale is chromatic",           9,             0,     0,   1, 0.8f,  61, 102 },
        { "clamped high",                            Scale::chromatic, 0, 0,  200, 1.5f, 127, 127 },
        { "clamped low",                             Scale::chromatic, 0, -1000, 0, -0.2f, 0,   0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto events = getEvents (renderLayerA ([&] (Layer& layer)
        {
            // Step is { n, v, act }; only cell 0 is switched on, and the other cells stay as the
            // fresh layer has them.
            layer.steps[0] = { c.n, c.v, true };
            layer.scaleType = c.scaleType;
            layer.rootNote = c.rootNote;
            layer.transpose = c.transpose;
        }));

        // One cell in 16 steps is four notes, so eight events. Each note lasts 144 ticks, which is
        // 0.6 of a 240-tick step with the gate left at its fresh value.
        ASSERT_EQ (events.size(), 8u);
        EXPECT_EQ (events[0], on (0, c.expectedNote, c.expectedVelocity));
        EXPECT_EQ (events[1], off (144, c.expectedNote));
    }
}

//==============================================================================
TEST (MidiRendering, NotesAreCutAtTheEndOfTheWindowAndNotesOfOneTickOrLessAreLeftOut)
{
    struct Case
    {
        const char* name;
        std::function<void (Layer&)> setUp;
        size_t numNotes;
        TickPair lastNote;
    };

    // A two-step pattern with only its second cell on sounds the short steps of the swing.
    // At "1/4" with a swing of 1 - 1/512 they start 1.875 ticks before every 1920; with
    // 1 - 1/1024, 0.9375 ticks before.
    const auto shortSteps = [] (float swing, float gate)
    {
        // Only cell 1 of a two-step 1/4 pattern: each pair is 1920 ticks, and cell 1 is the short
        // step, 960 × (1 - swing) = 960 / 512 = 1.875 ticks. Gate 4.0 would carry it 7.5 ticks,
        // but the window's end cuts the eighth note at 15358..15360.
        return [=] (Layer& layer)
        {
            layer.numSteps = 2;
            layer.steps[1].act = true;
            layer.rateIndex = 0;
            layer.swing = swing;
            layer.gateLength = gate;
        };
    };

    const auto lastCellOnly = [] (int rateIndex, float gate)
    {
        // Only cell 15 of the 16 default steps. At 1/4 (960 ticks) it starts at 14400 and the
        // pattern fills the window once. At 1/16 it starts at 3600 and repeats every 3840 ticks:
        // four notes, the last at 15120.
        return [=] (Layer& layer)
        {
            layer.steps[15].act = true;
            layer.rateIndex = rateIndex;
            layer.gateLength = gate;
        };
    };

    const auto firstCellOnly = [] (int rateIndex, float gate)
    {
        // Only cell 0. At index 5 (160-tick steps) the pattern repeats every 2560 ticks, giving
        // six notes, the last at 12800. Gate 0.0075 gives 1.2 ticks, kept as a one-tick note; gate
        // 0.006 gives 0.96 ticks, which is dropped.
        return [=] (Layer& layer)
        {
            layer.steps[0].act = true;
            layer.rateIndex = rateIndex;
            layer.gateLength = gate;
        };
    };

    const Case cases[] =
    {
        { "gate 1.0 ends exactly at the window's end",     lastCellOnly (0, 1.0f),   1, { 14400, 15360 } },
        { "gate 1.5 is cut at the window's end",           lastCellOnly (0, 1.5f),   1, { 14400, 15360 } },
        { "a huge gate is cut too",                        lastCellOnly (2, 1.0e9f), 4, { 15120, 15360 } },
        { "1.875 ticks before the end: cut, still a note", shortSteps (1.0f - 1.0f / 512.0f, 4.0f),  8, { 15358, 15360 } },
        { "0.9375 ticks before the end: no note",          shortSteps (1.0f - 1.0f / 1024.0f, 4.0f), 7, { 13439, 13443 } },
        { "1.2 ticks long: a note of one tick",            firstCellOnly (5, 0.0075f), 6, { 12800, 12801 } },
        { "0.96 ticks long: left out",                     firstCellOnly (5, 0.006f),  0, { 0, 0 } },
        { "no gate at all: left out",                      firstCellOnly (2, 0.0f),    0, { 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // With 1/1024 the seventh note starts at 13440 - 0.9375 = 13439.0625 → 13439 and ends at
        // 13439.0625 + 3.75 = 13442.8125 → 13443. The eighth would span 15359.0625..15360, under
        // one tick, so it is left out.
        const auto ticks = getNoteTicks (renderLayerA (c.setUp));

        ASSERT_EQ (ticks.size(), c.numNotes);

        // With no notes there is no last pair to check; the zero pair in those cases is never
        // read.
        if (c.numNotes > 0)
        {
            EXPECT_EQ (ticks.back(), c.lastNote);
        }
    }
}

// Feeds NaN, infinite, huge and negative swing or gate straight into the layer. NaN or negative
// swing renders unswung (64 notes, the last at 63 × 240 = 15120); NaN or negative gate renders no
// notes at all.
TEST (MidiRendering, SwingAndGateFarOutsideTheEditorsRangesStillGiveAWholeWindow)
{
    struct Case
    {
        const char* name;
        float swing, gate;
        size_t numNoteOns;
        int lastNoteOnTick;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    // Sixteen cells at "1/16". A swing above 1 makes every other step run backwards in
    // time; the pair still moves on by two plain steps.
    const Case cases[] =
    {
        { "swing 50",                   50.0f,   0.6f, 8,  3360 },
        { "swing 1e30: one long step",  1.0e30f, 0.6f, 1,  0 },
        { "infinite swing",             infinity, 0.6f, 1, 0 },
        { "swing not a number: none",   nan,     0.6f, 64, 15120 },
        { "negative swing: none",      -0.5f,    0.6f, 64, 15120 },
        { "gate not a number: silent",  0.0f,    nan,  0,  0 },
        { "negative gate: silent",      0.0f,   -1.0f, 0,  0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto events = getEvents (renderLayerA ([&] (Layer& layer)
        {
            switchOnCells (layer, 16);
            layer.swing = c.swing;
            layer.gateLength = c.gate;
        }));

        std::vector<int> noteOnTicks;

        for (const auto& e : events)
        {
            // Checked for every event, note-offs included, so no step position, however far the
            // swing pushes it, may leave the window.
            EXPECT_TRUE (e.tick >= 0 && e.tick <= 15360) << e;

            // 0x90 is a MIDI note-on on channel 1, where layer A plays; note-offs are not counted.
            if (e.status == 0x90)
                noteOnTicks.push_back (e.tick);
        }

        ASSERT_EQ (noteOnTicks.size(), c.numNoteOns);

        if (c.numNoteOns > 0)
        {
            EXPECT_EQ (noteOnTicks.back(), c.lastNoteOnTick);
        }
    }
}

TEST (MidiRendering, AtOnePitchEachNoteEndsWhereTheNextBegins)
{
    // With a gate of 2.0 every note overlaps the next one of the same pitch, which ends
    // it; the note-off added for the last of the run stands alone at the end.
    for (const auto gate : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (gate);

        const auto events = getEvents (renderLayerA ([=] (Layer& layer)
        {
            switchOnCells (layer, 16);
            layer.gateLength = gate;
        }));

        // Sixteen unnumbered cells at pitch 60, in 64 steps of 240 ticks. At each step boundary
        // the expected note-off comes before the next note-on at the same tick.
        std::vector<Event> expected { on (0, 60) };

        for (int step = 1; step < 64; ++step)
        {
            expected.push_back (off (step * 240, 60));
            expected.push_back (on (step * 240, 60));
        }

        // The last note, 15120..15360, ends at the window's end.
        expected.push_back (off (15360, 60));

        if (gate > 1.0f)
            expected.push_back (off (15360, 60));

        EXPECT_EQ (events, expected);
    }
}

//==============================================================================
TEST (MidiRendering, AudibleLayersPlayOnTheirOwnChannels)
{
    // One rendering of the three layers, with the channels expected at tick 0.
    struct Case
    {
        const char* name;
        std::function<void (LayerArray&)> setUp;
        std::vector<int> channels;    // of the note-ons at tick 0, in order
    };

    // By the cases: A, B and C keep channels 1, 2 and 3 by position even when another layer is
    // silent. A soloed layer plays despite its mute, and a solo on an inactive layer silences
    // everything.
    const Case cases[] =
    {
        { "fresh plug-in: A only",            [] (LayerArray&) {},                                                     { 1 } },
        { "all active",                       [] (LayerArray& l) { l[1].isActive = l[2].isActive = true; },            { 1, 2, 3 } },
        { "A and B muted: C keeps channel 3", [] (LayerArray& l) { l[1].isActive = l[2].isActive = l[0].isMuted = l[1].isMuted = true; }, { 3 } },
        { "B inactive: C keeps channel 3",    [] (LayerArray& l) { l[2].isActive = true; },                            { 1, 3 } },
        { "C soloed",                         [] (LayerArray& l) { l[1].isActive = l[2].isActive = l[2].isSoloed = true; }, { 3 } },
        { "A muted and soloed still plays",   [] (LayerArray& l) { l[1].isActive = l[0].isMuted = l[0].isSoloed = true; }, { 1 } },
        { "B soloed but inactive: nothing",   [] (LayerArray& l) { l[2].isActive = l[1].isSoloed = true; },            {} },
    };

    // Each layer's one cell gives it its own pitch: A 60, B 62, C 63.
    const int pitches[] = { 60, 62, 63 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        auto layers = makeFreshLayers();
        // Cell values 0, 2 and 3 give 60, 62 and 63, so a note's pitch tells which layer made it;
        // the channel check below relies on this.
        layers[0].steps[0] = { 0, 0.8f, true };
        layers[1].steps[0] = { 2, 0.8f, true };
        layers[2].steps[0] = { 3, 0.8f, true };
        c.setUp (layers);

        const auto notes = getNotes (MidiExporter::renderLayers (layers));

        std::vector<int> channelsAtStart;

        for (const auto& n : notes)
        {
            // The pitch table is indexed by channel, so a note from one layer on another layer's
            // channel fails here.
            EXPECT_EQ (n.note, pitches[n.channel - 1]);

            if (n.onTick == 0)
                channelsAtStart.push_back (n.channel);
        }

        EXPECT_EQ (channelsAtStart, c.channels);
        // Each sounding layer gives four notes: one cell in 16 steps is four passes through the
        // window.
        EXPECT_EQ (notes.size(), 4 * c.channels.size());
    }
}

TEST (MidiRendering, RandomOrderDiffersBetweenRendersAndTheOtherOrdersRepeatExactly)
{
    // 32 numbered cells (60..91), 32 steps at 1/32 (120 ticks) and two octave passes: 128 notes,
    // the highest possible being 91 + 12.
    const auto render = [] (int direction)
    {
        auto layers = makeFreshLayers();
        switchOnCells (layers[0], 32, true);
        layers[0].numSteps = 32;
        layers[0].rateIndex = 3;
        layers[0].octaveRange = 2;
        layers[0].direction = direction;
        return MidiExporter::renderLayers (layers);
    };

    // Forward, backward, ping-pong and the unknown value 7 must give identical events on two
    // separate renders.
    for (const auto direction : { 0, 1, 2, 7 })
    {
        SCOPED_TRACE (direction);
        EXPECT_EQ (getEvents (render (direction)), getEvents (render (direction)));
    }

    const auto first = render (Direction::randomStep);
    const auto second = render (Direction::randomStep);

    // Two random renders must differ, so the random order may not restart from the same sequence
    // on each render.
    EXPECT_NE (getEvents (first), getEvents (second));

    // Random picks cells and octave passes, but only those of the pattern.
    for (const auto* sequence : { &first, &second })
    {
        const auto numbers = getNoteNumbers (*sequence);
        ASSERT_EQ (numbers.size(), 128u);

        for (const auto note : numbers)
            EXPECT_TRUE (note >= 60 && note <= 91 + 12) << note;
    }
}

//==============================================================================
TEST (MidiRendering, StoredStepCountsOutsideTheCellsRenderOnlyTheCells)
{
    // Above 32 a layer plays its 32 cells; at 0 or less it plays as a one-step pattern:
    // cell 0 at every step, the octave pass moving on at every step.
    struct Case
    {
        int storedNumSteps;
        int direction;
        // The step count the stored one must render identically to: 32 for counts above the cells,
        // 1 for zero or below.
        int rendersLike;
    };

    const Case cases[] =
    {
        { 40,       Direction::forward,  32 },
        { 1000,     Direction::backward, 32 },
        { INT_MAX,  Direction::pingPong, 32 },
        { 0,        Direction::forward,  1 },
        { 0,        Direction::backward, 1 },
        { -7,       Direction::pingPong, 1 },
        { INT_MIN,  Direction::backward, 1 },
    };

    // Same layout as the random test: 32 numbered cells, 1/32 rate, two octave passes; only the
    // stored count and the direction vary.
    const auto render = [] (int numSteps, int direction)
    {
        auto layers = makeFreshLayers();
        switchOnCells (layers[0], 32, true);
        layers[0].numSteps = numSteps;
        layers[0].rateIndex = 3;
        layers[0].octaveRange = 2;
        layers[0].direction = direction;
        return MidiExporter::renderLayers (layers);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.storedNumSteps) + " steps, direction " + juce::String (c.direction));
        // The whole event stream must match, timing included, not just the pitches.
        EXPECT_EQ (getEvents (render (c.storedNumSteps, c.direction)), getEvents (render (c.rendersLike, c.direction)));
    }

    // With one step, backward still plays cell 0, but the octave pass moves on every step: 60, 72,
    // 60, 72.
    const auto backwardFromNothing = getNoteNumbers (render (0, Direction::backward));
    ASSERT_EQ (backwardFromNothing.size(), 128u);
    EXPECT_EQ (std::vector<int> (backwardFromNothing.begin(), backwardFromNothing.begin() + 4), (std::vector<int> { 60, 72, 60, 72 }));

    // 1000 stored steps backward starts at cell 31 (91) and reaches cell 0 (60) at the 32nd note,
    // as a 32-step pattern does.
    const auto beyondTheCells = getNoteNumbers (render (1000, Direction::backward));
    ASSERT_EQ (beyondTheCells.size(), 128u);
    EXPECT_EQ (beyondTheCells[0], 91);
    EXPECT_EQ (beyondTheCells[31], 60);

    for (const auto numSteps : { 0, -1, INT_MIN, 33, INT_MAX })
    {
        SCOPED_TRACE (numSteps);

        const auto numbers = getNoteNumbers (render (numSteps, Direction::randomStep));
        ASSERT_EQ (numbers.size(), 128u);

        // For a count of 0 or less only cell 0 exists, so random may give only 60 or 72, both
        // multiples of 12. Otherwise any of the 32 cells in either pass may sound: 60..103.
        const auto highest = numSteps <= 0 ? 60 + 12 : 91 + 12;

        for (const auto note : numbers)
            EXPECT_TRUE (note >= 60 && note <= highest && (numSteps > 0 || note % 12 == 0)) << note;
    }
}
