#include "PatternGenerator.h"

#include "../engine/ScaleIntervals.h"

void PatternGenerator::LockFlags::applyTo (Layer& layer) const noexcept
{
    layer.rateLocked  = rateLocked;
    layer.scaleLocked = scaleLocked;
    layer.rootLocked  = rootLocked;
    layer.transLocked = transLocked;
    layer.stepsLocked = stepsLocked;
    layer.dirLocked   = dirLocked;
    layer.octLocked   = octLocked;
    layer.gateLocked  = gateLocked;
    layer.swingLocked = swingLocked;
}

void PatternGenerator::generate (LayerArray& layers, int currentLayer, bool all, bool chaos,
                                 const LockFlags& currentLocks, juce::Random& random)
{
    const auto numLayers = (int) layers.size();

    for (int index = 0; index < numLayers; ++index)
    {
        if (! all && index != currentLayer)
            continue;

        auto& layer = layers[(size_t) index];

        // The lock buttons only show the current layer; the others keep the flags they
        // were left with (or that a preset brought).
        if (index == currentLayer)
            currentLocks.applyTo (layer);

        generateLayer (layer, chaos, random);
    }
}

void PatternGenerator::generateLayer (Layer& layer, bool chaos, juce::Random& random)
{
    layer.steps.fill (Step{});

    drawSettings (layer, random);

    if (chaos)
        fillChaos (layer, random);
    else
        fillEuclidean (layer, random);
}

bool PatternGenerator::isPulseOn (int pulses, int rotation, int step, int length) noexcept
{
    if (length < 1)
        return false;

    return (pulses * (rotation + step)) % length < pulses;
}

void PatternGenerator::drawSettings (Layer& layer, juce::Random& random)
{
    // The order of these draws is part of what a seed means; keep it.
    if (! layer.gateLocked)
        layer.gateLength = 0.3f + 0.4f * random.nextFloat();

    if (! layer.swingLocked)
        layer.swing = random.nextFloat() > 0.5f ? 0.25f * random.nextFloat() : 0.0f;

    // 0..3: the straight rates only, never a triplet.
    if (! layer.rateLocked)
        layer.rateIndex = random.nextInt (4);

    if (! layer.stepsLocked)
        layer.numSteps = random.nextInt (juce::Range<int> (8, 33));

    if (! layer.dirLocked)
        layer.direction = random.nextFloat() > 0.8f ? random.nextInt (4) : 0;

    if (! layer.octLocked)
        layer.octaveRange = random.nextFloat() > 0.7f ? 2 : 1;

    if (! layer.scaleLocked)
        layer.scaleType = random.nextInt (Scale::numScales);

    if (! layer.rootLocked)
        layer.rootNote = random.nextInt (12);

    if (! layer.transLocked)
        layer.transpose = random.nextFloat() > 0.8f ? 12 * random.nextInt (3) - 12 : 0;
}

void PatternGenerator::fillChaos (Layer& layer, juce::Random& random)
{
    // Every cell takes part, whatever numSteps is: lengthening the layer afterwards
    // uncovers cells that are already filled. Downbeats come on far more often.
    for (int i = 0; i < Layer::maxSteps; ++i)
    {
        const auto threshold = (i % 4 == 0) ? 0.9f : 0.4f;

        if (random.nextFloat() < threshold)
        {
            auto& cell = layer.steps[(size_t) i];
            cell.act = true;
            cell.n = random.nextInt (juce::Range<int> (-24, 25));
            cell.v = juce::jlimit (0.1f, 1.0f, 0.6f + 0.4f * random.nextFloat());
        }
    }
}

void PatternGenerator::fillEuclidean (Layer& layer, juce::Random& random)
{
    // A locked step count can come from a file with any value. Above 32 only the 32 cells
    // are ever heard, so the pulses are spread evenly over those; below 1 there is nothing
    // to spread and no draw is made (the bounded draws need a positive bound), leaving
    // every cell cleared.
    const auto length = layer.getPlayableSteps();

    if (length < 1)
        return;

    const auto pulses = random.nextInt (juce::Range<int> (length / 4, length));
    const auto rotation = random.nextInt (length);

    const auto intervals = getScaleIntervals (layer.scaleType);

    for (int i = 0; i < length; ++i)
    {
        if (! isPulseOn (pulses, rotation, i, length))
            continue;

        auto& cell = layer.steps[(size_t) i];
        cell.act = true;

        // Step 0 is always the root, but the degree is still drawn so that every pulse
        // takes the same draws.
        const auto degree = random.nextInt (intervals.size());
        cell.n = (i == 0) ? intervals[0] : intervals[degree];

        const auto accent = (i % 4 == 0) ? 1.0f : 0.75f;
        cell.v = juce::jlimit (0.1f, 1.0f, accent + 0.2f * (random.nextFloat() - 0.5f));
    }
}
