#pragma once

/** The play orders a layer's direction field selects, with the names the editor shows.
    Any other value makes the layer repeat its current step.
*/
struct Direction
{
    enum Value
    {
        forward    = 0,
        backward   = 1,
        pingPong   = 2,
        randomStep = 3
    };

    static constexpr int numDirections = 4;

    static const char* getName (int direction) noexcept;
};
