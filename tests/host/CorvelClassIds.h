#pragma once

#include <array>
#include <cstdint>

/** Corvel's two VST3 class IDs, byte for byte as the module must publish them.

    Each is made of four 32-bit words: 0xABCDEF01, a word of its own (0x9182FAEB for the
    audio component, 0x1234ABCD for the controller), the manufacturer code "Tlw1" and the
    plug-in code "Crv1". The VST3 SDK's INLINE_UID lays the same words out in two ways.
    On Windows the IDs are COM GUIDs: the first word least significant byte first, the
    second as its upper then its lower 16 bits, each least significant byte first, then
    the last two words most significant byte first. Elsewhere every word is stored most
    significant byte first. Hosts store these bytes in their projects, so both layouts
    are spelled out here rather than taken from the SDK's macro.
*/
namespace CorvelClassIds
{
    using Bytes = std::array<std::uint8_t, 16>;
    using Words = std::array<std::uint32_t, 4>;

    constexpr std::uint32_t fourCharCode (const char (&code)[5])
    {
        return ((std::uint32_t) (std::uint8_t) code[0] << 24) | ((std::uint32_t) (std::uint8_t) code[1] << 16)
             | ((std::uint32_t) (std::uint8_t) code[2] << 8)  |  (std::uint32_t) (std::uint8_t) code[3];
    }

    inline constexpr Words componentWords  { 0xABCDEF01u, 0x9182FAEBu, fourCharCode ("Tlw1"), fourCharCode ("Crv1") };

   #if defined (_WIN32)
    inline constexpr Bytes component  { 0x01, 0xEF, 0xCD, 0xAB,  0x82, 0x91, 0xEB, 0xFA,  'T', 'l', 'w', '1',  'C', 'r', 'v', '1' };
    inline constexpr Bytes controller { 0x01, 0xEF, 0xCD, 0xAB,  0x34, 0x12, 0xCD, 0xAB,  'T', 'l', 'w', '1',  'C', 'r', 'v', '1' };
   #else
    inline constexpr Bytes component  { 0xAB, 0xCD, 0xEF, 0x01,  0x91, 0x82, 0xFA, 0xEB,  'T', 'l', 'w', '1',  'C', 'r', 'v', '1' };
    inline constexpr Bytes controller { 0xAB, 0xCD, 0xEF, 0x01,  0x12, 0x34, 0xAB, 0xCD,  'T', 'l', 'w', '1',  'C', 'r', 'v', '1' };
   #endif
}
