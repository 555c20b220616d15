#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The model of the preset list: one row per preset file in the presets folder, as the
    folder was at the last refresh. A click on a row hands its file to onSelect. */
class PresetListComponent final : public juce::ListBoxModel
{
public:
    /** Neither reads a folder nor touches the list box: call refresh() for that. */
    PresetListComponent (juce::ListBox& listBox, std::function<void (juce::File)> onSelect);

    /** Re-reads the "*.xml" files directly inside the folder (hidden ones too, folders
        never) in the order the directory walk gives them, then updates the list box,
        also when the folder is missing. */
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
