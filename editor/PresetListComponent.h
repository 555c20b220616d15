#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The model of the preset list: one row per preset file in the presets folder, as the
    folder was at the last refresh. A click on a row hands its file to onSelect. */
class PresetListComponent final : public juce::ListBoxModel
{
public:
    /** Neither reads a folder nor touches the list box: call refresh() for that. */
    PresetListComponent (juce::ListBox& listBox, std::function<void (juce::File)> onSelect);

    /** Re-reads the preset files directly inside the folder, in the order the directory
        walk gives them: the regular files, or links to them, whose own name has the
        extension "xml" in any letter case (isPresetFile), hidden ones too; never folders,
        FIFOs, sockets or devices. Then updates the list box, also when the folder is
        missing, and keeps the highlight on the file it was on, wherever that file now
        lies; when that file is no longer listed, no row stays highlighted. */
    void refresh (const juce::File& folder);

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                           bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

private:
    juce::ListBox& listBox;
    juce::Array<juce::File> presetFiles;
    std::function<void (juce::File)> onSelect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetListComponent)
};
