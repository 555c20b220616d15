/*
 * Runs Ardour's VST3 scanner in a child process on the bundle the build made, with its home, cache
 * and config folders inside a temporary folder, then reads back the one cache file it writes. The
 * test is skipped when the scanner is missing. Whatever the scanner printed is attached to each
 * failed check. The cache must be a VST3Cache element for this bundle, with one VST3Info entry
 * whose attributes match the expected identity, buses and MIDI ports.
 */
#include "CorvelHost.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

// Ardour's own scanner loads the bundle in a separate process, as the DAW does before it
// lists a plug-in, and writes what it found to its cache. Its home and cache folders are
// pointed at a temporary folder, so the user's real cache is never touched.
TEST (ArdourScanner, IndexesTheBundleAsOneInstrumentWithMidiInAndOut)
{
    const juce::File scanner (CORVEL_ARDOUR_VST3_SCANNER);

    if (! scanner.existsAsFile())
        GTEST_SKIP() << "Ardour's VST3 scanner is not installed at " << scanner.getFullPathName()
                     << " (Debian package ardour)";

    const TestSupport::TemporaryFolder temporary { "corvel-ardour-scan" };
    const auto& home = temporary.getFolder();
    const auto bundle = CorvelHost::getBundle().getFullPathName();

    juce::ChildProcess process;
    // The variables are set by env for the scanner alone. LD_LIBRARY_PATH names the scanner's own
    // folder, so the shared libraries beside it are found.
    ASSERT_TRUE (process.start (juce::StringArray { "/usr/bin/env",
                                                    "HOME=" + home.getFullPathName(),
                                                    "XDG_CACHE_HOME=" + home.getChildFile ("cache").getFullPathName(),
                                                    "XDG_CONFIG_HOME=" + home.getChildFile ("config").getFullPathName(),
                                                    "LD_LIBRARY_PATH=" + scanner.getParentDirectory().getFullPathName(),
                                                    scanner.getFullPathName(), "--force", bundle }));

    // The output is collected before waiting, so it can be shown with any failure below.
    const auto output = process.readAllProcessOutput();
    // The scanner gets at most sixty seconds.
    ASSERT_TRUE (process.waitForProcessToFinish (60 * 1000)) << output;
    ASSERT_EQ (0u, process.getExitCode()) << output;

    // The search is recursive from the temporary home, so the cache file is found wherever the
    // scanner nests it. Exactly one file means the bundle was indexed once.
    const auto cacheFiles = home.findChildFiles (juce::File::findFiles, true, "*.v3i");
    ASSERT_EQ (1, cacheFiles.size()) << output;

    auto cache = juce::parseXML (cacheFiles.getFirst());
    ASSERT_NE (nullptr, cache) << cacheFiles.getFirst().loadFileAsString();
    EXPECT_EQ ("VST3Cache", cache->getTagName().toStdString());
    EXPECT_EQ (bundle.toStdString(), cache->getStringAttribute ("bundle").toStdString());

    // A single child element means the bundle exposes one plug-in class.
    ASSERT_EQ (1, cache->getNumChildElements()) << cache->toString();
    auto* info = cache->getChildByName ("VST3Info");
    ASSERT_NE (nullptr, info) << cache->toString();

    const std::pair<const char*, std::string> expected[] {
        { "uid",            "ABCDEF019182FAEB546C773143727631" },    // the component class ID
        { "name",           "Corvel" },
        { "vendor",         "Tallowmere" },
        { "category",       "Instrument|Synth" },
        { "version",        "1.0.0" },
        { "url",            CORVEL_VENDOR_WEBSITE },
        { "email",          CORVEL_VENDOR_EMAIL },
        { "n_inputs",       "2" },
        { "n_outputs",      "2" },
        { "n_aux_inputs",   "0" },
        { "n_aux_outputs",  "0" },
        { "n_midi_inputs",  "1" },
        { "n_midi_outputs", "1" },
    };

    for (const auto& [attribute, value] : expected)
        EXPECT_EQ (value, info->getStringAttribute (attribute).toStdString()) << attribute;

    // Only the prefix is checked, so any SDK version the module reports passes.
    EXPECT_TRUE (info->getStringAttribute ("sdk-version").startsWith ("VST 3")) << info->toString();
}
