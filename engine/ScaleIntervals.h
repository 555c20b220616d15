#pragma once

#include "Scale.h"

#include <array>
#include <cstddef>
#include <initializer_list>

/** A scale's interval list, held by value in fixed storage.

    getScaleIntervals hands out copies of these, which the caller owns and may change.
    No interval list has more than twelve entries, so the storage never needs the heap
    and the audio thread can take a copy for every note it plays.
*/
class ScaleIntervals final
{
public:
    static constexpr int capacity = 12;

    ScaleIntervals() noexcept = default;
    ScaleIntervals (std::initializer_list<int> intervals) noexcept;

    int size() const noexcept                     { return numIntervals; }
    bool isEmpty() const noexcept                 { return numIntervals == 0; }

    int operator[] (int index) const noexcept     { return values[(std::size_t) index]; }
    int& operator[] (int index) noexcept          { return values[(std::size_t) index]; }

    const int* begin() const noexcept             { return values.data(); }
    const int* end() const noexcept               { return values.data() + numIntervals; }
    int* begin() noexcept                         { return values.data(); }
    int* end() noexcept                           { return values.data() + numIntervals; }

    /** Appends an interval; a full list stays as it is and false is returned. */
    bool add (int interval) noexcept;
    void clear() noexcept                         { numIntervals = 0; }

    bool operator== (const ScaleIntervals& other) const noexcept;
    bool operator!= (const ScaleIntervals& other) const noexcept  { return ! operator== (other); }

private:
    std::array<int, capacity> values {};
    int numIntervals = 0;
};

/** A copy of the interval list of a scale; an index outside 0..4 gives "Chromatic".
    Callable from any thread, the audio thread included.
*/
ScaleIntervals getScaleIntervals (int scaleType);
