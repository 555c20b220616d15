// The editor's preset browser over a real presets folder in a temporary home: a click on
// a row loads that file into all three layers and shows it in the controls, a file that
// cannot be loaded changes no layer, REFRESH re-reads the folder, and SAVE NEW opens the
// platform's real save dialog (on a display), which the test drives as a user does, and
// writes the preset the chosen name gives.

#include "EditorDesktopSupport.h"
#include "SaveDialog.h"

#include "engine/PresetFiles.h"
#include "engine/StateXml.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedTemporaryHome.h"
#include "tests/state/StateTestSupport.h"

#include <map>
#include <string>

using namespace EditorTestSupport;
using namespace EditorDesktopSupport;
using namespace TestSupport;

namespace
{
    /** Three layers that differ from the defaults and from one another in every way the
        controls show. */
    LayerArray makeGroove()
    {
        LayerArray layers;

        auto& a = layers[0];
        a.isMuted = true;     a.numSteps = 12;     a.swing = 0.3f;     a.gateLength = 0.9f;
        a.scaleType = 2;      a.rootNote = 5;      a.transpose = -7;   a.rateIndex = 4;
        a.direction = 2;      a.octaveRange = 3;   a.rateLocked = true; a.swingLocked = true;
        a.steps[3] = { 5, 0.5f, true };

        layers[1].isActive = false;
        layers[1].rootNote = 9;
        layers[1].steps[0].act = true;

        layers[2].numSteps = 5;
        layers[2].direction = 3;
        layers[2].isSoloed = true;
        layers[2].steps[31] = { -13, 1.0f, true };
        return layers;
    }

    void writePreset (const juce::File& file, const LayerArray& layers)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (createStateXml (layers)->writeTo (file));
    }

    /** The settings of layer A as the editor's controls show them. */
    struct ShownLayer
    {
        bool active, muted, soloed, rateLocked, swingLocked;
        int rateId, rootId, scaleId, dirId;
        double steps, trans, oct, swing, gate;
    };

    ShownLayer shownLayer (juce::Component& editor)
    {
        const auto toggle = [&editor] (const char* name) { return dynamic_cast<juce::Button*> (childNamed (editor, name))->getToggleState(); };
        const auto combo = [&editor] (const char* row)   { return dynamic_cast<juce::ComboBox*> (rowPart (editor, row, 1))->getSelectedId(); };
        const auto slider = [&editor] (const char* row)  { return dynamic_cast<juce::Slider*> (rowPart (editor, row, 1))->getValue(); };
        const auto lock = [&editor] (const char* row)    { return dynamic_cast<juce::Button*> (rowPart (editor, row, 2))->getToggleState(); };

        return { toggle ("Active"), toggle ("M"), toggle ("S"), lock ("rate"), lock ("swing"),
                 combo ("rate"), combo ("root"), combo ("scale"), combo ("dir"),
                 slider ("steps"), slider ("trans"), slider ("oct"), slider ("swing"), slider ("gate") };
    }

    void expectShows (juce::Component& editor, const Layer& layer)
    {
        const auto shown = shownLayer (editor);
        EXPECT_EQ (shown.active, layer.isActive);
        EXPECT_EQ (shown.muted, layer.isMuted);
        EXPECT_EQ (shown.soloed, layer.isSoloed);
        EXPECT_EQ (shown.rateLocked, layer.rateLocked);
        EXPECT_EQ (shown.swingLocked, layer.swingLocked);
        EXPECT_EQ (shown.rateId, layer.rateIndex + 1);
        EXPECT_EQ (shown.rootId, layer.rootNote + 1);
        EXPECT_EQ (shown.scaleId, layer.scaleType + 1);
        EXPECT_EQ (shown.dirId, layer.direction + 1);
        EXPECT_DOUBLE_EQ (shown.steps, layer.numSteps);
        EXPECT_DOUBLE_EQ (shown.trans, layer.transpose);
        EXPECT_DOUBLE_EQ (shown.oct, layer.octaveRange);
        EXPECT_NEAR (shown.swing, layer.swing, 1.0e-6);
        EXPECT_NEAR (shown.gate, layer.gateLength, 1.0e-6);
    }

    juce::ListBox& presetList (juce::Component& editor)
    {
        auto* list = childOfType<juce::ListBox> (editor);
        EXPECT_NE (list, nullptr);
        return *list;
    }

    /** A press and release on a row, sent to the list box's own row component as the
        framework sends them: the list box, not the test, decides what a click means. */
    void clickRow (juce::ListBox& list, int row)
    {
        const auto inList = list.getRowPosition (row, true).getCentre();
        auto* rowComponent = list.getComponentAt (inList);
        ASSERT_NE (rowComponent, nullptr) << "row " << row << " is not shown";
        ASSERT_NE (rowComponent, &list) << "row " << row << " is not shown";

        const auto at = rowComponent->getLocalPoint (&list, inList).toFloat();
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();

        const auto event = [&] (juce::ModifierKeys mods)
        {
            return juce::MouseEvent (source, at, mods,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation,
                                     juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY,
                                     rowComponent, rowComponent, now, at, now, 1, false);
        };

        rowComponent->mouseDown (event (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
        rowComponent->mouseUp (event (juce::ModifierKeys()));
    }

    void clickButton (juce::Component& editor, const char* name)
    {
        auto* button = dynamic_cast<juce::Button*> (childNamed (editor, name));
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (button->onClick != nullptr);
        button->onClick();
    }

    /** Each test gets a home of its own, and with it an empty presets folder. */
    class PresetBrowser : public ::testing::Test
    {
    protected:
        ScopedTemporaryHome home;
        const juce::File presetsFolder { home.getExpectedPresetsFolder() };
    };
}

//==============================================================================
TEST_F (PresetBrowser, ClickOnARowLoadsTheFileIntoAllThreeLayersAndShowsIt)
{
    const auto groove = makeGroove();
    writePreset (presetsFolder.getChildFile ("Groove.xml"), groove);

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& list = presetList (*editor);

    // The window lists the folder when it opens.
    ASSERT_EQ (modelOf (list)->getNumRows(), 1);
    expectShows (*editor, Layer());

    clickRow (list, 0);

    EXPECT_TRUE (layersMatch (groove, processor.layers.getLayers()));
    expectShows (*editor, groove[0]);
    EXPECT_TRUE (dynamic_cast<juce::Button*> (childNamed (*editor, "LAYER A"))->getToggleState())
        << "loading keeps the layer shown";
    EXPECT_EQ (modelOf (list)->getNumRows(), 1) << "loading does not re-read the folder";

    // The same row again loads the file again, over whatever the layers hold by then.
    processor.layers.edit ([] (LayerArray& l) { l[2].numSteps = 30; l[0].rootNote = 1; });
    clickRow (list, 0);
    EXPECT_TRUE (layersMatch (groove, processor.layers.getLayers()));
}

TEST_F (PresetBrowser, AFileThatCannotBeLoadedLeavesTheLayersButRefreshesTheControls)
{
    struct Case
    {
        const char* name;
        const char* text;   // nullptr: a real preset, listed, then deleted before the click
        bool oversized;     // the text padded with blanks to one byte beyond maxPresetFileBytes
    };

    const auto preset = createStateXml (LayerArray())->toString();

    const Case cases[] =
    {
        { "deleted after the last re-read", nullptr,             false },
        { "not XML",                        "this is no preset", false },
        { "another root element",           "<Other_Multi><Layer id=\"0\" numSteps=\"3\"/></Other_Multi>", false },
        { "empty file",                     "",                  false },
        { "larger than any preset",         preset.toRawUTF8(),  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto file = presetsFolder.getChildFile ("Broken.xml");
        ASSERT_TRUE (presetsFolder.createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (c.text != nullptr ? juce::String (c.text) : preset));

        if (c.oversized)
        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.writeRepeatedByte (' ', maxPresetFileBytes + 1 - (size_t) out.getPosition()));
        }

        KestrelAudioProcessor processor;
        OpenEditor editor (processor);
        auto& list = presetList (*editor);
        ASSERT_EQ (modelOf (list)->getNumRows(), 1);

        if (c.text == nullptr)
        {
            ASSERT_TRUE (file.deleteFile());
        }

        // The layers change behind the window's back, so its controls are stale.
        const auto groove = makeGroove();
        processor.layers.edit ([&groove] (LayerArray& l) { l = groove; });
        expectShows (*editor, Layer());

        clickRow (list, 0);

        EXPECT_TRUE (layersMatch (groove, processor.layers.getLayers()));
        expectShows (*editor, groove[0]);

        file.deleteFile();
    }
}

TEST_F (PresetBrowser, RefreshReadsTheFolderAgain)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& list = presetList (*editor);
    ASSERT_EQ (modelOf (list)->getNumRows(), 0);

    writePreset (presetsFolder.getChildFile ("One.xml"), makeGroove());
    writePreset (presetsFolder.getChildFile (".Hidden.xml"), makeGroove());
    ASSERT_TRUE (presetsFolder.getChildFile ("Folder.xml").createDirectory().wasOk());
    ASSERT_TRUE (presetsFolder.getChildFile ("notes.txt").replaceWithText ("not listed"));

    EXPECT_EQ (modelOf (list)->getNumRows(), 0) << "files appear only on REFRESH";

    clickButton (*editor, "REFRESH");
    EXPECT_EQ (modelOf (list)->getNumRows(), 2);

    // A folder that has gone leaves an empty list, and the window goes on working.
    ASSERT_TRUE (presetsFolder.deleteRecursively());
    clickButton (*editor, "REFRESH");
    EXPECT_EQ (modelOf (list)->getNumRows(), 0);
}

namespace
{
    /** The preset files of the folder in the order the list shows them: the walk's. */
    juce::Array<juce::File> listedPresets (const juce::File& folder)
    {
        juce::Array<juce::File> files;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
            if (isPresetFile (entry.getFile()))
                files.add (entry.getFile());

        return files;
    }
}

TEST_F (PresetBrowser, RefreshKeepsTheHighlightOnItsFileAndLoadsNothing)
{
    for (auto name : { "One", "Two", "Three", "Four", "Five" })
        writePreset (presetsFolder.getChildFile (name).withFileExtension ("xml"), makeGroove());

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& list = presetList (*editor);
    const auto rows = listedPresets (presetsFolder);
    ASSERT_EQ (rows.size(), 5);
    ASSERT_EQ (modelOf (list)->getNumRows(), 5);

    // A click loads the file and highlights its row.
    clickRow (list, 3);
    ASSERT_EQ (list.getSelectedRow(), 3);
    ASSERT_TRUE (layersMatch (makeGroove(), processor.layers.getLayers()));

    // From here on nothing may be loaded: the layers are not even edited.
    processor.layers.edit ([] (LayerArray& l) { l = LayerArray(); });
    const auto version = processor.layers.getVersion();

    // A file listed before it goes: the highlight moves up with its file.
    ASSERT_TRUE (rows[0].deleteFile());
    clickButton (*editor, "REFRESH");
    ASSERT_EQ (modelOf (list)->getNumRows(), 4);
    EXPECT_EQ (list.getNumSelectedRows(), 1);
    EXPECT_EQ (list.getSelectedRow(), listedPresets (presetsFolder).indexOf (rows[3]));

    // Others come: the highlight stays on its file, wherever the walk puts it.
    writePreset (presetsFolder.getChildFile ("Six.xml"), makeGroove());
    writePreset (presetsFolder.getChildFile ("Seven.xml"), makeGroove());
    clickButton (*editor, "REFRESH");
    ASSERT_EQ (modelOf (list)->getNumRows(), 6);
    EXPECT_EQ (list.getSelectedRow(), listedPresets (presetsFolder).indexOf (rows[3]));

    // The highlighted file goes: no row is highlighted, though rows remain.
    ASSERT_TRUE (rows[3].deleteFile());
    clickButton (*editor, "REFRESH");
    ASSERT_EQ (modelOf (list)->getNumRows(), 5);
    EXPECT_EQ (list.getNumSelectedRows(), 0);

    EXPECT_EQ (processor.layers.getVersion(), version) << "a re-read loaded a preset";
    EXPECT_TRUE (layersMatch (LayerArray(), processor.layers.getLayers()));
}

TEST (PresetBrowserNames, TheChosenFileGivesThePresetName)
{
    const auto elsewhere = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("elsewhere");

    // One ".xml" at the end is left off, in any letter case; every other dot and what
    // follows it is part of the name.
    const std::pair<juce::File, const char*> cases[] =
    {
        { elsewhere.getChildFile ("Kick.txt"),       "Kick.txt" },
        { elsewhere.getChildFile ("Groove.xml"),     "Groove" },
        { elsewhere.getChildFile ("Groove.XML"),     "Groove" },
        { elsewhere.getChildFile ("Groove.Xml"),     "Groove" },
        { elsewhere.getChildFile ("Groove.xml.xml"), "Groove.xml" },
        { elsewhere.getChildFile ("Groove.xmlx"),    "Groove.xmlx" },
        { elsewhere.getChildFile ("Groovexml"),      "Groovexml" },
        { elsewhere.getChildFile ("Bass.Loop"),      "Bass.Loop" },
        { elsewhere.getChildFile ("Bass.Loop.xml"),  "Bass.Loop" },
        { elsewhere.getChildFile ("Bass Line"),      "Bass Line" },
        { elsewhere.getChildFile ("Lead v1.1"),      "Lead v1.1" },
        { elsewhere.getChildFile ("Lead v1.1.xml"),  "Lead v1.1" },
        { elsewhere.getChildFile ("Mr. Bass"),       "Mr. Bass" },
        { elsewhere.getChildFile ("Mr. Bass.xml"),   "Mr. Bass" },
        { elsewhere.getChildFile (".909 Kick"),      ".909 Kick" },
        { elsewhere.getChildFile ("Kick."),          "Kick." },
        { elsewhere.getChildFile (".xml"),           "" },
        { juce::File(),                              "" },
    };

    for (const auto& [chosen, name] : cases)
        EXPECT_EQ (KestrelAudioProcessorEditor::getPresetNameForChosenFile (chosen), juce::String (name))
            << chosen.getFullPathName();
}

//==============================================================================
namespace
{
    const juce::String saveDialogTitle { "Save Multi-Layer Preset" };

    /** Every file directly in the folder, by name, sorted. */
    juce::StringArray fileNamesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }
}

TEST_F (PresetBrowser, SaveNewWritesThePresetTheChosenNameGivesIntoThePresetsFolder)
{
    SKIP_WITHOUT_DISPLAY();

    const auto otherFolder = home.getFolder().getChildFile ("Elsewhere");
    ASSERT_TRUE (otherFolder.createDirectory().wasOk());

    struct Case
    {
        const char* typed;
        bool inOtherFolder;
        bool confirm;
        juce::StringArray neighbours;   // presets in the folder before the dialog opens
        const char* saved;              // the file the save writes; nullptr: none
    };

    // The neighbours are the presets a name that lost what follows a dot would replace.
    // Saving under a neighbour's own name replaces that one alone. Each name gives the
    // same preset whether or not the dialog adds ".xml" to it: the framework's own dialog
    // adds nothing, Wine's adds it to any name not ending in ".xml" in exactly that case.
    const Case cases[] =
    {
        { "Kick.txt",      false, true,  { "Kick.xml" },                     "Kick.txt.xml" },
        { "Groove.xml",    false, true,  { "Groove.xml.xml" },               "Groove.xml" },
        { "Bass.Loop",     false, true,  { "Bass.xml" },                     "Bass.Loop.xml" },
        { "Bass.Loop.xml", false, true,  { "Bass.xml", "Bass.Loop.xml" },    "Bass.Loop.xml" },
        { "Lead.mid",      true,  true,  { "Lead.xml" },                     "Lead.mid.xml" },
        { "Cancelled",     false, false, { "Kick.xml" },                     nullptr },
        { "Kick",          false, true,  { "Kick.xml", "Kick 2.xml" },       "Kick.xml" },
        { "Kick #2",       false, true,  { "Kick 2.xml" },                   "Kick #2.xml" },
        { "Up^2, fast",    true,  true,  {},                                 "Up^2, fast.xml" },
        { "Lead v1.1",     false, true,  { "Lead v1.xml" },                  "Lead v1.1.xml" },
        { "Kick v1.2",     false, true,  { "Kick v1.xml" },                  "Kick v1.2.xml" },
        { "Mr. Bass",      false, true,  { "Mr.xml", "Mr. Bass.xml" },       "Mr. Bass.xml" },
        { "Mr. Bass.xml",  false, true,  { "Mr.xml", "Mr. Bass.xml" },       "Mr. Bass.xml" },
        { ".909 Kick",     false, true,  { ".808 Kick.xml" },                ".909 Kick.xml" },
    };

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& list = presetList (*editor);
    ASSERT_EQ (modelOf (list)->getNumRows(), 0);

    // Layers of their own for every file written here, so each file shows where it came from.
    int round = 0;

    const auto nextLayers = [&round]
    {
        auto l = makeGroove();
        l[1].numSteps = 1 + round % 32;
        l[2].rootNote = round / 32;
        ++round;
        return l;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);

        for (const auto& file : presetsFolder.findChildFiles (juce::File::findFiles, false, "*"))
            ASSERT_TRUE (file.deleteFile());

        std::map<juce::String, std::string> neighbourBytes;

        for (const auto& neighbour : c.neighbours)
        {
            const auto file = presetsFolder.getChildFile (neighbour);
            writePreset (file, nextLayers());
            neighbourBytes[neighbour] = readFileBytes (file);
        }

        // Every save writes the layers as they are at that moment.
        const auto layers = nextLayers();
        processor.layers.edit ([&layers] (LayerArray& l) { l = layers; });
        const auto listedBefore = modelOf (list)->getNumRows();

        clickButton (*editor, "SAVE NEW");

        const auto dialog = SaveDialog::waitForDialog (saveDialogTitle);
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->isForSaving());
        EXPECT_TRUE (dialog->waitUntilShowing (presetsFolder)) << "the dialog opens on the presets folder";

        dialog->enterFileName (c.typed, c.inOtherFolder ? otherFolder : juce::File());

        if (c.confirm)
            ASSERT_TRUE (dialog->save()) << "the dialog takes the typed name";
        else
            dialog->cancel();

        ASSERT_TRUE (dialog->waitUntilClosed()) << "the dialog stays open";

        auto expectedFiles = c.neighbours;

        if (c.saved != nullptr)
            expectedFiles.addIfNotAlreadyThere (c.saved);

        expectedFiles.sort (false);
        EXPECT_EQ (fileNamesIn (presetsFolder), expectedFiles)
            << "the folder holds: " << fileNamesIn (presetsFolder).joinIntoString (", ");
        EXPECT_EQ (fileNamesIn (otherFolder), juce::StringArray()) << "the folder the dialog showed gets nothing";

        // Only the file the name gives changes.
        for (const auto& [neighbour, bytes] : neighbourBytes)
        {
            if (c.saved == nullptr || neighbour != c.saved)
            {
                EXPECT_TRUE (readFileBytes (presetsFolder.getChildFile (neighbour)) == bytes) << neighbour << " was changed";
            }
        }

        if (c.saved != nullptr)
        {
            // The list shows the folder as the save left it, and the new file holds the
            // layers of the moment of saving, replacing any earlier preset of that name.
            EXPECT_EQ (modelOf (list)->getNumRows(), expectedFiles.size());

            KestrelAudioProcessor reader;
            reader.loadPreset (presetsFolder.getChildFile (c.saved));
            EXPECT_TRUE (layersMatch (layers, reader.layers.getLayers())) << c.saved;
        }
        else
        {
            EXPECT_EQ (modelOf (list)->getNumRows(), listedBefore) << "a cancelled dialog re-reads nothing";
        }
    }
}

TEST_F (PresetBrowser, SaveNewKeepsTheHighlightOnItsFile)
{
    SKIP_WITHOUT_DISPLAY();

    for (auto name : { "One", "Two", "Three", "Four" })
        writePreset (presetsFolder.getChildFile (name).withFileExtension ("xml"), makeGroove());

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& list = presetList (*editor);
    const auto rows = listedPresets (presetsFolder);
    ASSERT_EQ (rows.size(), 4);

    clickRow (list, 3);
    ASSERT_EQ (list.getSelectedRow(), 3);

    processor.layers.edit ([] (LayerArray& l) { l = LayerArray(); });
    const auto version = processor.layers.getVersion();

    // Two files listed before the highlighted one go by other means; the save's re-read
    // finds them gone and its own file added, so the highlighted file now lies in row 1
    // or 2 of 3, and row 3 is no more.
    ASSERT_TRUE (rows[0].deleteFile());
    ASSERT_TRUE (rows[1].deleteFile());

    clickButton (*editor, "SAVE NEW");
    const auto dialog = SaveDialog::waitForDialog (saveDialogTitle);
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (dialog->waitUntilShowing (presetsFolder));
    dialog->enterFileName ("Saved");
    ASSERT_TRUE (dialog->save());
    ASSERT_TRUE (dialog->waitUntilClosed());

    const auto listed = listedPresets (presetsFolder);
    ASSERT_EQ (listed.size(), 3);
    ASSERT_TRUE (listed.contains (presetsFolder.getChildFile ("Saved.xml")));
    ASSERT_EQ (modelOf (list)->getNumRows(), 3) << "the save re-read the folder";

    EXPECT_EQ (list.getNumSelectedRows(), 1);
    EXPECT_EQ (list.getSelectedRow(), listed.indexOf (rows[3]));
    EXPECT_EQ (processor.layers.getVersion(), version) << "the re-read loaded a preset";
}

TEST_F (PresetBrowser, AnOpenSaveDialogGoesWithTheNextOneOrWithTheWindow)
{
    SKIP_WITHOUT_DISPLAY();

    KestrelAudioProcessor processor;

    {
        OpenEditor editor (processor);

        // A second SAVE NEW closes the open dialog and opens a new one.
        clickButton (*editor, "SAVE NEW");
        const auto first = SaveDialog::waitForDialog (saveDialogTitle);
        ASSERT_NE (first, nullptr);

        clickButton (*editor, "SAVE NEW");
        EXPECT_TRUE (runMessageLoopUntil ([&first] { return ! first->isOpen(); })) << "the first dialog stays open";

        const auto second = SaveDialog::waitForDialog (saveDialogTitle);
        ASSERT_NE (second, nullptr);
        second->enterFileName ("Left open");

        // The window closes with its dialog still open.
    }

    EXPECT_FALSE (SaveDialog::isAnyOpen (saveDialogTitle));

    // Whatever the dialog left waiting is delivered: its answer must not be among it.
    dispatchPendingMessages();

    EXPECT_FALSE (SaveDialog::isAnyOpen (saveDialogTitle));
    EXPECT_EQ (fileNamesIn (presetsFolder), juce::StringArray());
}
