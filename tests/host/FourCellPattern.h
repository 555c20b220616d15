#pragma once

#include <array>

/** A state that switches on cells 0, 4, 8 and 12 of layer A and leaves the rest of a
    fresh instance alone (layers B and C inactive), so a held key gives four notes per
    bar of sixteenths. The cells' note offsets and velocities differ so that every
    note shows its own quantisation and velocity: under "Minor" with key 60, offset 4
    lies between 3 and 5 and takes the earlier, -1 is 11 of the octave below, 13 is 1
    of the octave above and takes 0.
*/
namespace FourCellPattern
{
    inline constexpr const char* xmlText =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Corvel_Multi uiWidth="1300" uiHeight="700">)"
        R"(  <Layer id="0" isActive="1" isMuted="0" isSoloed="0" numSteps="16" swing="0.0")"
        R"(         gateLength="0.6" scaleType="1" rootNote="0" transpose="0" rateIndex="2")"
        R"(         direction="0" octaveRange="1">)"
        R"(    <Steps>)"
        R"(      <Step idx="0" act="1" n="0" v="0.8"/>)"
        R"(      <Step idx="4" act="1" n="4" v="0.5"/>)"
        R"(      <Step idx="8" act="1" n="-1" v="0.8"/>)"
        R"(      <Step idx="12" act="1" n="13" v="1.0"/>)"
        R"(    </Steps>)"
        R"(  </Layer>)"
        R"(</Corvel_Multi>)";

    inline constexpr int numSteps = 16;
    inline constexpr float gateLength = 0.6f;

    struct Cell
    {
        int index, note, velocity;
    };

    /** What each switched-on cell sounds with key 60 held. */
    inline constexpr std::array<Cell, 4> cells { { { 0, 60, 102 }, { 4, 63, 64 }, { 8, 58, 102 }, { 12, 72, 127 } } };
}
