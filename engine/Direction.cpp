/*
 * Maps a direction value to its display name; out of range gives the empty string.
 */
#include "Direction.h"

const char* Direction::getName (int direction) noexcept
{
    static const char* const names[] = { "Forward", "Backward", "Ping-Pong", "Random" };
    return direction >= 0 && direction < numDirections ? names[direction] : "";
}
