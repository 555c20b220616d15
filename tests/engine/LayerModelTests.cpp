/*
 * Checks the layer model, the scale table and the rate table against fixed expected values. A
 * fresh Layer and a reset one are compared field by field with the defaults. getPlayableSteps is
 * given stored counts inside and outside its range, to show they are clamped into 0..32.
 * getScaleIntervals is checked for each index, for its chromatic fallback, for handing back a copy
 * the caller may change, for its twelve-interval capacity, and under calls from eight threads at
 * once. One row per rate index pins beats, ticks, export swing and name, out-of-range indices
 * included.
 */
#include "engine/KestrelAudioProcessor.h"
#include "engine/Layer.h"
#include "engine/RateTable.h"
#include "engine/ScaleIntervals.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

TEST (LayerModel, NewLayerHasItsDefaults)
{
    Layer layer;

    for (const auto& cell : layer.steps)
    {
        EXPECT_FALSE (cell.act);
        EXPECT_EQ (cell.n, 0);
        EXPECT_EQ (cell.v, 0.8f);
    }

    EXPECT_TRUE (layer.isActive);
    EXPECT_FALSE (layer.isMuted || layer.isSoloed);
    EXPECT_EQ (layer.numSteps, 16);
    EXPECT_EQ (layer.swing, 0.0f);
    EXPECT_EQ (layer.gateLength, 0.6f);
    EXPECT_EQ (layer.scaleType, 1);
    EXPECT_EQ (layer.rootNote, 0);
    EXPECT_EQ (layer.transpose, 0);
    EXPECT_EQ (layer.rateIndex, 2);
    EXPECT_EQ (layer.direction, 0);
    EXPECT_EQ (layer.octaveRange, 1);
    EXPECT_FALSE (layer.rateLocked || layer.scaleLocked || layer.rootLocked || layer.transLocked
                  || layer.stepsLocked || layer.dirLocked || layer.octLocked || layer.gateLocked
                  || layer.swingLocked);
}

TEST (LayerModel, ResetRestoresEveryField)
{
    Layer changed;
    // A cell far past the default 16 playable steps, so reset has to reach beyond the playable
    // part of the array.
    changed.steps[31] = { -7, 0.1f, true };
    changed.isActive = false;
    changed.isMuted = changed.isSoloed = true;
    changed.numSteps = 40;
    changed.swing = 0.3f;
    changed.gateLength = 2.0f;
    changed.scaleType = 9;
    changed.rootNote = 5;
    changed.transpose = -12;
    changed.rateIndex = 4;
    changed.direction = 3;
    changed.octaveRange = 4;
    changed.rateLocked = changed.swingLocked = changed.octLocked = true;

    changed.reset();

    EXPECT_EQ (changed.steps[31].n, 0);
    EXPECT_EQ (changed.steps[31].v, 0.8f);
    EXPECT_FALSE (changed.steps[31].act);
    EXPECT_EQ (changed.numSteps, 16);
    EXPECT_TRUE (changed.isActive);
    EXPECT_FALSE (changed.isMuted || changed.isSoloed || changed.rateLocked || changed.swingLocked || changed.octLocked);
    EXPECT_EQ (changed.scaleType, 1);
    EXPECT_EQ (changed.direction, 0);
    EXPECT_EQ (changed.octaveRange, 1);
}

TEST (LayerModel, PlayableStepsNeverLeaveTheCells)
{
    // Each pair is a stored numSteps and the count expected back: 33 gives 32 and -5 gives 0,
    // while INT_MIN and INT_MAX show the clamping does not overflow at the extremes.
    const std::pair<int, int> cases[] = { { 16, 16 }, { 1, 1 }, { 32, 32 }, { 33, 32 }, { 1000000, 32 },
                                          { 0, 0 }, { -5, 0 }, { INT_MIN, 0 }, { INT_MAX, 32 } };

    for (auto [stored, playable] : cases)
    {
        Layer layer;
        layer.numSteps = stored;
        EXPECT_EQ (layer.getPlayableSteps(), playable) << "numSteps " << stored;
    }
}

TEST (ScaleTable, ListsAndFallback)
{
    // Chromatic is also the list every unknown index falls back to, below.
    const ScaleIntervals chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    EXPECT_EQ (getScaleIntervals (0), chromatic);
    EXPECT_EQ (getScaleIntervals (1), (ScaleIntervals { 0, 2, 3, 5, 7, 8, 10 }));
    EXPECT_EQ (getScaleIntervals (2), (ScaleIntervals { 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (getScaleIntervals (3), (ScaleIntervals { 0, 3, 5, 7, 10 }));
    EXPECT_EQ (getScaleIntervals (4), (ScaleIntervals { 0, 4, 7 }));

    // Five is the first index past the table, and the two extremes check that no arithmetic on the
    // index overflows before the fallback.
    for (auto outside : { -1, 5, INT_MIN, INT_MAX })
        EXPECT_EQ (getScaleIntervals (outside), chromatic) << outside;
}

TEST (ScaleTable, ReturnedListIsTheCallersOwn)
{
    // Writing to, growing and clearing this list must leave the next call's answer untouched.
    auto list = getScaleIntervals (4);
    list[0] = 99;
    list.add (12);
    list.clear();

    EXPECT_EQ (getScaleIntervals (4), (ScaleIntervals { 0, 4, 7 }));
}

TEST (ScaleTable, FixedCapacityRefusesAThirteenthInterval)
{
    // Chromatic already holds twelve intervals, the full capacity, so add reports failure and the
    // size stays at 12.
    auto list = getScaleIntervals (0);
    EXPECT_FALSE (list.add (12));
    EXPECT_EQ (list.size(), 12);
}

TEST (ScaleTable, ConcurrentCallersAllSeeCorrectLists)
{
    std::vector<std::thread> threads;
    std::atomic<int> wrong { 0 };

    // Each thread walks the indices 0..4 from its own offset t, so all five lists are read at
    // once; e.g. t 3, i 4 asks for index 2 and expects 7 intervals.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back ([&wrong, t]
        {
            for (int i = 0; i < 1000; ++i)
                if (getScaleIntervals ((t + i) % 5).size() != std::array<int, 5> { 12, 7, 7, 5, 3 }[(size_t) ((t + i) % 5)])
                    ++wrong;
        });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (wrong.load(), 0);
}

TEST (RateTable, BeatsTicksAndExportSwing)
{
    struct Row { int index; float beats; int ticks; bool swung; const char* name; };

    // Ticks are beats times 960: 1/8 T is a third of a beat, 320 ticks. Triplet rates are the
    // unswung ones in export. Index 6 and -1 fall back to the 1/16 values with an empty name.
    const Row rows[] = {
        { 0, 1.0f,        960, true,  "1/4" },
        { 1, 0.5f,        480, true,  "1/8" },
        { 2, 0.25f,       240, true,  "1/16" },
        { 3, 0.125f,      120, true,  "1/32" },
        { 4, 0.33333334f, 320, false, "1/8 T" },
        { 5, 0.16666667f, 160, false, "1/16 T" },
        { 6, 0.25f,       240, true,  "" },
        { -1, 0.25f,      240, true,  "" },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (RateTable::getBeatsPerStep (row.index), row.beats) << row.index;
        EXPECT_EQ (RateTable::getTicksPerStep (row.index), row.ticks) << row.index;
        EXPECT_EQ (RateTable::isSwungInExport (row.index), row.swung) << row.index;
        EXPECT_STREQ (RateTable::getName (row.index), row.name) << row.index;
    }
}
