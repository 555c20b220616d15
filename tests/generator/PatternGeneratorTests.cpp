/*
 * Checks PatternGenerator against a draw-by-draw replay of its random numbers. replayByHand
 * rebuilds, from a second juce::Random with the same seed, the layer a generation must produce.
 * The tests compare the two layers field by field, then compare one further draw from each
 * generator to show that both took the same number of draws. Other tests use seedWhoseFirstFloatIs
 * to land a first draw exactly on a threshold. They also check that each lock keeps its own
 * setting, that a locked step count bounds the Euclidean fill, and that drawn values stay in range
 * over 500 seeds. The last two check that generate changes only the current layer, or draws A, B
 * and C in order from one generator.
 */
#include "editor/PatternGenerator.h"
#include "engine/ScaleIntervals.h"

#include "tests/support/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace
{
    // The nine guarded settings and their lock flags, in the same order.
    std::array<double, 9> settingsOf (const Layer& l)
    {
        // Widens every setting to double so that nine mixed int and float values fit one array.
        // Index i lines up with lockOf[i], which lets the lock test pair each setting with its
        // flag.
        return { l.gateLength, l.swing, (double) l.rateIndex, (double) l.numSteps, (double) l.direction,
                 (double) l.octaveRange, (double) l.scaleType, (double) l.rootNote, (double) l.transpose };
    }

    // Pointers to members let a test set a lock by index with layer.*lockOf[i]. The order also
    // matches replayByHand's draw order, so dropping the last entry locks everything drawn before
    // transpose.
    const std::array<bool Layer::*, 9> lockOf { &Layer::gateLocked, &Layer::swingLocked, &Layer::rateLocked,
                                                &Layer::stepsLocked, &Layer::dirLocked, &Layer::octLocked,
                                                &Layer::scaleLocked, &Layer::rootLocked, &Layer::transLocked };

    auto flagsOf (const Layer& l)
    {
        // Play flags and all nine locks; generateLayer must leave these unchanged, as the lock
        // tests check.
        return std::make_tuple (l.isActive, l.isMuted, l.isSoloed,
                                l.rateLocked, l.scaleLocked, l.rootLocked, l.transLocked, l.stepsLocked,
                                l.dirLocked, l.octLocked, l.gateLocked, l.swingLocked);
    }

    auto cellOf (const Step& s)     { return std::make_tuple (s.n, s.v, s.act); }

    // Compares settings, flags and every cell with exact equality, so the replay must reproduce
    // the generator's float arithmetic bit for bit.
    void expectSameLayer (const Layer& actual, const Layer& expected)
    {
        EXPECT_EQ (settingsOf (actual), settingsOf (expected));
        EXPECT_EQ (flagsOf (actual), flagsOf (expected));

        for (size_t i = 0; i < actual.steps.size(); ++i)
            EXPECT_EQ (cellOf (actual.steps[i]), cellOf (expected.steps[i])) << "cell " << i;
    }

    // Indexes of the active cells in rising order, taken over all maxSteps cells rather than only
    // numSteps.
    std::vector<int> onSteps (const Layer& layer)
    {
        std::vector<int> on;

        for (int i = 0; i < Layer::maxSteps; ++i)
            if (layer.steps[(size_t) i].act)
                on.push_back (i);

        return on;
    }

    /** Settings no editor control and no generator draw would ever give, with filled
        cells and the play flags turned over, so that any write shows.
    */
    Layer unusualLayer()
    {
        // Each value lies outside what replayByHand can give: gate 5 against 0.3..0.7, swing -1
        // against 0..0.25, rate 7 against 0..3, 40 steps against 8..32, direction 9 against 0..3,
        // octave 0 against 1 or 2, scale 9 against 0..4, root 20 against 0..11, and transpose 100
        // against -12, 0 or 12.
        Layer layer;

        layer.gateLength = 5.0f;
        layer.swing = -1.0f;
        layer.rateIndex = 7;
        layer.numSteps = 40;
        layer.direction = 9;
        layer.octaveRange = 0;
        layer.scaleType = 9;
        layer.rootNote = 20;
        layer.transpose = 100;

        layer.isActive = false;
        layer.isMuted = true;
        layer.isSoloed = true;

        for (auto& cell : layer.steps)
            cell = { 77, 0.05f, true };

        return layer;
    }

    // Sets all nine locks and leaves the play flags as they are.
    void lockEverything (Layer& layer)
    {
        for (auto lock : lockOf)
            layer.*lock = true;
    }

    /** What a generation must give, worked out draw by draw from a second generator with
        the same seed, as the rules read: a locked setting takes no draw, a two-draw rule
        takes its second draw only when the first passes.
    */
    Layer replayByHand (Layer layer, bool chaos, juce::Random& replay)
    {
        // Cells are cleared before any draw, so every cell the fill does not switch on ends as
        // Step{}.
        for (auto& cell : layer.steps)
            cell = {};

        // Gate takes one draw, giving [0.3, 0.7). Swing takes a second draw, scaled to [0, 0.25),
        // only when the first is above 0.5; a first draw of exactly 0.5 gives 0 with no second
        // draw.
        if (! layer.gateLocked)   layer.gateLength = 0.3f + 0.4f * replay.nextFloat();
        if (! layer.swingLocked)  layer.swing = replay.nextFloat() > 0.5f ? 0.25f * replay.nextFloat() : 0.0f;
        if (! layer.rateLocked)   layer.rateIndex = replay.nextInt (4);
        // 8 + nextInt (25) gives 8..32, 25 possible counts. Direction stays 0 unless a draw beats
        // 0.8, and only then does a second draw pick 0..3.
        if (! layer.stepsLocked)  layer.numSteps = 8 + replay.nextInt (25);
        if (! layer.dirLocked)    layer.direction = replay.nextFloat() > 0.8f ? replay.nextInt (4) : 0;
        if (! layer.octLocked)    layer.octaveRange = replay.nextFloat() > 0.7f ? 2 : 1;
        if (! layer.scaleLocked)  layer.scaleType = replay.nextInt (5);
        if (! layer.rootLocked)   layer.rootNote = replay.nextInt (12);
        // A draw above 0.8 earns nextInt (3), giving 12 × {0, 1, 2} - 12 = -12, 0 or 12; otherwise
        // the transpose is 0, so 0 is reachable both ways.
        if (! layer.transLocked)  layer.transpose = replay.nextFloat() > 0.8f ? 12 * replay.nextInt (3) - 12 : 0;

        if (chaos)
        {
            // Chaos ignores numSteps and walks all 32 cells. A cell is on when its draw is below
            // 0.9 (every fourth cell) or below 0.4 (the rest), and only an on cell takes two more
            // draws: a note in -24..24 and a velocity in 0.6..1.0, where the 0.1 floor never
            // binds.
            for (int i = 0; i < 32; ++i)
            {
                if (replay.nextFloat() < (i % 4 == 0 ? 0.9f : 0.4f))
                {
                    auto& cell = layer.steps[(size_t) i];
                    cell.act = true;
                    cell.n = -24 + replay.nextInt (49);
                    cell.v = juce::jlimit (0.1f, 1.0f, 0.6f + 0.4f * replay.nextFloat());
                }
            }

            // Chaos returns before the Euclidean fill, so it takes no pulse, rotation or degree
            // draws.
            return layer;
        }

        // A step count above 32 spreads its pulses over the 32 cells there are.
        const int length = std::min (layer.numSteps, 32);

        // A count of 0 or less leaves every cell cleared and takes no further draws, which the
        // draw-count check depends on.
        if (length < 1)
            return layer;

        // Pulses run from length / 4 to length - 1. Length 16 gives 4 + nextInt (12) = 4..15,
        // length 3 gives 0..2, and length 1 gives 0; the locked-count test's minOn and maxOn come
        // from this.
        const int pulses = length / 4 + replay.nextInt (length - length / 4);
        const int rotation = replay.nextInt (length);
        const auto intervals = getScaleIntervals (layer.scaleType);

        for (int i = 0; i < length; ++i)
        {
            // Example with length 8, pulses 3, rotation 0: (3 × i) % 8 runs 0, 3, 6, 1, 4, 7, 2,
            // 5, which is below 3 at i = 0, 3 and 6.
            if ((pulses * (rotation + i)) % length < pulses)
            {
                auto& cell = layer.steps[(size_t) i];
                cell.act = true;
                // The degree is drawn even for cell 0, whose note is forced to 0, so every active
                // cell costs the same draws.
                const int degree = replay.nextInt (intervals.size());
                cell.n = i == 0 ? 0 : intervals[degree];
                // Velocity is 1.0 or 0.75 plus up to ±0.1. Downbeats are clamped into 0.9..1.0;
                // other cells stay within 0.65..0.85.
                cell.v = juce::jlimit (0.1f, 1.0f, (i % 4 == 0 ? 1.0f : 0.75f) + 0.2f * (replay.nextFloat() - 0.5f));
            }
        }

        return layer;
    }

    /** A seed whose first nextFloat() is exactly `value` (any float that is a whole
        multiple of 2^-24 in 0..1, such as 0.4f, 0.5f, 0.7f, 0.8f or 0.9f), so that a
        threshold test can be met head on. juce::Random is a 48-bit linear congruential
        generator: a draw sets seed = seed * 0x5deece66d + 11 (mod 2^48) and returns the
        top 32 bits, which nextFloat() divides by 2^32; the seed is that step run backwards.
    */
    juce::int64 seedWhoseFirstFloatIs (float value)
    {
        const juce::uint64 multiplier = 0x5deece66dULL;
        juce::uint64 inverse = multiplier;

        // Starting from the multiplier itself is right in the low 3 bits, because any odd number
        // squared is 1 mod 8. Six doublings take 3 bits to 96, which covers the 64 bits of the
        // wrapping uint64 arithmetic and the 48 that are needed.
        for (int i = 0; i < 6; ++i)                  // Newton's step doubles the correct low bits
            inverse *= 2 - multiplier * inverse;

        // Scales the wanted float back to the 32-bit value that nextFloat divides; e.g. 0.5 gives
        // 2^31.
        const auto topBits = (juce::uint64) ((double) value * 4294967296.0);
        // Those 32 bits become the top of the 48-bit state; the low 16 bits are left zero because
        // they do not reach the returned value.
        const auto nextState = topBits << 16;
        // Undoes the added 11 and then the multiply, keeping 48 bits.
        return (juce::int64) (((nextState - 11) * inverse) & ((1ULL << 48) - 1));
    }
}

//==============================================================================
TEST (EuclideanRule, SpreadsPulsesEvenlyAndTurnsThem)
{
    // Worked case {3, 2, 2}: (2 × (2 + i)) % 3 for i = 0, 1, 2 gives 1, 0, 2, so cells 0 and 1 are
    // on.
    struct Case { int length, pulses, rotation; std::vector<int> on; };

    const Case cases[] {
        { 8,  3, 0, { 0, 3, 6 } },
        { 8,  3, 1, { 2, 5, 7 } },
        { 16, 4, 0, { 0, 4, 8, 12 } },
        { 16, 5, 0, { 0, 4, 7, 10, 13 } },
        { 1,  0, 0, {} },
        { 3,  2, 2, { 0, 1 } },
        { 0,  0, 0, {} },
        { -4, 2, 1, {} },
    };

    for (const auto& c : cases)
    {
        // Only steps 0 .. length - 1 exist; a length below 1 has none on at all.
        std::vector<int> on;

        // Lengths 0 and -4 let every i through the filter, so those two cases check that isPulseOn
        // itself reports no pulse.
        for (int i = 0; i < 32; ++i)
            if (PatternGenerator::isPulseOn (c.pulses, c.rotation, i, c.length) && (i < c.length || c.length < 1))
                on.push_back (i);

        EXPECT_EQ (on, c.on) << c.length << "/" << c.pulses << "/" << c.rotation;
    }
}

//==============================================================================
TEST (PatternGenerator, FollowsTheDrawOrderOfItsSeedExactly)
{
    // The cases cover counts of 3 (pulses 0..2), 40 (fill capped at 32 cells) and 0 (no fill draws
    // at all).
    struct Case { const char* what; bool chaos; int numSteps; std::vector<bool Layer::*> locks; };

    const Case cases[] {
        { "normal, nothing locked",               false, 16, {} },
        { "normal, swing and direction locked",   false, 16, { &Layer::swingLocked, &Layer::dirLocked } },
        { "normal, locked count of 3",            false, 3,  { &Layer::stepsLocked } },
        { "normal, locked count above 32",        false, 40, { &Layer::stepsLocked, &Layer::gateLocked } },
        { "normal, locked count of 0",            false, 0,  { &Layer::stepsLocked } },
        { "chaos, nothing locked",                true,  16, {} },
        { "chaos, transpose and octave locked",   true,  16, { &Layer::transLocked, &Layer::octLocked } },
    };

    for (const auto& c : cases)
    {
        // Forty seeds per case. Direction 2 and swing 0.4 are set beforehand so that a locked
        // direction or swing keeps a value that differs from the Layer defaults.
        for (juce::int64 seed = 1; seed <= 40; ++seed)
        {
            Layer original;
            original.numSteps = c.numSteps;
            original.direction = 2;
            original.swing = 0.4f;

            for (auto lock : c.locks)
                original.*lock = true;

            juce::Random replay (seed);
            const auto expected = replayByHand (original, c.chaos, replay);

            juce::Random random (seed);
            auto generated = original;
            // generateLayer works in place, so it runs on a copy and the untouched original feeds
            // the replay.
            PatternGenerator::generateLayer (generated, c.chaos, random);

            SCOPED_TRACE (testing::Message() << c.what << ", seed " << seed);
            expectSameLayer (generated, expected);

            // Not one draw more or fewer than the rules take.
            EXPECT_EQ (random.nextInt(), replay.nextInt());
        }
    }
}

//==============================================================================
TEST (PatternGenerator, ADrawEqualToItsThresholdTakesTheElseValue)
{
    // Each case locks what comes before the tested rule, so that its first draw is the
    // generator's first draw, and makes that draw equal to the threshold.
    struct Case
    {
        const char* what;
        float threshold;
        bool chaos;
        std::vector<bool Layer::*> locks;
        std::function<bool (const Layer&)> tookElse;
    };

    // Gate, swing, rate and steps are drawn before direction; locking them makes the direction's
    // first draw the generator's first draw.
    const std::vector<bool Layer::*> beforeDirection { &Layer::gateLocked, &Layer::swingLocked,
                                                       &Layer::rateLocked, &Layer::stepsLocked };
    auto beforeOctave = beforeDirection;
    beforeOctave.push_back (&Layer::dirLocked);

    const std::vector<bool Layer::*> beforeTranspose (lockOf.begin(), lockOf.end() - 1);   // transpose is drawn last

    const std::vector<bool Layer::*> everything (lockOf.begin(), lockOf.end());

    const Case cases[] {
        { "swing",        0.5f, false, { &Layer::gateLocked },  [] (const Layer& l) { return TestSupport::exactlyEqual (l.swing, 0.0f); } },
        { "direction",    0.8f, false, beforeDirection,         [] (const Layer& l) { return l.direction == 0; } },
        { "octave range", 0.7f, false, beforeOctave,            [] (const Layer& l) { return l.octaveRange == 1; } },
        { "transpose",    0.8f, false, beforeTranspose,         [] (const Layer& l) { return l.transpose == 0; } },
        { "chaos step 0", 0.9f, true,  everything,              [] (const Layer& l) { return ! l.steps[0].act; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        const auto seed = seedWhoseFirstFloatIs (c.threshold);
        // Guards the seed construction itself, so a failure below points at the generator rather
        // than at the seed.
        ASSERT_EQ (juce::Random (seed).nextFloat(), c.threshold);

        // None of these starting values is an else value (swing 0, direction 0, octave 1,
        // transpose 0), so taking the else branch always shows as a change.
        Layer layer;
        layer.swing = 0.1f;
        layer.direction = 3;
        layer.octaveRange = 3;
        layer.transpose = 5;

        for (auto lock : c.locks)
            layer.*lock = true;

        const auto original = layer;
        juce::Random random (seed);
        PatternGenerator::generateLayer (layer, c.chaos, random);

        EXPECT_TRUE (c.tookElse (layer));

        // ... and no second draw was taken for it.
        juce::Random replay (seed);
        // The full replay must also match, because a stray second draw would shift every later
        // setting and cell.
        expectSameLayer (layer, replayByHand (original, c.chaos, replay));
    }
}

TEST (PatternGenerator, ALockKeepsItsSettingAndOnlyThat)
{
    // Each lock alone, then all nine together, in both modes. The starting values lie
    // outside everything the generator draws, so an unlocked setting always changes.
    std::vector<std::vector<int>> lockSets;

    for (int i = 0; i < 9; ++i)
        lockSets.push_back ({ i });

    lockSets.push_back ({ 0, 1, 2, 3, 4, 5, 6, 7, 8 });

    for (auto chaos : { false, true })
    {
        for (const auto& lockSet : lockSets)
        {
            // Fresh unusual values each time, so the starting value of an unlocked setting is
            // never one the generator can draw.
            auto layer = unusualLayer();

            for (auto i : lockSet)
                layer.*lockOf[(size_t) i] = true;

            const auto before = layer;
            // The seed differs per lock set: 1234 + size + 17 × first index, e.g. 1235 for gate
            // alone, 1252 for swing alone and 1243 for all nine.
            juce::Random random (1234 + (int) lockSet.size() + 17 * lockSet.front());
            PatternGenerator::generateLayer (layer, chaos, random);

            const auto oldSettings = settingsOf (before);
            const auto newSettings = settingsOf (layer);

            for (size_t i = 0; i < 9; ++i)
            {
                const bool locked = std::find (lockSet.begin(), lockSet.end(), (int) i) != lockSet.end();

                if (locked)
                    EXPECT_EQ (newSettings[i], oldSettings[i]) << "setting " << i << (chaos ? " chaos" : "");
                else
                    EXPECT_NE (newSettings[i], oldSettings[i]) << "setting " << i << (chaos ? " chaos" : "");
            }

            // The play flags and the lock flags themselves are never written here.
            EXPECT_EQ (flagsOf (layer), flagsOf (before));

            // The cells were cleared before the fill: none keeps the old note.
            for (const auto& cell : layer.steps)
                EXPECT_NE (cell.n, 77);
        }
    }
}

TEST (PatternGenerator, LockedStepCountBoundsTheNormalFill)
{
    // A locked count comes from a file and may be anything; the fill may only use the
    // cells the count allows, and never a cell beyond the 32.
    struct Case { int numSteps; int firstUnusedCell; int minOn; int maxOn; };

    // firstUnusedCell is the count clamped to 0..32. minOn and maxOn are the pulse range length /
    // 4 .. length - 1: 8 gives 2..7, and any count above 32 gives 8..31.
    const Case cases[] {
        { INT_MIN, 0, 0, 0 },
        { -3, 0, 0, 0 },
        { 0,  0, 0, 0 },
        { 1,  1, 0, 0 },
        { 2,  2, 0, 1 },
        { 3,  3, 0, 2 },
        { 8,  8, 2, 7 },
        { 40, 32, 8, 31 },
        { INT_MAX, 32, 8, 31 },
    };

    for (const auto& c : cases)
    {
        // A hundred seeds per count, so the bounds hold across many pulse and rotation draws, not
        // just one.
        for (juce::int64 seed = 0; seed < 100; ++seed)
        {
            Layer layer;
            layer.numSteps = c.numSteps;
            layer.stepsLocked = true;
            const auto flagsBefore = flagsOf (layer);

            juce::Random random (seed);
            PatternGenerator::generateLayer (layer, false, random);

            SCOPED_TRACE (testing::Message() << "numSteps " << c.numSteps << ", seed " << seed);
            EXPECT_EQ (layer.numSteps, c.numSteps);
            EXPECT_EQ (flagsOf (layer), flagsBefore);

            const auto on = onSteps (layer);
            EXPECT_GE ((int) on.size(), c.minOn);
            EXPECT_LE ((int) on.size(), c.maxOn);

            // Cells from the count up to maxSteps must stay exactly Step{}, both note and
            // velocity.
            for (int i = c.firstUnusedCell; i < Layer::maxSteps; ++i)
                EXPECT_EQ (cellOf (layer.steps[(size_t) i]), cellOf (Step{})) << "cell " << i;
        }
    }
}

//==============================================================================
TEST (PatternGenerator, GeneratedValuesStayInTheirRanges)
{
    for (auto chaos : { false, true })
    {
        std::set<int> rates, counts, directions, octaves, scales, roots, transposes;
        bool sawStepZeroOn = false, sawSwing = false;

        // 500 seeds per mode, enough for every value of each rule to turn up in the set checks
        // below.
        for (juce::int64 seed = 0; seed < 500; ++seed)
        {
            Layer layer;
            juce::Random random (seed);
            PatternGenerator::generateLayer (layer, chaos, random);

            SCOPED_TRACE (testing::Message() << (chaos ? "chaos" : "normal") << ", seed " << seed);

            EXPECT_GE (layer.gateLength, 0.3f);
            EXPECT_LT (layer.gateLength, 0.7f);
            EXPECT_GE (layer.swing, 0.0f);
            EXPECT_LT (layer.swing, 0.25f);
            sawSwing = sawSwing || layer.swing > 0.0f;

            rates.insert (layer.rateIndex);
            counts.insert (layer.numSteps);
            directions.insert (layer.direction);
            octaves.insert (layer.octaveRange);
            scales.insert (layer.scaleType);
            roots.insert (layer.rootNote);
            transposes.insert (layer.transpose);

            const auto intervals = getScaleIntervals (layer.scaleType);

            for (int i = 0; i < Layer::maxSteps; ++i)
            {
                const auto& cell = layer.steps[(size_t) i];

                if (! cell.act)
                {
                    // An off cell must be fully cleared, not just switched off with an old note or
                    // velocity left behind.
                    EXPECT_EQ (cellOf (cell), cellOf (Step{})) << "cell " << i;
                    continue;
                }

                if (chaos)
                {
                    EXPECT_GE (cell.n, -24);
                    EXPECT_LE (cell.n, 24);
                    EXPECT_GE (cell.v, 0.6f);
                    EXPECT_LE (cell.v, 1.0f);
                    continue;
                }

                // Normal fill cells lie only below numSteps; here numSteps is unlocked, so it is
                // at most 32.
                EXPECT_LT (i, layer.numSteps);
                EXPECT_NE (std::find (intervals.begin(), intervals.end(), cell.n), intervals.end()) << "cell " << i;

                if (i % 4 == 0)
                {
                    EXPECT_GE (cell.v, 0.9f) << "cell " << i;
                    EXPECT_LE (cell.v, 1.0f) << "cell " << i;
                }
                else
                {
                    EXPECT_GE (cell.v, 0.65f) << "cell " << i;
                    EXPECT_LE (cell.v, 0.85f) << "cell " << i;
                }

                // Cell 0, when on, always carries note 0, whatever degree was drawn for it.
                if (i == 0)
                {
                    EXPECT_EQ (cell.n, 0);
                    sawStepZeroOn = true;
                }
            }
        }

        // Every value each rule can give turns up, and nothing else.
        EXPECT_EQ (rates, (std::set<int> { 0, 1, 2, 3 }));
        // Counts must span 8..32 with all 25 values present, matching 8 + nextInt (25).
        EXPECT_EQ (*counts.begin(), 8);
        EXPECT_EQ (*counts.rbegin(), 32);
        EXPECT_EQ (counts.size(), 25u);
        EXPECT_EQ (directions, (std::set<int> { 0, 1, 2, 3 }));
        EXPECT_EQ (octaves, (std::set<int> { 1, 2 }));
        EXPECT_EQ (scales, (std::set<int> { 0, 1, 2, 3, 4 }));
        EXPECT_EQ (roots.size(), 12u);
        EXPECT_EQ (*roots.begin(), 0);
        EXPECT_EQ (transposes, (std::set<int> { -12, 0, 12 }));
        EXPECT_TRUE (sawSwing);

        // sawStepZeroOn is set only after the chaos branch's continue, so in chaos mode it stays
        // false and the check is excused.
        EXPECT_TRUE (sawStepZeroOn || chaos);
    }
}

TEST (PatternGenerator, ChaosFillReachesCellsBeyondTheStepCount)
{
    bool sawCellBeyond = false;

    for (juce::int64 seed = 0; seed < 20; ++seed)
    {
        Layer layer;
        // A locked count of 8 with chaos on; the chaos fill ignores the count, so cells 8..31 may
        // be switched on.
        layer.numSteps = 8;
        layer.stepsLocked = true;

        juce::Random random (seed);
        PatternGenerator::generateLayer (layer, true, random);

        EXPECT_EQ (layer.numSteps, 8);
        const auto on = onSteps (layer);
        sawCellBeyond = sawCellBeyond || (! on.empty() && on.back() >= 8);
    }

    EXPECT_TRUE (sawCellBeyond);
}

//==============================================================================
TEST (PatternGenerator, GenChangesOnlyTheCurrentLayerAndTakesItsLocksFromTheButtons)
{
    LayerArray layers { unusualLayer(), unusualLayer(), unusualLayer() };
    layers[0].rateLocked = true;
    layers[2].swingLocked = true;
    // The buttons, not the stored locks, decide the current layer's locks, so this stored octave
    // lock must be ignored.
    layers[1].octLocked = true;   // stored, but the buttons say otherwise

    PatternGenerator::LockFlags buttons;
    buttons.rateLocked = true;
    buttons.scaleLocked = true;

    const auto before = layers;

    juce::Random random (99);
    // Index 1 is the current layer; with both flags off, only that layer is generated, using the
    // buttons' locks.
    PatternGenerator::generate (layers, 1, false, false, buttons, random);

    expectSameLayer (layers[0], before[0]);
    expectSameLayer (layers[2], before[2]);

    // The expected layer is B with the button locks in place of its stored ones: octave unlocked,
    // rate and scale locked.
    auto expected = before[1];
    expected.octLocked = false;
    expected.rateLocked = true;
    expected.scaleLocked = true;
    juce::Random replay (99);
    expected = replayByHand (expected, false, replay);

    expectSameLayer (layers[1], expected);
    // Rate 7 and scale 9 survive from unusualLayer, and the octave range of 0 is redrawn to 1 or
    // 2.
    EXPECT_EQ (layers[1].rateIndex, 7);
    EXPECT_EQ (layers[1].scaleType, 9);
    EXPECT_NE (layers[1].octaveRange, 0);

    // With no valid current layer, GEN has nothing to work on.
    const auto afterGen = layers;
    // Index 3 is past the three layers, so every layer must stay exactly as it was.
    PatternGenerator::generate (layers, 3, false, false, {}, random);

    for (size_t i = 0; i < layers.size(); ++i)
        expectSameLayer (layers[i], afterGen[i]);
}

TEST (PatternGenerator, GenAllUsesStoredLocksForTheOtherLayersAndOneGeneratorInOrder)
{
    LayerArray layers { unusualLayer(), unusualLayer(), unusualLayer() };
    lockEverything (layers[0]);   // A: everything locked in storage
    lockEverything (layers[2]);   // C: locked in storage, but its buttons are all off

    const auto before = layers;

    for (auto chaos : { false, true })
    {
        layers = before;

        // The same seed in both modes, so the replay below can follow each run from the start.
        juce::Random random (2024);
        PatternGenerator::generate (layers, 2, true, chaos, {}, random);

        auto expectedC = before[2];
        // C is the current layer and takes its locks from the buttons, all off here, so its stored
        // locks are cleared before the replay.
        PatternGenerator::LockFlags {}.applyTo (expectedC);

        // A, B, C in that order, all from the one generator.
        juce::Random replay (2024);
        // A, B and C are replayed from one generator in that order; replaying them in any other
        // order gives different layers.
        const auto expectedA = replayByHand (before[0], chaos, replay);
        const auto expectedB = replayByHand (before[1], chaos, replay);
        expectedC = replayByHand (expectedC, chaos, replay);

        expectSameLayer (layers[0], expectedA);
        expectSameLayer (layers[1], expectedB);
        expectSameLayer (layers[2], expectedC);

        // A's settings are unchanged because everything is locked, but its cells are still
        // regenerated, as expectedA shows.
        EXPECT_EQ (settingsOf (layers[0]), settingsOf (before[0]));
        EXPECT_EQ (flagsOf (layers[0]), flagsOf (before[0]));
        // The empty button locks were written into C, clearing its stored locks.
        EXPECT_FALSE (layers[2].gateLocked || layers[2].stepsLocked || layers[2].transLocked);
        EXPECT_NE (layers[2].gateLength, 5.0f);
        EXPECT_NE (layers[1].gateLength, 5.0f);
    }
}
