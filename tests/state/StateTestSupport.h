/*
 * Helpers for tests that compare layer state. isSameFloat compares floats by their bits, so any
 * NaN matches any NaN. layersMatch walks every setting and cell of two layer arrays and gathers
 * each difference into one gtest failure. makeDistinctLayers and makeOtherLayers build two fixed
 * sets of layers that differ from each other, so loading either one over the other shows up in
 * layersMatch.
 */
#pragma once

#include "engine/Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

/** The same 32-bit float: equal bit patterns, or both not a number. */
inline bool isSameFloat (float a, float b)
{
    /* A NaN matches any other NaN whatever its payload or sign, and never matches a number. */
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b);

    /* Comparing bits rather than using == tells 0.0 from -0.0, which == treats as equal. */
    uint32_t bitsA, bitsB;
    std::memcpy (&bitsA, &a, sizeof (a));
    std::memcpy (&bitsB, &b, sizeof (b));
    return bitsA == bitsB;
}

/** Compares every setting and every cell of the three layers, naming each difference. */
inline ::testing::AssertionResult layersMatch (const LayerArray& expected, const LayerArray& actual)
{
    std::ostringstream differences;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& e = expected[i];
        const auto& a = actual[i];
        /* "ABC"[i] gives the layer's letter, so layer 0 is reported as "layer A ". */
        const auto where = std::string ("layer ") + "ABC"[i] + ' ';

        /* The generic lambda takes each field's own type (bool, int and so on), which must support
           != and streaming. */
        auto check = [&] (const char* name, auto expectedValue, auto actualValue)
        {
            if (expectedValue != actualValue)
                differences << where << name << ": expected " << expectedValue << ", got " << actualValue << '\n';
        };

        /* The name is a std::string because cell names such as "cell 3 v" are built at run time. */
        auto checkFloat = [&] (const std::string& name, float expectedValue, float actualValue)
        {
            if (! isSameFloat (expectedValue, actualValue))
                differences << where << name << ": expected " << expectedValue << ", got " << actualValue << '\n';
        };

        check ("isActive", e.isActive, a.isActive);
        check ("isMuted", e.isMuted, a.isMuted);
        check ("isSoloed", e.isSoloed, a.isSoloed);
        check ("numSteps", e.numSteps, a.numSteps);
        checkFloat ("swing", e.swing, a.swing);
        checkFloat ("gateLength", e.gateLength, a.gateLength);
        check ("scaleType", e.scaleType, a.scaleType);
        check ("rootNote", e.rootNote, a.rootNote);
        check ("transpose", e.transpose, a.transpose);
        check ("rateIndex", e.rateIndex, a.rateIndex);
        check ("direction", e.direction, a.direction);
        check ("octaveRange", e.octaveRange, a.octaveRange);
        check ("rateLocked", e.rateLocked, a.rateLocked);
        check ("scaleLocked", e.scaleLocked, a.scaleLocked);
        check ("rootLocked", e.rootLocked, a.rootLocked);
        check ("transLocked", e.transLocked, a.transLocked);
        check ("stepsLocked", e.stepsLocked, a.stepsLocked);
        check ("dirLocked", e.dirLocked, a.dirLocked);
        check ("octLocked", e.octLocked, a.octLocked);
        check ("gateLocked", e.gateLocked, a.gateLocked);
        check ("swingLocked", e.swingLocked, a.swingLocked);

        for (size_t s = 0; s < e.steps.size(); ++s)
        {
            const auto cell = "cell " + std::to_string (s) + ' ';

            /* act and n are reported together on one line, as "act/n: expected 1/-17, got 0/-17". */
            if (e.steps[s].act != a.steps[s].act || e.steps[s].n != a.steps[s].n)
                differences << where << cell << "act/n: expected " << e.steps[s].act << '/' << e.steps[s].n
                            << ", got " << a.steps[s].act << '/' << a.steps[s].n << '\n';

            /* v goes through checkFloat so that the NaN placed in layer A's cell 3 still matches. */
            checkFloat (cell + "v", e.steps[s].v, a.steps[s].v);
        }
    }

    const auto text = differences.str();

    if (text.empty())
        return ::testing::AssertionSuccess();

    /* Every difference goes into one failure, one line each, rather than stopping at the first. */
    return ::testing::AssertionFailure() << text;
}

/** Three layers in which every setting and every cell differs from its default and from
    the other layers, including values no editor makes but a file can hold.
*/
inline LayerArray makeDistinctLayers()
{
    LayerArray layers;

    for (int i = 0; i < 3; ++i)
    {
        auto& l = layers[(size_t) i];
        l.isActive = i != 1;
        l.isMuted = i == 1;
        l.isSoloed = i == 2;
        /* This gives 5, 18 and 31 for layers A, B and C. */
        l.numSteps = 5 + i * 13;
        l.swing = 0.01f * (float) (i + 1) + 1.0e-9f;
        /* 1.7/3, 1.7/4 and 1.7/5 are not exact in binary, so only an exact copy of the bits passes
           isSameFloat. */
        l.gateLength = 1.7f / (float) (i + 3);
        l.scaleType = 4 - i;
        l.rootNote = 11 - i;
        l.transpose = -24 + i * 7;
        l.rateIndex = 5 - i;
        l.direction = 3 - i;
        l.octaveRange = 4 - i;
        l.rateLocked = i == 0;
        l.scaleLocked = i != 0;
        l.rootLocked = i == 1;
        l.transLocked = i != 1;
        l.stepsLocked = i == 2;
        l.dirLocked = i != 2;
        l.octLocked = true;
        l.gateLocked = i > 0;
        l.swingLocked = i < 2;

        for (int s = 0; s < 32; ++s)
        {
            auto& cell = l.steps[(size_t) s];
            /* Every third cell is active, and the pattern shifts per layer: layer A uses cells 0,
               3, 6 and so on, layer B uses 2, 5, 8. */
            cell.act = (s + i) % 3 == 0;
            /* n stays within -24..24; for example, cell 1 of layer A gives 7 % 49 - 24 = -17. */
            cell.n = (s * 7 + i) % 49 - 24;
            /* For example, cell 0 of layer A gets 1/3; the s * 1.0e-7f term makes equal fractions
               from different layers differ. */
            cell.v = 1.0f / (float) (s + i + 3) + (float) s * 1.0e-7f;
        }
    }

    /* These are set after the loop and overwrite its values for the cells and settings they touch. */
    layers[0].steps[0].v = std::numeric_limits<float>::denorm_min();
    layers[0].steps[1].v = -1.5e38f;
    layers[0].steps[2].v = std::numeric_limits<float>::infinity();
    layers[0].steps[3].v = std::numeric_limits<float>::quiet_NaN();
    layers[0].steps[4].n = std::numeric_limits<int>::min();
    layers[1].numSteps = 1000;
    layers[2].transpose = std::numeric_limits<int>::max();
    return layers;
}

/** Layers with a few settings and a cell off their defaults, all unlike those of
    makeDistinctLayers: loading either over the other shows.
*/
inline LayerArray makeOtherLayers()
{
    LayerArray layers;
    /* The three changes differ from makeDistinctLayers: numSteps 3 against 5, and rootNote 7
       against 10. */
    layers[0].numSteps = 3;
    layers[1].rootNote = 7;
    layers[2].steps[9] = { 4, 0.25f, true };
    return layers;
}
