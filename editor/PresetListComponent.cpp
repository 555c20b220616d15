#include "PresetListComponent.h"

PresetListComponent::PresetListComponent (juce::ListBox& box,
                                          std::function<void (juce::File)> selectCallback)
    : listBox (box),
      onSelect (std::move (selectCallback))
{
}

void PresetListComponent::refresh (const juce::File& folder)
{
    presetFiles.clear();

    // The walk's own order is kept: the list shows the folder as the system returns it.
    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml",
                                                                juce::File::findFiles))
            presetFiles.add (entry.getFile());

    listBox.updateContent();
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
