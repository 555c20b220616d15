#include "editor/PresetListComponent.h"
#include "WidgetTestSupport.h"

#include "tests/support/TemporaryFolder.h"

using namespace TestSupport;
using namespace WidgetTestSupport;

namespace
{
    const juce::Colour accent { 0xFF00C4FF };
    const juce::Colour selectedFill { 0x3300C4FF };

    juce::MouseEvent anyMouseEvent (juce::Component& component)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &component, &component, now, {}, now, 1, false);
    }

    /** A presets folder in the temporary folder, with a list box and its model. */
    class PresetList : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            listBox.setRowHeight (25);
            listBox.setBounds (0, 0, 200, 100);
            listBox.setModel (&model);
        }

        void TearDown() override
        {
            listBox.setModel (nullptr);
        }

        juce::File add (const juce::String& name)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
            EXPECT_TRUE (file.replaceWithText ("<Corvel_Multi/>"));
            return file;
        }

        /** The files of the rows, read the way the editor gets them: by clicking. */
        juce::Array<juce::File> listedFiles()
        {
            const auto earlierClicks = std::exchange (clickedFiles, {});

            for (int row = 0; row < model.getNumRows(); ++row)
                model.listBoxItemClicked (row, anyMouseEvent (listBox));

            return std::exchange (clickedFiles, earlierClicks);
        }

        /** One row as the list box paints it, 200 by 25 pixels. */
        juce::Image paintRow (int row, bool selected = false)
        {
            juce::Image image (juce::Image::ARGB, 200, 25, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            model.paintListBoxItem (row, g, 200, 25, selected);
            return image;
        }

        const TemporaryFolder presets { "corvel-widget-presets" };
        const juce::File& folder = presets.getFolder();
        juce::ListBox listBox;
        juce::Array<juce::File> clickedFiles;
        PresetListComponent model { listBox, [this] (juce::File f) { clickedFiles.add (f); } };
    };

    /** A row of that text as the rows are meant to look: white, 14 high, 5 pixels in. */
    juce::Image paintRowText (const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, 200, 25, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (g.getCurrentFont().withHeight (14.0f));
        g.drawText (text, juce::Rectangle<float> (5.0f, 0.0f, 200.0f, 25.0f),
                    juce::Justification::centredLeft, true);
        return image;
    }

    bool isSameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 200; ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    juce::StringArray namesOf (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        for (const auto& f : files)
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }
}

TEST_F (PresetList, StartsEmptyAndListsOnlyXmlFilesDirectlyInTheFolder)
{
    EXPECT_EQ (model.getNumRows(), 0);

    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 0);

    add ("notes.txt");
    add ("readme");
    add ("xml");
    add ("nested/Deep.xml");
    ASSERT_TRUE (folder.getChildFile ("x.xml").createDirectory().wasOk());
    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 0) << "no file qualifies yet";

    add ("Lead.xml");
    add (".Hidden.xml");
    add ("Bass.Loop.xml");
    model.refresh (folder);

    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray (".Hidden.xml", "Bass.Loop.xml", "Lead.xml"));
}

TEST_F (PresetList, MissingFolderOrPlainFileGivesEmptyList)
{
    add ("Lead.xml");
    model.refresh (folder);
    ASSERT_EQ (model.getNumRows(), 1);

    for (const auto& notAFolder : { folder.getChildFile ("missing"), folder.getChildFile ("Lead.xml") })
    {
        model.refresh (folder);
        model.refresh (notAFolder);
        EXPECT_EQ (model.getNumRows(), 0) << notAFolder.getFullPathName();
    }
}

TEST_F (PresetList, RowsFollowTheDirectoryWalkUnsorted)
{
    for (auto name : { "m", "C", "z", "a", "Q", "b" })
        add (juce::String (name) + ".xml");

    juce::Array<juce::File> walked;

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
    listBox.selectRow (1);
    EXPECT_EQ (listBox.getSelectedRow(), 1);

    // Another file takes the highlighted row number; the row stays highlighted.
    folder.getChildFile ("One.xml").deleteFile();
    add ("Four.xml");
    add ("Five.xml");
    model.refresh (folder);
    EXPECT_EQ (model.getNumRows(), 4);
    EXPECT_EQ (namesOf (listedFiles()), juce::StringArray ("Five.xml", "Four.xml", "Three.xml", "Two.xml"));
    EXPECT_EQ (listBox.getSelectedRow(), 1);

    // A missing folder still tells the list box, which drops the vanished selection.
    model.refresh (folder.getChildFile ("missing"));
    EXPECT_EQ (model.getNumRows(), 0);
    EXPECT_EQ (listBox.getNumSelectedRows(), 0);
}

TEST_F (PresetList, ClickHandsOverTheRowsFileOrTheEmptyFile)
{
    const auto lead = add ("Lead.xml");
    model.refresh (folder);

    for (const int row : { 0, 0, 1, -1, 7 })
        model.listBoxItemClicked (row, anyMouseEvent (listBox));

    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ lead, lead, {}, {}, {} }));

    // A row whose file has gone since the last refresh still names it.
    lead.deleteFile();
    clickedFiles.clear();
    model.listBoxItemClicked (0, anyMouseEvent (listBox));
    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ lead }));

    PresetListComponent silent (listBox, nullptr);
    silent.refresh (folder);
    EXPECT_NO_THROW (silent.listBoxItemClicked (0, anyMouseEvent (listBox)));
}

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
    add ("D.XML.txt");
    add ("E.XM");
    model.refresh (folder);

    const auto files = listedFiles();
    EXPECT_EQ (namesOf (files), juce::StringArray ("A.XML", "b.Xml", "c.xml"));

    const auto row = files.indexOf (folder.getChildFile ("A.XML"));
    ASSERT_GE (row, 0);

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

        const auto background = countPixels (image, image.getBounds(), c.background, 1);
        const auto text = image.getBounds().getWidth() * image.getBounds().getHeight() - background;

        if (c.text.isTransparent())
        {
            EXPECT_EQ (text, 0);
            continue;
        }

        // The text starts 5 pixels in, sits in the middle and is drawn in its colour.
        EXPECT_GT (text, 30);
        EXPECT_EQ (countPixels (image, { 0, 0, 5, 25 }, c.background, 1), 5 * 25);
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

    screen.click ({ 50, 37 });
    screen.wait (1000);
    screen.click ({ 50, 37 });
    screen.wait (1000);
    screen.click ({ 50, 12 });
    EXPECT_EQ (clickedFiles, juce::Array<juce::File> ({ files[1], files[1], files[0] }));

    // A click below the last row, or moving the selection by key, selects no preset.
    screen.wait (1000);
    screen.click ({ 50, 80 });
    listBox.selectRow (0);
    listBox.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (listBox.getSelectedRow(), 1);
    EXPECT_EQ (clickedFiles.size(), 3);
}
