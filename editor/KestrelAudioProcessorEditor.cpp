#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

KestrelAudioProcessorEditor::KestrelAudioProcessorEditor (KestrelAudioProcessor& p)
    : AudioProcessorEditor (p), processorRef (p)
{
    setSize (processorRef.uiWidth.load(), processorRef.uiHeight.load());
}

KestrelAudioProcessorEditor::~KestrelAudioProcessorEditor() = default;

void KestrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff121212));
}
