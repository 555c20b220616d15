#pragma once

#include <cstddef>
#include <cstdint>

/*  The state fuzzer's work, kept out of the libFuzzer entry points so that this code is
    an ordinary translation unit of the plug-in's world.
*/

/** Once per process: a private home folder (processors make their presets folder in it)
    and the framework's initialisation.
*/
void initialiseStateFuzzing();

/** One input. Bit 0 of its first byte picks the road in: clear, the remaining bytes are
    a host's state chunk for setStateInformation; set, they are the text of a preset file
    for the state reader. Then the restored state must survive a round trip through the
    writer, and a few blocks of playback with a held key must stay inside the 32 cells
    and send only well-formed notes. When bit 1 is set, the editor is then opened on the
    state, and must lay itself out within its size limits, tick, paint and close. Any
    breach aborts; a hang is libFuzzer's to report.
*/
void runStateFuzzInput (const uint8_t* data, size_t size);
