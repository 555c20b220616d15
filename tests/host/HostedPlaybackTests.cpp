#include "CorvelHost.h"
#include "FixedTempoPlayHead.h"
#include "FourCellPattern.h"
#include "StateChunk.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct HeldKeyRun
{
    std::vector<std::string> events;    // "@<sample> <status> <data1> <data2>", in order
    bool audioWasSilent = true;
};

std::string describe (juce::int64 sample, int status, int note, int velocity)
{
    return "@" + std::to_string (sample) + " " + juce::String::toHexString (status).toStdString()
         + " " + std::to_string (note) + " " + std::to_string (velocity);
}

/** Holds key 60 from the first sample on for the given number of samples, in blocks of
    512 (the last one shorter), with the input audio full of signal, and collects every
    MIDI message the instance sends back at its position in the whole run.
*/
HeldKeyRun holdKey (juce::AudioPluginInstance& instance, int totalSamples, FixedTempoPlayHead* playHead)
{
    HeldKeyRun run;
    instance.setPlayHead (playHead);
    instance.prepareToPlay (sampleRate, blockSize);

    const auto numChannels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const auto numSamples = juce::jmin (blockSize, totalSamples - start);
        buffer.setSize (numChannels, numSamples, false, false, true);

        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, numSamples);

        midi.clear();

        if (start == 0)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 0);    // not passed on
        }

        if (playHead != nullptr)
            playHead->setTimeInSamples (start);

        instance.processBlock (buffer, midi);

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            run.events.push_back (describe (start + metadata.samplePosition, message.getRawData()[0],
                                            message.getNoteNumber(), message.getVelocity()));
        }

        for (int channel = 0; channel < numChannels; ++channel)
            if (buffer.getMagnitude (channel, 0, numSamples) != 0.0f)
                run.audioWasSilent = false;
    }

    instance.releaseResources();
    instance.setPlayHead (nullptr);
    return run;
}

/** The messages the four-cell pattern must give over the run at this step length:
    a note-on at each switched-on cell's step start, its note-off when the countdown of
    step length x gate runs out (countdown - 1 samples after the note-on).
*/
std::vector<std::string> expectedFourCellEvents (int stepLength, int totalSamples)
{
    const auto countdown = (int) ((float) stepLength * FourCellPattern::gateLength);
    std::vector<std::string> events;

    for (juce::int64 step = 0; step * stepLength < totalSamples; ++step)
    {
        for (const auto& cell : FourCellPattern::cells)
        {
            if (step % FourCellPattern::numSteps != cell.index)
                continue;

            const auto noteOn = step * stepLength;
            events.push_back (describe (noteOn, 0x90, cell.note, cell.velocity));

            if (noteOn + countdown - 1 < totalSamples)
                events.push_back (describe (noteOn + countdown - 1, 0x80, cell.note, 0));
        }
    }

    return events;
}

void restoreState (juce::AudioPluginInstance& instance, const juce::String& xmlText)
{
    const auto hostState = StateChunk::toHostState (StateChunk::fromXmlText (xmlText));
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
}
}

TEST (HostedPlayback, FreshInstanceHoldingAKeyStaysSilent)
{
    CorvelHost host;
    juce::String error;
    auto instance = host.createInstance (sampleRate, blockSize, error);
    ASSERT_NE (nullptr, instance) << error;

    // Every cell is off by default: the held key and the controller are taken in and
    // nothing comes out, neither MIDI nor the input's signal.
    const auto run = holdKey (*instance, (int) sampleRate, nullptr);

    EXPECT_EQ (std::vector<std::string>(), run.events);
    EXPECT_TRUE (run.audioWasSilent);
}

struct TempoCase
{
    const char* name;
    juce::Optional<double> bpm;     // absent: the host's position carries no tempo
    bool transportPlaying;
    int sixteenthLength;            // samples at 48 kHz
};

void PrintTo (const TempoCase& tempo, std::ostream* out)
{
    *out << tempo.name;
}

class HostedTempo : public ::testing::TestWithParam<TempoCase> {};

TEST_P (HostedTempo, RestoredCellsPlayAtTheHostsTempo)
{
    const auto& tempo = GetParam();

    CorvelHost host;
    juce::String error;
    auto instance = host.createInstance (sampleRate, blockSize, error);
    ASSERT_NE (nullptr, instance) << error;

    restoreState (*instance, FourCellPattern::xmlText);

    FixedTempoPlayHead playHead (tempo.bpm, tempo.transportPlaying);
    const auto totalSamples = 2 * (int) sampleRate;
    const auto run = holdKey (*instance, totalSamples, &playHead);

    EXPECT_EQ (expectedFourCellEvents (tempo.sixteenthLength, totalSamples), run.events);
    EXPECT_TRUE (run.audioWasSilent);
}

INSTANTIATE_TEST_SUITE_P (Tempi, HostedTempo, ::testing::Values (
    TempoCase { "NoTempoFromHost",         {},    true,  6000 },
    TempoCase { "Bpm120",                  120.0, true,  6000 },
    TempoCase { "Bpm150TransportStopped",  150.0, false, 4800 }),
    [] (const auto& testParam) { return std::string (testParam.param.name); });
