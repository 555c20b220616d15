/*
 * Pushes the sequencer to its limits: a full list of sounding notes, absurd layer and tempo
 * values, and the two static conversions that turn settings into a step length and a note
 * countdown. The first and last tests call Sequencer directly with a hand-built LayerArray and
 * MidiBuffer, and eventsOf turns the block-relative positions into absolute samples. The middle
 * test runs the processor through PlaybackRig under a TempoPlayHead and checks every emitted
 * message block by block. Throughout, output must be three-byte note-on or note-off messages with
 * note and velocity at most 127, and step positions must stay between -1 and Layer::maxSteps.
 */
#include "PlaybackRig.h"
#include "TempoPlayHead.h"

#include "engine/Sequencer.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace
{
    // Copies each message's bytes and adds blockStart to its in-block position, so events from
    // successive process calls can be compared against absolute samples.
    std::vector<RecordedEvent> eventsOf (const juce::MidiBuffer& midi, int64_t blockStart)
    {
        std::vector<RecordedEvent> events;

        for (const auto metadata : midi)
            events.push_back ({ blockStart + metadata.samplePosition,
                                std::vector<juce::uint8> (metadata.data, metadata.data + metadata.numBytes) });

        return events;
    }

    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();
}

TEST (PlaybackLimits, FullNoteListEndsItsOldestNoteJustBeforeTheNewOne)
{
    // One step per sample (8 samples per beat, an eighth of a beat per step) and a gate
    // that would keep every note for a billion samples. Cell i of 30 sounds 60 + i.
    LayerArray layers;
    // Only A plays, so every event comes from its one note per sample.
    layers[1].isActive = layers[2].isActive = false;
    auto& a = layers[0];
    switchOnEveryCell (a, 1);
    a.scaleType = 0;
    a.numSteps = 30;
    a.rateIndex = 3;
    a.gateLength = 1.0e9f;

    constexpr auto samplesPerBeat = 8.0;
    constexpr auto capacity = Sequencer::maxActiveNotes;
    // The note of the step starting at a given sample: with one step per sample over 30 cells, the
    // pattern wraps every 30 samples.
    auto noteAt = [] (int64_t sample) { return (juce::uint8) (60 + sample % 30); };

    Sequencer sequencer;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // capacity samples fill the list exactly: one note-on per sample and none ended yet, hence
    // exactly capacity events.
    sequencer.process (midi, capacity, samplesPerBeat, layers);

    const auto filling = eventsOf (midi, 0);
    ASSERT_EQ ((int) filling.size(), capacity);
    ASSERT_TRUE (filling.back().isNoteOn());
    ASSERT_EQ (sequencer.getNumActiveNotes(), capacity);

    // The next note-on finds the list full: the oldest note (from sample 0) ends first.
    midi.clear();
    sequencer.process (midi, 1, samplesPerBeat, layers);

    // The forced note-off (status 0x80, velocity 0) comes before the new note-on at the same
    // sample.
    const std::vector<RecordedEvent> expected { { capacity, { 0x80, noteAt (0), 0 } },
                                                { capacity, { 0x90, noteAt (capacity), 102 } } };
    EXPECT_EQ (eventsOf (midi, capacity), expected);
    EXPECT_EQ (sequencer.getNumActiveNotes(), capacity);

    // And so on, note by note, the list never growing.
    midi.clear();
    sequencer.process (midi, 1000, samplesPerBeat, layers);

    const auto later = eventsOf (midi, capacity + 1);
    ASSERT_EQ (later.size(), 2000u);

    for (size_t i = 0; i < later.size(); i += 2)
    {
        // Each event pair i/2 falls at sample capacity + 1 + i/2 and ends the note begun capacity
        // samples earlier, first in and first out.
        const auto sample = capacity + 1 + (int64_t) i / 2;
        EXPECT_EQ (later[i], (RecordedEvent { sample, { 0x80, noteAt (sample - capacity), 0 } }));
        EXPECT_EQ (later[i + 1], (RecordedEvent { sample, { 0x90, noteAt (sample), 102 } }));
    }

    EXPECT_EQ (sequencer.getNumActiveNotes(), capacity);
}

TEST (PlaybackLimits, AbsurdSettingsStillPlayValidNotesFromValidCells)
{
    struct Case
    {
        const char* description;
        std::function<void (Layer&)> edit;
        // Left empty, the case plays at the 480 bpm default chosen below.
        juce::Optional<double> tempo = {};
    };

    const Case cases[] = {
        { "tempo 0",              [] (Layer&) {}, 0.0 },
        { "tempo -120",           [] (Layer&) {}, -120.0 },
        { "tempo NaN",            [] (Layer&) {}, std::numeric_limits<double>::quiet_NaN() },
        { "tempo infinite",       [] (Layer&) {}, std::numeric_limits<double>::infinity() },
        { "tempo 1e-300",         [] (Layer&) {}, 1.0e-300 },
        { "tempo 1e12",           [] (Layer&) {}, 1.0e12 },
        { "swing 1e9",            [] (Layer& l) { l.swing = 1.0e9f; } },
        { "swing -1e9",           [] (Layer& l) { l.swing = -1.0e9f; } },
        { "swing NaN",            [] (Layer& l) { l.swing = notANumber; } },
        { "swing infinite",       [] (Layer& l) { l.swing = infinity; } },
        { "swing -infinite",      [] (Layer& l) { l.swing = -infinity; } },
        { "gate 1e9",             [] (Layer& l) { l.gateLength = 1.0e9f; } },
        { "gate NaN",             [] (Layer& l) { l.gateLength = notANumber; } },
        { "gate -5",              [] (Layer& l) { l.gateLength = -5.0f; } },
        { "gate infinite",        [] (Layer& l) { l.gateLength = infinity; } },
        { "transpose INT_MAX",    [] (Layer& l) { l.transpose = INT_MAX; l.rootNote = INT_MAX; } },
        { "transpose INT_MIN",    [] (Layer& l) { l.transpose = INT_MIN; l.rootNote = INT_MIN; } },
        { "rootNote INT_MIN",     [] (Layer& l) { l.rootNote = INT_MIN; } },
        { "n INT_MIN",            [] (Layer& l) { for (auto& s : l.steps) s.n = INT_MIN; } },
        { "n INT_MAX",            [] (Layer& l) { for (auto& s : l.steps) s.n = INT_MAX; l.transpose = INT_MAX; } },
        { "v NaN and 1e30",       [] (Layer& l) { for (size_t i = 0; i < l.steps.size(); ++i) l.steps[i].v = i % 2 ? notANumber : 1.0e30f; } },
        { "numSteps INT_MIN",     [] (Layer& l) { l.numSteps = INT_MIN; } },
        { "numSteps 0",           [] (Layer& l) { l.numSteps = 0; } },
        { "numSteps -3",          [] (Layer& l) { l.numSteps = -3; } },
        { "numSteps 33",          [] (Layer& l) { l.numSteps = 33; } },
        { "numSteps INT_MAX",     [] (Layer& l) { l.numSteps = INT_MAX; } },
        { "rateIndex -1",         [] (Layer& l) { l.rateIndex = -1; } },
        { "rateIndex 99",         [] (Layer& l) { l.rateIndex = 99; } },
        { "rateIndex INT_MIN",    [] (Layer& l) { l.rateIndex = INT_MIN; } },
        { "scaleType 99",         [] (Layer& l) { l.scaleType = 99; } },
        { "scaleType INT_MIN",    [] (Layer& l) { l.scaleType = INT_MIN; } },
        { "octaveRange 0",        [] (Layer& l) { l.octaveRange = 0; } },
        { "octaveRange -5",       [] (Layer& l) { l.octaveRange = -5; } },
        { "octaveRange INT_MAX",  [] (Layer& l) { l.octaveRange = INT_MAX; } },
        { "direction INT_MIN",    [] (Layer& l) { l.direction = INT_MIN; } },
        { "everything at once",   [] (Layer& l)
          {
              l.numSteps = INT_MIN;
              l.swing = -infinity;
              l.gateLength = notANumber;
              l.transpose = INT_MIN;
              l.rootNote = INT_MAX;
              l.rateIndex = INT_MAX;
              l.scaleType = -7;
              l.octaveRange = INT_MAX;
              for (auto& s : l.steps) s.n = INT_MAX;
          }, 0.0 },
    };

    // Each case plays on all three layers, once in the fixed orders and once with
    // Random on every layer.
    const std::array<int, 3> directionSets[] = { { 0, 1, 2 }, { 3, 3, 3 } };

    for (const auto& c : cases)
    {
        for (const auto& directions : directionSets)
        {
            SCOPED_TRACE (std::string (c.description) + (directions[0] == 3 ? ", Random" : ", fixed orders"));

            // At 480 bpm unless the case says otherwise: steps of 750 to 2000 samples.
            TempoPlayHead playHead (c.tempo.hasValue() ? c.tempo : juce::Optional<double> (480.0));
            PlaybackRig rig;
            rig.processor.setPlayHead (&playHead);

            rig.editLayers ([&] (LayerArray& layers)
            {
                for (size_t i = 0; i < layers.size(); ++i)
                {
                    auto& l = layers[i];
                    switchOnEveryCell (l, 5);
                    l.isActive = true;
                    // rateIndex 3, 4 and 5 on A, B and C, so the three layers do not step
                    // together.
                    l.rateIndex = (int) i + 3;
                    l.direction = directions[i];
                    // The case's edit comes last, so it overrides the rateIndex, direction and
                    // cells set above.
                    c.edit (l);
                }
            });

            // Checks every message of each small block as it comes, so that a tempo in the
            // billions (six messages every sample) costs little.
            size_t numNoteOns = 0;

            auto playChecked = [&] (int numSamples)
            {
                for (int done = 0; done < numSamples; done += 64)
                {
                    rig.clearEvents();
                    // Cleared before each 64-sample block, so getEvents holds only that block's
                    // messages.
                    rig.processBlock (64);

                    for (const auto& e : rig.getEvents())
                    {
                        // An ASSERT inside this lambda returns only from the lambda. The test then
                        // goes on to its EXPECTs below.
                        ASSERT_EQ (e.bytes.size(), 3u) << e;
                        ASSERT_TRUE (e.bytes[0] == 0x90 || e.bytes[0] == 0x80) << e;
                        ASSERT_LE (e.getNote(), 127) << e;
                        ASSERT_LE (e.getVelocity(), 127) << e;
                        // Anything that is not a note-on must carry velocity 0.
                        ASSERT_TRUE (e.isNoteOn() || e.getVelocity() == 0) << e;
                        numNoteOns += e.isNoteOn() ? 1u : 0u;
                    }
                }
            };

            // A second key restarts the layers part-way (Backward from numSteps - 1).
            rig.pressKey (60);
            playChecked (4000);
            // Pressing 100 while 60 is held restarts the layers. Releasing 100 then stops them,
            // since only the latest key's release stops playback.
            rig.pressKey (100);
            playChecked (4000);
            rig.releaseKey (100);
            playChecked (2000);

            EXPECT_GE (numNoteOns, 6u) << "every layer sounds its first step at each key";

            // Between a Backward advance past step 0 of an empty pattern and the next step
            // start the position is -1, which names no cell; it is never beyond the cells.
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_GE (rig.processor.getPlayheadStep (i), -1);
                EXPECT_LT (rig.processor.getPlayheadStep (i), Layer::maxSteps);
            }
        }
    }
}

TEST (PlaybackLimits, StepLengthAndCountdownStayWithinRange)
{
    // The two conversions every absurd value goes through, at their extremes.
    struct Case { int rateIndex; float swing; int currentStep; double samplesPerBeat; int expectedLength; };

    const Case cases[] = {
        { 2, 0.0f,    0, std::numeric_limits<double>::infinity(),  INT_MAX },
        { 2, 0.0f,    0, std::numeric_limits<double>::quiet_NaN(), 1 },
        { 2, 0.0f,    0, -24000.0,                                 1 },
        { 2, 0.0f,    0, 0.0,                                      1 },
        { 0, 1.0e9f,  0, 24000.0,                                  INT_MAX },
        { 0, 1.0e9f,  1, 24000.0,                                  1 },
        { 0, -1.0e9f, 1, 24000.0,                                  INT_MAX },
        { 0, -1.0e9f, -1, 24000.0,                                 INT_MAX },   // -1 counts as odd
        { 0, notANumber,     0, 24000.0,                                  24000 },
        { 0, 0.5f,    0, 1.0e300,                                  INT_MAX },   // INT_MAX plus half of it
    };

    for (const auto& c : cases)
    {
        Layer layer;
        layer.rateIndex = c.rateIndex;
        layer.swing = c.swing;

        EXPECT_EQ (Sequencer::getStepLength (layer, c.currentStep, c.samplesPerBeat), c.expectedLength)
            << "swing " << c.swing << ", step " << c.currentStep << ", samples per beat " << c.samplesPerBeat;
    }

    // The countdown scales a step length by the gate, as in 6000 × 0.6 = 3600. Huge or infinite
    // gates clamp at INT_MAX, and NaN or negative gates give 0.
    EXPECT_EQ (Sequencer::getNoteCountdown (INT_MAX, 1.0e9f), INT_MAX);
    EXPECT_EQ (Sequencer::getNoteCountdown (INT_MAX, infinity), INT_MAX);
    EXPECT_EQ (Sequencer::getNoteCountdown (6000, notANumber), 0);
    EXPECT_EQ (Sequencer::getNoteCountdown (6000, -5.0f), 0);
    EXPECT_EQ (Sequencer::getNoteCountdown (6000, 0.6f), 3600);
}
