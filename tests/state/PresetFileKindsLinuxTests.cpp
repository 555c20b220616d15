// Loading the things other than regular files that a folder on Linux can hold under a
// name ending in ".xml": a FIFO, links to devices, a link that leads nowhere or to a
// folder. None of them is read and none changes the layers, and loading one returns at
// once. A link to a regular preset file loads like the file itself.
//
// A load that blocked (opening a FIFO that no one writes to) or never ended (reading
// /dev/zero into memory) would stop the whole test program, so each such load is first
// made in a child process, which the test watches and kills when it takes too long or
// too much memory. Only a load that returned there is made again in the test itself.

#include "StateTestSupport.h"
#include "tests/support/ScopedTemporaryHome.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/StateXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::ScopedTemporaryHome;

namespace
{
    /** The memory a process holds in RAM, in bytes; 0 when it cannot be read. */
    long long residentBytes (pid_t process)
    {
        std::ifstream statm ("/proc/" + std::to_string (process) + "/statm");
        long long totalPages = 0, residentPages = 0;
        statm >> totalPages >> residentPages;
        return residentPages * sysconf (_SC_PAGESIZE);
    }

    /** Loads the file in a child process and reports how that went: the empty string when
        the load returned within the time, otherwise what went wrong. A child that takes
        10 seconds or 256 MB more than it started with is killed. */
    std::string loadInAChildProcess (KestrelAudioProcessor& processor, const juce::File& file)
    {
        const auto child = fork();

        if (child < 0)
            return "no child process could be started";

        if (child == 0)
        {
            processor.loadPreset (file);
            _exit (0);
        }

        const auto startedWith = residentBytes (child);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

        for (;;)
        {
            int status = 0;

            if (waitpid (child, &status, WNOHANG) == child)
                return WIFEXITED (status) && WEXITSTATUS (status) == 0 ? "" : "the load ended the process";

            std::string stuck;

            if (residentBytes (child) > startedWith + (256LL << 20))
                stuck = "the load took more than 256 MB";
            else if (std::chrono::steady_clock::now() > deadline)
                stuck = "the load did not return within 10 seconds";

            if (! stuck.empty())
            {
                kill (child, SIGKILL);
                waitpid (child, &status, 0);
                return stuck;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }
}

TEST (PresetFileKinds, NoFifoDeviceOrFolderIsReadAndLoadingOneReturnsAtOnce)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();
    const auto path = [&folder] (const char* name) { return folder.getChildFile (name).getFullPathName().toStdString(); };

    ASSERT_TRUE (folder.getChildFile ("Folder").createDirectory().wasOk());
    ASSERT_EQ (mkfifo (path ("Pipe.xml").c_str(), 0600), 0);

    const std::pair<const char*, const char*> links[] =
    {
        { "Zero.xml",          "/dev/zero" },
        { "Null.xml",          "/dev/null" },
        { "Random.xml",        "/dev/urandom" },
        { "Dangling.xml",      "Missing.xml" },
        { "Linked folder.xml", "Folder" },
        { "Linked pipe.xml",   "Pipe.xml" },
    };

    for (const auto& [name, target] : links)
        ASSERT_EQ (symlink (target, path (name).c_str()), 0) << name;

    for (const auto* name : { "Pipe.xml", "Zero.xml", "Null.xml", "Random.xml", "Dangling.xml",
                              "Linked folder.xml", "Linked pipe.xml" })
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        const auto version = processor.layers.getVersion();

        if (const auto failure = loadInAChildProcess (processor, file); ! failure.empty())
        {
            ADD_FAILURE() << failure;
            continue;
        }

        processor.loadPreset (file);
        EXPECT_TRUE (layersMatch (makeDistinctLayers(), processor.layers.getLayers()));
        EXPECT_EQ (processor.layers.getVersion(), version) << "the layers were not even edited";
    }
}

TEST (PresetFileKinds, ALinkToARegularPresetFileLoadsWhenItsOwnNameHasTheExtension)
{
    ScopedTemporaryHome home;
    const auto folder = home.getFolder();
    const auto text = createStateXml (makeOtherLayers())->toString();
    ASSERT_TRUE (folder.getChildFile ("Real.xml").replaceWithText (text));
    ASSERT_TRUE (folder.getChildFile ("Stored.data").replaceWithText (text));

    struct Case
    {
        const char* name;
        const char* target;
        bool loads;
    };

    const Case cases[] =
    {
        { "Linked.xml",         "Real.xml",    true },
        { "Linked twice.xml",   "Linked.xml",  true },
        { "Linked data.xml",    "Stored.data", true },
        { "Linked.txt",         "Real.xml",    false },
        { "Linked",             "Real.xml",    false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_EQ (symlink (c.target, folder.getChildFile (c.name).getFullPathName().toRawUTF8()), 0);

        KestrelAudioProcessor processor;
        processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
        processor.loadPreset (folder.getChildFile (c.name));

        EXPECT_TRUE (layersMatch (c.loads ? makeOtherLayers() : makeDistinctLayers(), processor.layers.getLayers()));
    }
}
