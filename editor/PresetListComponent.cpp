#include "PresetListComponent.h"

#include "../engine/PresetFiles.h"

PresetListComponent::PresetListComponent (juce::ListBox& box,
                                          std::function<void (juce::File)> selectCallback)
    : listBox (box),
      onSelect (std::move (selectCallback))
{
}

void PresetListComponent::refresh (const juce::File& folder)
{
    // The highlight belongs to a file, not to a row number; the empty file when none is.
    const auto highlightedFile = presetFiles[listBox.getSelectedRow()];

    presetFiles.clear();

    // The walk's own order is kept: the list shows the folder as the system returns it.
    // What the wildcard matched is checked again (see isPresetFile), so that only regular
    // files whose own name ends in ".xml" are listed.
    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml",
                                                                juce::File::findFiles))
            if (isPresetFile (entry.getFile()))
                presetFiles.add (entry.getFile());

    listBox.updateContent();

    // The list box kept the highlighted row number; the highlight goes back to its file's
    // new row, or goes when that file is no longer listed. Neither scrolls the list, and
    // the model does nothing on a change of selection, so nothing is loaded.
    const auto row = highlightedFile == juce::File() ? -1 : presetFiles.indexOf (highlightedFile);

    if (row >= 0)
        listBox.selectRow (row, true, true);
    else
        listBox.deselectAllRows();
}

int PresetListComponent::getNumRows()
{
    return presetFiles.size();
}

void PresetListComponent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                                            bool rowIsSelected)
{
    if (rowIsSelected)
    {
        g.fillAll (juce::Colour (0x3300C4FF));
        g.setColour (juce::Colour (0xFF00C4FF));
    }
    else
    {
        g.setColour (juce::Colours::white);
    }

    g.setFont (g.getCurrentFont().withHeight (14.0f));

    const auto name = juce::isPositiveAndBelow (rowNumber, presetFiles.size())
                          ? presetFiles.getReference (rowNumber).getFileNameWithoutExtension()
                          : juce::String();

    // The text area starts 5 pixels in but keeps the full row width.
    g.drawText (name, juce::Rectangle<float> (5.0f, 0.0f, (float) width, (float) height),
                juce::Justification::centredLeft, true);
}

void PresetListComponent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    // A row outside the list (the folder shrank under a stale row) gives the empty file.
    if (onSelect != nullptr)
        onSelect (presetFiles[row]);
}
