#include "KestrelAudioProcessorEditor.h"

void KestrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void KestrelAudioProcessorEditor::timerCallback() {}
