// The preset list on Windows, where the system's file search matches the wildcard "*.xml"
// and also matches a file's short 8.3 name: "Backup.xmlold" has a short name such as
// "BACKUP~1.XML" and is found by the search, yet it is no preset and is not listed. Wine
// makes short names as Windows does on its usual volumes, so the case is real under both.

#include "PresetListTestSupport.h"

#include "tests/support/ShortFileNameWindows.h"

using namespace WidgetTestSupport;
using TestSupport::getShortFileName;

TEST_F (PresetList, AFileFoundOnlyByItsShortNameIsNotListed)
{
    const auto backup = add ("Backup.xmlold");
    const auto longer = add ("Long name.xml-2024");
    add ("Lead.xml");

    for (const auto& file : { backup, longer })
    {
        const auto shortName = getShortFileName (file);

        if (! shortName.endsWithIgnoreCase (".xml"))
            GTEST_SKIP() << "this volume gives " << file.getFileName() << " no short name ending in .XML ("
                         << shortName << ")";
    }

    // The system's search finds them by their short names.
    juce::StringArray found;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
        found.add (entry.getFile().getFileName());

    found.sort (false);
    ASSERT_EQ (found, juce::StringArray ("Backup.xmlold", "Lead.xml", "Long name.xml-2024"))
        << "the system's search no longer matches short names";

    model.refresh (folder);
    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray ("Lead.xml"));
}
