/*  The playback fuzzer: each input becomes a scenario of settings (far outside the
    editor's ranges too), key messages, edits, tempo changes and block sizes, played
    through the sequencer and through the per-sample reference with the same Random
    draws. Any block on which they differ aborts, with what differed.
*/

#include "tests/support/PlaybackComparison.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer's entry point, which it finds by this name.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto comparison = PlaybackComparison::run (PlaybackScenario::fromBytes (data, size));

    if (! comparison.isIdentical())
    {
        std::fprintf (stderr, "playback fuzzer: %s\n", comparison.firstDifference.c_str());
        std::abort();
    }

    return 0;
}
