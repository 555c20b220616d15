#pragma once

#include "WidgetTestSupport.h"

#include "editor/PresetListComponent.h"
#include "tests/support/TemporaryFolder.h"

#include <utility>

/** The preset list's test fixture, shared by its tests for every platform and those for
    one platform alone. */
namespace WidgetTestSupport
{
    inline juce::MouseEvent anyMouseEvent (juce::Component& component)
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

    /** The names of the files, sorted. */
    inline juce::StringArray namesOf (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        for (const auto& f : files)
            names.add (f.getFileName());

        names.sort (false);
        return names;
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

        const TestSupport::TemporaryFolder presets { "corvel-widget-presets" };
        const juce::File& folder = presets.getFolder();
        juce::ListBox listBox;
        juce::Array<juce::File> clickedFiles;
        PresetListComponent model { listBox, [this] (juce::File f) { clickedFiles.add (f); } };
    };
}
