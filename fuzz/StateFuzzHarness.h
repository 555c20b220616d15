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

/** One input. Its first byte picks the road in: even, the remaining bytes are a host's
    state chunk for setStateInformation; odd, they are the text of a preset file for the
    state reader. Then the restored state must survive a round trip through the writer,
    and a few blocks of playback with a held key must stay inside the 32 cells and send
    only well-formed notes. Any breach aborts.
*/
void runStateFuzzInput (const uint8_t* data, size_t size);
