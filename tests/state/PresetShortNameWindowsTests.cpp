// Saving a preset on Windows, where a file answers to its 8.3 short name as well as to its
// own: "Backup.xmlold" may be found as "BACK~53C.XML", and so at the path of a preset named
// "BACK~53C". A rename to that path would put the preset in the other file's place, under
// the other file's name. Such a save writes nothing; a save under a preset's own name, in
// any letter case, still replaces it. Wine makes short names as Windows does on its usual
// volumes, so the case is real under both.

#include "FileListing.h"
#include "PresetFolderFixture.h"
#include "StateTestSupport.h"

#include "engine/StateXml.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ShortFileNameWindows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace TestSupport;

namespace
{
    struct ShortNameCase
    {
        const char* label;
        const char* existing;   // the file already in the presets folder
        const char* typed;      // the name saved under; empty for the stem of existing's short name
        bool replacesIt;
    };

    void PrintTo (const ShortNameCase& c, std::ostream* os)
    {
        *os << c.label;
    }

    const ShortNameCase shortNameCases[] {
        { "AnotherFilesShortNameWritesNothing",     "Backup.xmlold", "",          false },
        { "AnotherPresetsShortNameWritesNothing",   "Bass Line.xml", "",          false },
        { "ThePresetsOwnNameInOtherCaseReplacesIt", "Bass Line.xml", "bass line", true },
    };

    std::string describe (const std::set<std::string>& files)
    {
        std::string text;

        for (const auto& file : files)
            text += " \"" + file + "\"";

        return text;
    }

    class PresetShortName : public PresetFolderFixture<::testing::TestWithParam<ShortNameCase>> {};
}

TEST_P (PresetShortName, ASaveReplacesOnlyTheFileOfTheTypedName)
{
    const auto& c = GetParam();
    const auto existing = folder.getChildFile (c.existing);
    const std::string oldBytes = "<Kept>the other file's own bytes</Kept>";
    ASSERT_TRUE (existing.replaceWithData (oldBytes.data(), oldBytes.size()));

    juce::String typed (c.typed);

    if (typed.isEmpty())
    {
        const auto shortName = getShortFileName (existing);

        if (shortName.equalsIgnoreCase (c.existing) || ! shortName.endsWithIgnoreCase (".xml"))
            GTEST_SKIP() << "this volume gives " << c.existing << " no short name ending in .XML ("
                         << shortName << ")";

        typed = shortName.upToLastOccurrenceOf (".", false, false);
    }

    processor.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });
    processor.savePreset (typed);

    const auto newBytes = createStateXml (processor.layers.getLayers())->toString().toStdString();

    // Nothing else: no file of the typed name, no temporary file left beside it.
    const auto files = listFiles (folder);
    ASSERT_EQ (files.size(), 1u) << "saved as \"" << typed << "\", the folder holds" << describe (files);

    const auto& left = *files.begin();
    EXPECT_TRUE (juce::String (left).equalsIgnoreCase (c.existing)) << "saved as \"" << typed << "\", left " << left;
    EXPECT_EQ (readFileBytes (folder.getChildFile (left)), c.replacesIt ? newBytes : oldBytes)
        << "saved as \"" << typed << "\"";
}

INSTANTIATE_TEST_SUITE_P (Cases, PresetShortName, ::testing::ValuesIn (shortNameCases),
                          [] (const ::testing::TestParamInfo<ShortNameCase>& tested) { return std::string (tested.param.label); });
