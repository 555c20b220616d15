#pragma once

/** The scales a layer's scaleType selects, with the names the editor shows. */
struct Scale
{
    enum Value
    {
        chromatic  = 0,
        minor      = 1,
        major      = 2,
        pentatonic = 3,
        chord      = 4
    };

    static constexpr int numScales = 5;

    static const char* getName (int scaleType) noexcept;
};
