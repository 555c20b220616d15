// Loading the names that Windows takes for devices in any folder ("NUL.xml" is the device
// NUL on Windows before 11, and under Wine): the device is opened at most, never read, and
// the layers stay as they were. Reading the console's input (CON) would wait for a key.
//
// A load that waited would stop the whole test program, so each load runs on a thread of
// its own; one that has not returned after 10 seconds ends the program with a message, as
// a thread cannot be stopped. (Before this was mended, AUX.xml waited for ever under Wine.)

#include "StateTestSupport.h"
#include "tests/support/ScopedTemporaryHome.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/PresetFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

using TestSupport::ScopedTemporaryHome;

TEST (PresetFileKinds, ADeviceNameIsNoPresetAndLoadingItReturnsAtOnce)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();

    for (const auto* name : { "NUL.xml", "CON.xml", "AUX.xml", "COM1.xml", "CONIN$.xml" })
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);

        EXPECT_FALSE (isPresetFile (file));

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        const auto version = processor.layers.getVersion();

        auto loaded = std::async (std::launch::async, [&processor, file] { processor.loadPreset (file); });

        if (loaded.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
        {
            std::fprintf (stderr, "Loading %s did not return within 10 seconds\n", name);
            std::fflush (stderr);
            std::_Exit (1);
        }

        EXPECT_TRUE (layersMatch (makeDistinctLayers(), processor.layers.getLayers()));
        EXPECT_EQ (processor.layers.getVersion(), version) << "the layers were not even edited";
    }
}
