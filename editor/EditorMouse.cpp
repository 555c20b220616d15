#include "KestrelAudioProcessorEditor.h"

void KestrelAudioProcessorEditor::mouseDown (const juce::MouseEvent&) {}
void KestrelAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}
void KestrelAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
