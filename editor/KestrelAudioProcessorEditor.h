#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KestrelAudioProcessor;

/** The plug-in window. */
class KestrelAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit KestrelAudioProcessorEditor (KestrelAudioProcessor& processor);
    ~KestrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    KestrelAudioProcessor& processorRef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrelAudioProcessorEditor)
};
