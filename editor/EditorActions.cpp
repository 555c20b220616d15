#include "KestrelAudioProcessorEditor.h"

#include "CorvelSettings.h"

void KestrelAudioProcessorEditor::onGenAllClicked() {}
void KestrelAudioProcessorEditor::onGenClicked() {}
void KestrelAudioProcessorEditor::onMidiDrag() {}

void KestrelAudioProcessorEditor::onPresetSelected (juce::File) {}
void KestrelAudioProcessorEditor::onSaveNewClicked() {}
void KestrelAudioProcessorEditor::onRefreshClicked() {}

void KestrelAudioProcessorEditor::onAboutClicked()
{
    aboutOverlay.setVisible (true);
    aboutOverlay.toFront (true);
}

void KestrelAudioProcessorEditor::onLogoClicked()
{
    // Whether a browser opened is not reported anywhere.
    juce::URL (CorvelSettings::makerUrl).launchInDefaultBrowser();
}
