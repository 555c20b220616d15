#include "StepNote.h"

#include "Layer.h"
#include "ScaleIntervals.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>

int StepNote::quantiseDegree (int degree, const ScaleIntervals& intervals) noexcept
{
    if (intervals.isEmpty())
        return degree;

    auto best = intervals[0];
    auto bestDistance = 100;

    for (auto interval : intervals)
    {
        const auto distance = std::abs (degree - interval);

        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = interval;
        }
    }

    return best;
}

int StepNote::getNoteNumber (const Layer& layer, const Step& step, int octaveIndex, int baseNote) noexcept
{
    // 64-bit sums: a file may store offsets, roots or transpositions near the int limits.
    const auto n = (int64_t) step.n;
    auto octave = n / 12;

    if (n % 12 < 0)
        --octave;

    const auto degree = (int) (n - 12 * octave);
    const auto interval = quantiseDegree (degree, getScaleIntervals (layer.scaleType));

    const auto note = (int64_t) interval + 12 * octave + (int64_t) layer.transpose
                    + 12 * (int64_t) octaveIndex + (int64_t) layer.rootNote + (int64_t) baseNote;

    return (int) juce::jlimit ((int64_t) 0, (int64_t) 127, note);
}

int StepNote::getVelocity (float v) noexcept
{
    const auto scaled = v * 127.0f;

    // Limited before rounding so that no out-of-range float is converted to int;
    // within 0..127 this gives the same result as rounding first.
    if (! (scaled > 0.0f))
        return 0;

    if (scaled >= 127.0f)
        return 127;

    return juce::roundToInt (scaled);
}
