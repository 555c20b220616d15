#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host play head that reports a tempo, or position information without one, or no
    position at all: the three things a host can answer when asked where it is.
*/
class TempoPlayHead final : public juce::AudioPlayHead
{
public:
    /** Reports this tempo (an empty Optional: a position without a tempo), or, when
        answersWithPosition is false, no position at all.
    */
    explicit TempoPlayHead (juce::Optional<double> tempoToReport, bool answersWithPosition = true)
        : tempo (tempoToReport), hasPosition (answersWithPosition)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setBpm (tempo);
        info.setIsPlaying (false);
        return info;
    }

private:
    juce::Optional<double> tempo;
    bool hasPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPlayHead)
};
