#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The host's side of the timeline: a steady tempo at a sample position that the test
    moves on block by block. An absent tempo stands for a host that gives none.
*/
class FixedTempoPlayHead final : public juce::AudioPlayHead
{
public:
    FixedTempoPlayHead (juce::Optional<double> tempo, bool transportPlaying)
        : bpm (tempo), playing (transportPlaying) {}

    void setTimeInSamples (juce::int64 newTime) noexcept      { timeInSamples = newTime; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setTimeInSamples (timeInSamples);
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

private:
    juce::Optional<double> bpm;
    bool playing;
    juce::int64 timeInSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FixedTempoPlayHead)
};
