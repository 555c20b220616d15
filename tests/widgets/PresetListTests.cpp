/*
 * Tests the preset list model against a real temporary folder: which files a refresh lists, the
 * order of the rows, how the list box's highlight follows its file across refreshes, what a click
 * hands on, and how a row paints. Files are made with the fixture's add. Rows are read back by
 * listedFiles, which clicks every row and collects what the callback receives, and then puts back
 * the clicks recorded before. A painted row is compared pixel by pixel with text drawn the
 * expected way. The last test needs a display and clicks through the real list box.
 */
#include "PresetListTestSupport.h"

#include <algorithm>
#include <vector>

using namespace TestSupport;
using namespace WidgetTestSupport;

namespace
{
    // The colours of a selected row: accent for the text, and the same colour at alpha 0x33 for
    // the background.
    const juce::Colour accent { 0xFF00C4FF };
    const juce::Colour selectedFill { 0x3300C4FF };

    /** A row of that text as the rows are meant to look: white, 14 high, 5 pixels in. */
    juce::Image paintRowText (const juce::String& text)
    {
        // Same size and pixel format as the fixture's paintRow, so the two images can be compared
        // pixel for pixel.
        juce::Image image (juce::Image::ARGB, 200, 25, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (g.getCurrentFont().withHeight (14.0f));
        g.drawText (text, juce::Rectangle<float> (5.0f, 0.0f, 200.0f, 25.0f),
                    juce::Justification::centredLeft, true);
        return image;
    }

    // Compares every pixel in the 200 by 25 row area exactly, so any difference in font, position
    // or colour fails; both images must be at least that large.
    bool isSameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 200; ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}

// Only files directly in the folder whose own name ends in .xml count: a text file, files named
// readme and xml, a nested file and a directory named x.xml are all left out, while a hidden file
// and a name with two dots are listed.
TEST_F (PresetList, StartsEmptyAndListsOnlyXmlFilesDirectlyInTheFolder)
{
    EXPECT_EQ (model.getNumRows(), 0);

    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 0);

    add ("notes.txt");
    add ("readme");
    add ("xml");
    add ("nested/Deep.xml");
    // A directory with a qualifying name must not become a row.
    ASSERT_TRUE (folder.getChildFile ("x.xml").createDirectory().wasOk());
    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 0) << "no file qualifies yet";

    add ("Lead.xml");
    add (".Hidden.xml");
    add ("Bass.Loop.xml");
    model.refresh (folder);

    // namesOf sorts the names, so this check ignores row order.
    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray (".Hidden.xml", "Bass.Loop.xml", "Lead.xml"));
}

// A refresh on a missing path or on a plain file must clear the rows that the previous refresh of
// the real folder left.
TEST_F (PresetList, MissingFolderOrPlainFileGivesEmptyList)
{
    add ("Lead.xml");
    model.refresh (folder);
    ASSERT_EQ (model.getNumRows(), 1);

    for (const auto& notAFolder : { folder.getChildFile ("missing"), folder.getChildFile ("Lead.xml") })
    {
        // The real folder is refreshed first on each pass, so the next refresh has a row to clear.
        model.refresh (folder);
        model.refresh (notAFolder);
        EXPECT_EQ (model.getNumRows(), 0) << notAFolder.getFullPathName();
    }
}

// The rows must keep the order of a plain directory walk: the names are added out of alphabetical
// order and in mixed letter case, and the model must not sort them.
TEST_F (PresetList, RowsFollowTheDirectoryWalkUnsorted)
{
    for (auto name : { "m", "C", "z", "a", "Q", "b" })
        add (juce::String (name) + ".xml");

    juce::Array<juce::File> walked;

    // A non-recursive walk for files matching *.xml gives the expected order.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
        walked.add (entry.getFile());

    model.refresh (folder);
    EXPECT_EQ (listedFiles(), walked);
}

TEST_F (PresetList, RefreshReplacesTheRowsAndUpdatesTheListBox)
{
    add ("One.xml");
    add ("Two.xml");
    add ("Three.xml");
    model.refresh (folder);
    ASSERT_EQ (model.getNumRows(), 3);

    // The list box only knows rows it was told about: selecting one proves the update.
    listBox.selectRow (2);
    EXPECT_EQ (listBox.getSelectedRow(), 2);

    // One file goes and two come, so the refresh must replace the rows rather than add to them: 3
    // - 1 + 2 = 4.
    folder.getChildFile ("One.xml").deleteFile();
    add ("Four.xml");
    add ("Five.xml");
    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 4);
    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray ("Five.xml", "Four.xml", "Three.xml", "Two.xml"));
    // Row 3 can only be selected if the list box learned of the fourth row.
    listBox.selectRow (3);
    EXPECT_EQ (listBox.getSelectedRow(), 3);

    // A missing folder still tells the list box, which has no row left to highlight.
    model.refresh (folder.getChildFile ("missing"));
    EXPECT_EQ (model.getNumRows(), 0);
    EXPECT_EQ (listBox.getNumSelectedRows(), 0);
}

// Each case highlights a row, changes the folder and refreshes. The highlight must move to
// wherever its file now is, or vanish if the file or the folder went, and nothing may be handed on
// to be loaded.
TEST_F (PresetList, TheHighlightStaysOnItsFileAcrossARefreshOrGoesWithIt)
{
    struct Case
    {
        const char* name;
        int highlightedRow;                     // -1: none
        std::vector<int> deletedRows;           // rows as listed before the refresh
        std::vector<const char*> added;
        bool folderGoes;
    };

    // Row numbers are the walk's order before the refresh. In the second case rows 0 and 2 go and
    // row 4 is highlighted. Its file stays, so after the refresh it must be selected at its new
    // index, wherever the two added files landed in the walk.
    const Case cases[] =
    {
        { "a file listed before it goes",            3, { 0 },    {},                           false },
        { "two files before it go, others come",     4, { 0, 2 }, { "Six.xml", "Seven.xml" },   false },
        { "files after it go, others come",          1, { 3, 4 }, { "Six.xml" },                false },
        { "nothing changes",                         2, {},       {},                           false },
        { "the highlighted file goes",               2, { 2 },    {},                           false },
        { "the last file goes, highlighted",         4, { 4 },    { "Six.xml" },                false },
        { "the first file goes, highlighted",        0, { 0 },    {},                           false },
        { "the folder goes",                         1, {},       {},                           true },
        { "nothing is highlighted",                 -1, { 0 },    { "Six.xml" },                false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // A folder of its own for each case, listed in the walk's order.
        const auto caseFolder = folder.getChildFile (juce::String ((int) (&c - cases)));

        for (auto name : { "One.xml", "Two.xml", "Three.xml", "Four.xml", "Five.xml" })
            add (caseFolder.getFileName() + "/" + name);

        model.refresh (caseFolder);
        const auto before = listedFiles();
        ASSERT_EQ (before.size(), 5);

        if (c.highlightedRow >= 0)
            listBox.selectRow (c.highlightedRow);

        // With -1, juce::Array's operator[] gives a default File; no row holds it, so indexOf
        // finds nothing later.
        const auto highlighted = before[c.highlightedRow];

        for (const auto row : c.deletedRows)
            ASSERT_TRUE (before[row].deleteFile());

        for (const auto name : c.added)
            add (caseFolder.getFileName() + "/" + name);

        if (c.folderGoes)
        {
            ASSERT_TRUE (caseFolder.deleteRecursively());
        }

        model.refresh (caseFolder);
        const auto after = listedFiles();
        // For example, the second case expects 5 - 2 + 2 = 5 rows, and the folder case 5 - 0 + 0 -
        // 5 = 0.
        EXPECT_EQ (after.size(), 5 - (int) c.deletedRows.size() + (int) c.added.size() - (c.folderGoes ? 5 : 0));

        const auto expectedRow = after.indexOf (highlighted);
        // The highlighted file is still listed only when a row was highlighted, the folder remains
        // and that row was not deleted.
        EXPECT_EQ (expectedRow >= 0, c.highlightedRow >= 0 && ! c.folderGoes
                                     && std::find (c.deletedRows.begin(), c.deletedRows.end(), c.highlightedRow) == c.deletedRows.end());

        if (expectedRow >= 0)
        {
            EXPECT_EQ (listBox.getNumSelectedRows(), 1);
            EXPECT_EQ (listBox.getSelectedRow(), expectedRow) << "the highlight is on " << highlighted.getFileName();
        }
        else
        {
            EXPECT_EQ (listBox.getNumSelectedRows(), 0) << "no row is highlighted";
        }

        // Putting the highlight back is no click: nothing was handed on to be loaded.
        EXPECT_TRUE (clickedFiles.isEmpty());

        // Clears the selection so the next case starts with none.
        listBox.deselectAllRows();
    }
}

TEST_F (PresetList, AHighlightThatMovesNeitherScrollsTheListNorLoads)
{
    // Six rows of 25 pixels in a box 100 high: the last ones are below the visible part.
    for (auto name : { "One.xml", "Two.xml", "Three.xml", "Four.xml", "Five.xml", "Six.xml" })
        add (name);

    model.refresh (folder);
    const auto before = listedFiles();
    // The second argument tells the list box not to scroll to row 5, so the recorded view position
    // is still the top one; the refresh must keep it.
    listBox.selectRow (5, true);
    ASSERT_EQ (listBox.getSelectedRow(), 5);
    const auto scrolled = listBox.getViewport()->getViewPosition();

    // Deleting the first file moves the highlighted file from row 5 to row 4.
    ASSERT_TRUE (before[0].deleteFile());
    model.refresh (folder);

    EXPECT_EQ (listBox.getSelectedRow(), listedFiles().indexOf (before[5]));
    EXPECT_EQ (listBox.getViewport()->getViewPosition(), scrolled);
    EXPECT_TRUE (clickedFiles.isEmpty());
}

TEST_F (PresetList, ListsOnlyFilesWhoseOwnNameHasTheExtension)
{
    // On Windows the system's wildcard match also sees a file's short 8.3 name, and
    // "Backup.xmlold" has one that ends in ".XML" (PresetListWindowsTests); on every
    // platform only the file's own name counts.
    add ("Backup.xmlold");
    // Names with .xml inside but not at the end are left out, while an upper-case extension is
    // listed.
    add ("Longer.xml.bak");
    add ("Lead.xml");
    add ("Upper.XML");
    model.refresh (folder);

    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray ("Lead.xml", "Upper.XML"));
}

TEST_F (PresetList, ClickHandsOverTheRowsFileOrTheEmptyFile)
{
    const auto lead = add ("Lead.xml");
    model.refresh (folder);

    // Row 0 twice, then row 1 past the single row, then -1 and 7: each row in range hands over its
    // file, and each row out of range hands over the default File.
    for (const int row : { 0, 0, 1, -1, 7 })
        model.listBoxItemClicked (row, anyMouseEvent (listBox));

    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ lead, lead, {}, {}, {} }));

    // A row whose file has gone since the last refresh still names it.
    lead.deleteFile();
    clickedFiles.clear();
    model.listBoxItemClicked (0, anyMouseEvent (listBox));
    // The row keeps the deleted file until the next refresh.
    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ lead }));

    // A model made with a null callback must take a click without throwing.
    PresetListComponent silent (listBox, nullptr);
    silent.refresh (folder);
    EXPECT_NO_THROW (silent.listBoxItemClicked (0, anyMouseEvent (listBox)));
}

// Only the last extension is dropped: Bass.Loop.xml is painted as Bass.Loop, not as Bass.
TEST_F (PresetList, PaintsTheNameWithoutItsLastExtension)
{
    add ("Bass.Loop.xml");
    model.refresh (folder);

    const auto row = paintRow (0);
    EXPECT_TRUE (isSameImage (row, paintRowText ("Bass.Loop")));
    EXPECT_FALSE (isSameImage (row, paintRowText ("Bass")));
}

TEST_F (PresetList, ListsTheExtensionInAnyLetterCaseAndShowsTheNameWithoutIt)
{
    // The walk ignores letter case on every platform: on Windows the system's file search
    // matches the wildcard, and on Linux the framework's own match folds case as well.
    add ("A.XML");
    add ("b.Xml");
    add ("c.xml");
    // D.XML.txt and E.XM end in other extensions, so they are left out.
    add ("D.XML.txt");
    add ("E.XM");
    model.refresh (folder);

    const auto files = listedFiles();
    EXPECT_EQ (namesOf (files), juce::StringArray ("A.XML", "b.Xml", "c.xml"));

    const auto row = files.indexOf (folder.getChildFile ("A.XML"));
    ASSERT_GE (row, 0);

    // The painted name drops the extension whatever its letter case.
    const auto painted = paintRow (row);
    EXPECT_TRUE (isSameImage (painted, paintRowText ("A")));
    EXPECT_FALSE (isSameImage (painted, paintRowText ("A.XML")));
}

TEST_F (PresetList, PaintsSelectionAndRowsOutsideTheList)
{
    add ("Lead.xml");
    model.refresh (folder);

    struct Case
    {
        int row;
        bool selected;
        juce::Colour background;
        juce::Colour text;
    };

    // Row 0 is the only file and row 3 lies past the end. Selection paints selectedFill behind any
    // row, but only row 0 has text: white normally, accent when selected.
    const Case cases[] =
    {
        { 0, false, juce::Colours::transparentBlack, juce::Colours::white },
        { 0, true,  selectedFill,                    accent },
        { 3, false, juce::Colours::transparentBlack, {} },
        { 3, true,  selectedFill,                    {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + (c.selected ? " selected" : ""));
        const auto image = paintRow (c.row, c.selected);

        // Pixels within 1 of the background count as background, and the rest count as text.
        const auto background = countPixels (image, image.getBounds(), c.background, 1);
        const auto text = image.getBounds().getWidth() * image.getBounds().getHeight() - background;

        if (c.text.isTransparent())
        {
            EXPECT_EQ (text, 0);
            continue;
        }

        // The text starts 5 pixels in, sits in the middle and is drawn in its colour.
        EXPECT_GT (text, 30);
        // The first 5 columns and the top and bottom 5 rows must be pure background, so the text
        // starts at x 5 and stays in rows 5 to 19.
        EXPECT_EQ (countPixels (image, { 0, 0, 5, 25 }, c.background, 1), 5 * 25);
        // At least one pixel within 8 of the text colour must lie in the 60 columns after the
        // inset.
        EXPECT_GT (countPixels (image, { 5, 0, 60, 25 }, c.text, 8), 0);
        EXPECT_EQ (countPixels (image, { 0, 0, 200, 5 }, c.background, 1), 200 * 5);
        EXPECT_EQ (countPixels (image, { 0, 20, 200, 5 }, c.background, 1), 200 * 5);
    }
}

TEST_F (PresetList, ClicksOnRowsThroughTheListBoxSelectPresets)
{
    SKIP_WITHOUT_DISPLAY();

    add ("One.xml");
    add ("Two.xml");
    model.refresh (folder);
    const auto files = listedFiles();
    ASSERT_EQ (files.size(), 2);

    OnScreen screen (listBox);

    // With rows 25 high, y 37 falls in row 1 and y 12 in row 0; the second click lands on a row
    // that is already selected and still hands on its file.
    screen.click ({ 50, 37 });
    screen.wait (1000);
    screen.click ({ 50, 37 });
    screen.wait (1000);
    screen.click ({ 50, 12 });
    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ files[1], files[1], files[0] }));

    // A click below the last row, or moving the selection by key, selects no preset.
    screen.wait (1000);
    // y 80 lies below both rows, so the click finds no preset.
    screen.click ({ 50, 80 });
    listBox.selectRow (0);
    // Moving the selection by key must not count as a click, so the clicked files stay at three.
    listBox.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (listBox.getSelectedRow(), 1);
    EXPECT_EQ (clickedFiles.size(), 3);
}
