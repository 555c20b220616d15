#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

/** Reads choices out of a string of bytes, the way a fuzzer's input drives a test: each
    choice takes the next bytes, and once they run out every choice is 0. Random bytes
    therefore make random choices, and a given string always makes the same ones.
*/
class ByteChoices final
{
public:
    ByteChoices (const uint8_t* bytes, size_t numBytes) noexcept
        : data (bytes), size (numBytes)
    {
    }

    bool isExhausted() const noexcept   { return position >= size; }

    uint8_t nextByte() noexcept
    {
        return position < size ? data[position++] : 0;
    }

    uint32_t nextBits() noexcept
    {
        uint32_t bits = 0;

        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | nextByte();

        return bits;
    }

    /** A value from low to high, both included. */
    int nextInt (int low, int high) noexcept
    {
        const auto range = (uint64_t) ((int64_t) high - low) + 1;
        const auto bits = range <= 256 ? (uint64_t) nextByte() : (uint64_t) nextBits();
        return (int) ((int64_t) low + (int64_t) (bits % range));
    }

    /** True with a chance of chanceOutOf256 in 256; always false once the bytes ran out. */
    bool nextBool (int chanceOutOf256 = 128) noexcept
    {
        return (int) nextByte() >= 256 - chanceOutOf256;
    }

    /** Any float, NaNs and infinities included: four bytes taken as its bits. */
    float nextFloatBits() noexcept
    {
        const auto bits = nextBits();
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    /** One of a table's entries. */
    template <typename Value, size_t numValues>
    Value pick (const Value (&values)[numValues]) noexcept
    {
        return values[(size_t) nextInt (0, (int) numValues - 1)];
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ByteChoices)
};
