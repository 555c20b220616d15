/*
 * Answers every rate query from one fixed table row chosen by index; an index outside 0..5 gets
 * the fallback row instead.
 */
#include "RateTable.h"

namespace
{
    struct Rate
    {
        const char* name;
        float beatsPerStep;
        int ticksPerStep;
        bool swungInExport;
    };

    // Ticks are beats per step times 960: 1/8 T is 960 / 3 = 320.
    constexpr Rate rates[RateTable::numRates] =
    {
        { "1/4",    1.0f,         960, true  },
        { "1/8",    0.5f,         480, true  },
        { "1/16",   0.25f,        240, true  },
        { "1/32",   0.125f,       120, true  },
        { "1/8 T",  1.0f / 3.0f,  320, false },
        { "1/16 T", 1.0f / 6.0f,  160, false }
    };

    // Holds the 1/16 row's values, so an unknown index plays and exports as a sixteenth.
    constexpr Rate fallbackRate { "", 0.25f, 240, true };

    const Rate& getRate (int rateIndex) noexcept
    {
        return rateIndex >= 0 && rateIndex < RateTable::numRates ? rates[rateIndex] : fallbackRate;
    }
}

float RateTable::getBeatsPerStep (int rateIndex) noexcept    { return getRate (rateIndex).beatsPerStep; }
int RateTable::getTicksPerStep (int rateIndex) noexcept      { return getRate (rateIndex).ticksPerStep; }
bool RateTable::isSwungInExport (int rateIndex) noexcept     { return getRate (rateIndex).swungInExport; }
const char* RateTable::getName (int rateIndex) noexcept      { return getRate (rateIndex).name; }
