#include "ScaleIntervals.h"

#include <algorithm>

ScaleIntervals::ScaleIntervals (std::initializer_list<int> intervals) noexcept
{
    for (auto interval : intervals)
        add (interval);
}

bool ScaleIntervals::add (int interval) noexcept
{
    if (numIntervals >= capacity)
        return false;

    values[(size_t) numIntervals++] = interval;
    return true;
}

bool ScaleIntervals::operator== (const ScaleIntervals& other) const noexcept
{
    return std::equal (begin(), end(), other.begin(), other.end());
}

ScaleIntervals getScaleIntervals (int scaleType)
{
    // Built on first use; C++ guarantees a function-local static is initialised exactly
    // once, with concurrent first callers waiting for it.
    static const std::array<ScaleIntervals, Scale::numScales> scaleTable {{
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
        { 0, 2, 3, 5, 7, 8, 10 },
        { 0, 2, 4, 5, 7, 9, 11 },
        { 0, 3, 5, 7, 10 },
        { 0, 4, 7 }
    }};

    if (scaleType < 0 || scaleType >= (int) scaleTable.size())
        scaleType = Scale::chromatic;

    return scaleTable[(size_t) scaleType];
}
