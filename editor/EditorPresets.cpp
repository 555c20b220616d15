#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

void KestrelAudioProcessorEditor::onPresetSelected (juce::File presetFile)
{
    loadPresetFile (std::move (presetFile));
}

void KestrelAudioProcessorEditor::loadPresetFile (juce::File presetFile)
{
    // The processor reads and parses the file before it takes the layers' lock, and
    // leaves the layers alone when the file is gone or is no preset.
    processorRef.loadPreset (presetFile);

    // Shown again even when nothing was loaded, so the controls never lag the layers.
    updateControlsFromLayer();
    repaint();
}

void KestrelAudioProcessorEditor::onSaveNewClicked()
{
    showSaveDialog();
}

void KestrelAudioProcessorEditor::showSaveDialog()
{
    // Replacing the pointer releases the previous dialog, and with it its callback.
    fileChooser = std::make_shared<juce::FileChooser> ("Save Multi-Layer Preset",
                                                       KestrelAudioProcessor::getPresetsFolder(),
                                                       "*.xml");

    // The chooser goes with the editor, and a released chooser drops its callback, so an
    // answer never outlives the window; the safe pointer makes sure of it should some
    // platform's dialog report after all.
    juce::Component::SafePointer<KestrelAudioProcessorEditor> safeThis (this);

    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                              [safeThis] (const juce::FileChooser& chooser)
                              {
                                  if (safeThis != nullptr)
                                      safeThis->onSaveChooserResult (chooser);
                              });
}

void KestrelAudioProcessorEditor::onSaveChooserResult (const juce::FileChooser& chooser)
{
    saveChosenPreset (chooser);
}

juce::String KestrelAudioProcessorEditor::getPresetNameForChosenFile (const juce::File& chosenFile)
{
    if (chosenFile == juce::File())
        return {};

    // The dialog may or may not have added the filter's ".xml" to what was typed, so one
    // is left off either way; the engine adds it back. Every other dot is part of the name.
    const auto fileName = chosenFile.getFileName();
    const juce::String extension (".xml");

    return fileName.endsWithIgnoreCase (extension) ? fileName.dropLastCharacters (extension.length())
                                                   : fileName;
}

void KestrelAudioProcessorEditor::saveChosenPreset (const juce::FileChooser& chooser)
{
    const auto chosenFile = chooser.getResult();

    // The dialog was cancelled.
    if (chosenFile == juce::File())
        return;

    // Presets live in one folder only: whatever folder the dialog showed, the file is
    // written there under the chosen name. The list is read again even if the write
    // failed, so it shows the folder as it now is.
    processorRef.savePreset (getPresetNameForChosenFile (chosenFile));
    presetListModel->refresh (KestrelAudioProcessor::getPresetsFolder());
}

void KestrelAudioProcessorEditor::onRefreshClicked()
{
    presetListModel->refresh (KestrelAudioProcessor::getPresetsFolder());
}
