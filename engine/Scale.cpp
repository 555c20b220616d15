/*
 * Names a scale type; an index outside 0..4 gets an empty string.
 */
#include "Scale.h"

const char* Scale::getName (int scaleType) noexcept
{
    static const char* const names[] = { "Chromatic", "Minor", "Major", "Pentatonic", "Chord" };
    return scaleType >= 0 && scaleType < numScales ? names[scaleType] : "";
}
