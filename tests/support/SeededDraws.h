#pragma once

#include "engine/RandomDraws.h"

#include <cstdint>

/** Random moves drawn from a generator of a known seed, with a record of what was asked.

    Two playbacks given sources of one seed draw the same values as long as they ask for
    the same ranges in the same order; the count and the fingerprint (of every range
    asked and value given, in order) show whether they did. Nothing here allocates, so it
    may serve a real-time test too.
*/
class SeededDraws final : public RandomDraws
{
public:
    explicit SeededDraws (juce::int64 seed) : random (seed) {}

    int nextInt (int maxValue) noexcept override
    {
        const auto value = random.nextInt (maxValue);

        ++numDraws;
        fingerprint = (fingerprint ^ (uint64_t) (uint32_t) maxValue) * 1099511628211ull;
        fingerprint = (fingerprint ^ (uint64_t) (uint32_t) value) * 1099511628211ull;

        return value;
    }

    int64_t getNumDraws() const noexcept       { return numDraws; }
    uint64_t getFingerprint() const noexcept   { return fingerprint; }

private:
    juce::Random random;
    int64_t numDraws = 0;
    uint64_t fingerprint = 14695981039346656037ull;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeededDraws)
};
