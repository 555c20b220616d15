/*
 * Checks that the playback engine's events match the reference's exactly, through
 * PlaybackComparison::run, on two kinds of scenario. makeScenario turns a hand-made EdgeCase,
 * which is a layer set-up, a fixed tempo and an optional per-block script, into a list of blocks,
 * and the first test plays every case under four block-size schedules. The second test builds
 * fifteen hundred scenarios from random bytes with PlaybackScenario::fromBytes. A failure names
 * the case and the schedule, or prints the input bytes in hex so the fuzzer can replay them.
 */
#include "PlaybackRig.h"

#include "tests/support/PlaybackComparison.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <random>

namespace
{
    // Two lowercase digits per byte, high nibble first: 0x3a becomes "3a".
    std::string toHex (const std::vector<uint8_t>& bytes)
    {
        static const char digits[] = "0123456789abcdef";
        std::string text;

        for (auto b : bytes)
            text += { digits[b >> 4], digits[b & 15] };

        return text;
    }

    /** A hand-made scenario: layers set up once, the same tempo throughout, a key pressed
        in the first block, then blocks cut by the sizes given (repeated in turn, and kept
        to a few dozen of the shortest steps) until at least minSamples have played. Each block can be changed by script before it plays;
        its layers are those the previous block ended with.
    */
    struct EdgeCase
    {
        const char* description;
        std::function<void (LayerArray&)> setUp;
        // At this default a 1/32 step is 10 samples long, so steps end every few blocks of any
        // schedule.
        double samplesPerBeat = 80.0;
        // Called with each block's index after its size, tempo and layers are filled in, and
        // before its size is capped.
        std::function<void (int blockIndex, PlaybackScenario::Block&)> script = {};
    };

    PlaybackScenario makeScenario (const EdgeCase& edgeCase, const std::vector<int>& blockSizes, int64_t minSamples)
    {
        PlaybackScenario scenario;
        // A fixed seed, so each scenario's draws are the same on every run and for both players.
        scenario.drawSeed = 20240611;

        LayerArray layers;
        edgeCase.setUp (layers);

        for (int64_t played = 0; played < minSamples;)
        {
            PlaybackScenario::Block block;
            const auto index = (int) scenario.blocks.size();
            // Sizes are used in turn and repeat: with { 7, 0, 64 }, block 3 is 7 samples long
            // again.
            block.numSamples = blockSizes[(size_t) index % blockSizes.size()];
            block.samplesPerBeat = edgeCase.samplesPerBeat;
            // Layers carry over from the previous block, so a script's edit stays in force until a
            // later block changes it.
            block.layers = scenario.blocks.empty() ? layers : scenario.blocks.back().layers;

            // Only the first block holds the key press, at its first sample.
            if (index == 0)
                block.incoming.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

            if (edgeCase.script)
                edgeCase.script (index, block);

            // The cap is applied after the script, so it is worked out from the tempo and layers
            // the script left.
            block.numSamples = juce::jmin (block.numSamples, PlaybackScenario::getQuickBlockSizeLimit (block.layers, block.samplesPerBeat));

            // Capped lengths are counted, so the loop ends only once minSamples have really
            // played; a 0 in the schedule adds an empty block and plays nothing.
            played += block.numSamples;
            scenario.blocks.push_back (std::move (block));
        }

        return scenario;
    }

    // Every cell of every layer is switched on with offset 5 before the case's own edit, which may
    // override it, as the single-note case does with offset 0.
    void everyLayer (LayerArray& layers, const std::function<void (Layer&, int)>& edit)
    {
        for (int i = 0; i < 3; ++i)
        {
            auto& l = layers[(size_t) i];
            l.isActive = true;
            switchOnEveryCell (l, 5);
            edit (l, i);
        }
    }

    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
}

TEST (PlaybackEvents, EdgesOfThePerSampleRulesPlayExactlyAsTheReference)
{
    // At 80 samples per beat a 1/32 step lasts 10 samples, a 1/4 step 80.
    const EdgeCase cases[] = {
        { "countdowns of 0 and 1 end in their own sample, after the note-on",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = 3; x.gateLength = i == 0 ? 0.0f : (i == 1 ? 0.1f : -2.0f); }); } },
        { "one note number on every layer, gate 2: the note-offs of one sample come newest first",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int) { switchOnEveryCell (x, 0); x.rateIndex = 3; x.gateLength = 2.0f; }); } },
        { "a full list of sounding notes ends its oldest at each new note",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = 3 + i % 3; x.gateLength = 1.0e9f; }); },
          8.0 },
        { "swing 1 makes odd steps one sample long; a shortened pattern is timed by its old step first",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = 3; x.swing = 1.0f; x.direction = i; x.gateLength = 0.7f; }); },
          80.0,
          [] (int index, PlaybackScenario::Block& b)
          {
              // Blocks 4, 13, 22 and so on swap each layer between 16 and 3 steps.
              if (index % 9 == 4)
                  for (auto& x : b.layers)
                      x.numSteps = x.numSteps == 16 ? 3 : 16;
          } },
        { "step counts outside 1..32 in every direction",
          [] (LayerArray& l)
          {
              // Zero, negative and over-range counts, one per layer.
              const int counts[] = { 0, -3, 40 };
              everyLayer (l, [&] (Layer& x, int i) { x.numSteps = counts[i]; x.rateIndex = 3; x.swing = 0.5f; x.octaveRange = 3; });
          },
          80.0,
          [] (int index, PlaybackScenario::Block& b)
          {
              // Every five blocks the direction moves on, from -1 to 4: blocks 0 to 4 get -1,
              // blocks 25 to 29 get 4, then the cycle repeats.
              for (auto& x : b.layers)
                  x.direction = (index / 5) % 6 - 1;
          } },
        { "Random in every octave range",
          [] (LayerArray& l)
          {
              // Octave ranges of 0, 2 and INT_MAX, one per layer, all with direction 3.
              const int ranges[] = { 0, 2, INT_MAX };
              everyLayer (l, [&] (Layer& x, int i) { x.direction = 3; x.octaveRange = ranges[i]; x.rateIndex = i; x.numSteps = 7; });
          },
          40.0 },
        { "saturated step lengths and countdowns",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.swing = i == 0 ? 1.0e9f : -1.0e9f; x.gateLength = 1.0e9f; }); },
          std::numeric_limits<double>::infinity() },
        { "a tempo change leaves counters beyond the new step length",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = i; x.swing = 0.3f; x.gateLength = 1.5f; }); },
          400.0,
          [] (int index, PlaybackScenario::Block& b) { b.samplesPerBeat = index % 6 < 3 ? 400.0 : 13.0; } },
        { "keys: a second key, a release of the first, of the second, a press and release in one block",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = 3; x.direction = i; x.gateLength = 3.0f; }); },
          80.0,
          [] (int index, PlaybackScenario::Block& b)
          {
              // A twelve-block cycle: block 3 presses a key on channel 2, block 5 releases 60,
              // block 7 sends a note-on of velocity 0, block 9 presses and releases 67 in one
              // block, and block 10 presses 60 again.
              switch (index % 12)
              {
                  case 3:  b.incoming.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90), 0); break;
                  case 5:  b.incoming.addEvent (juce::MidiMessage::noteOff (1, 60), 0); break;
                  case 7:  b.incoming.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 0), 0); break;
                  case 9:  b.incoming.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 1), 0);
                           b.incoming.addEvent (juce::MidiMessage::noteOff (1, 67), 0); break;
                  case 10: b.incoming.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); break;
                  default: break;
              }
          } },
        { "solo, mute and active flags changing between blocks",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.rateIndex = 2 + i; x.gateLength = 1.2f; }); },
          80.0,
          [] (int index, PlaybackScenario::Block& b)
          {
              // The layer index cycles through three and the flag through four, so over twelve
              // blocks every layer has every flag toggled.
              auto& x = b.layers[(size_t) index % 3];

              switch (index % 4)
              {
                  case 0:  x.isSoloed = ! x.isSoloed; break;
                  case 1:  x.isMuted = ! x.isMuted; break;
                  case 2:  x.isActive = ! x.isActive; break;
                  default: break;
              }
          } },
        { "prepareToPlay while notes sound",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int) { x.rateIndex = 3; x.gateLength = 4.0f; }); },
          80.0,
          [] (int index, PlaybackScenario::Block& b)
          {
              // Blocks 6, 16, 26 and so on reset first, and two blocks later a new key is pressed.
              b.resetFirst = index % 10 == 6;

              if (index % 10 == 8)
                  b.incoming.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), 0);
          } },
        { "NaN swing and gate, a tempo that makes every step one sample",
          [] (LayerArray& l) { everyLayer (l, [] (Layer& x, int i) { x.swing = notANumber; x.gateLength = i == 0 ? notANumber : 1.5f; x.direction = i + 1; }); },
          1.0e-3 },
    };

    // Whole blocks, single samples, and a jumble of sizes down to empty blocks.
    const std::vector<int> schedules[] = { { 512 }, { 1 }, { 7, 0, 64, 1, 3, 333, 2, 0, 100 }, { 4096 } };

    for (const auto& c : cases)
    {
        for (const auto& schedule : schedules)
        {
            SCOPED_TRACE (std::string (c.description) + ", blocks of " + std::to_string (schedule.front()) + "...");

            // At least 6000 samples per case and schedule; the schedule's first size names it in
            // the trace.
            const auto comparison = PlaybackComparison::run (makeScenario (c, schedule, 6000));
            EXPECT_TRUE (comparison.isIdentical()) << comparison.firstDifference;
            // A case that played no note-ons would match the reference trivially, so each one must
            // play some.
            EXPECT_GT (comparison.numNoteOns, 0);
        }
    }
}

TEST (PlaybackEvents, RandomScenariosPlayExactlyAsTheReference)
{
    // Thousands of scenarios of random settings, keys, edits, tempos and block sizes,
    // made from random bytes the way the playback fuzzer makes them from its input.
    // A failing one is printed as those bytes: saved to a file, the fuzzer replays it.
    std::mt19937 random (7031);
    // Inputs of 64 to 2048 bytes, each byte uniform over 0..255.
    std::uniform_int_distribution<int> lengths (64, 2048), bytes (0, 255);

    PlaybackComparison total;

    for (int i = 0; i < 1500; ++i)
    {
        std::vector<uint8_t> input ((size_t) lengths (random));

        for (auto& b : input)
            b = (uint8_t) bytes (random);

        const auto comparison = PlaybackComparison::run (PlaybackScenario::fromBytes (input.data(), input.size()));
        // ASSERT stops at the first mismatch, so only one scenario's bytes are ever printed.
        ASSERT_TRUE (comparison.isIdentical()) << "scenario " << i << ": " << comparison.firstDifference
                                               << "\nbytes: " << toHex (input);

        // Counts are summed over all scenarios to check below that, taken together, they exercised
        // note-ons, note-offs and draws.
        total.numNoteOns += comparison.numNoteOns;
        total.numNoteOffs += comparison.numNoteOffs;
        total.numDraws += comparison.numDraws;
    }

    // The scenarios were busy ones, in every respect that is compared.
    EXPECT_GT (total.numNoteOns, 100000);
    EXPECT_GT (total.numNoteOffs, 100000);
    EXPECT_GT (total.numDraws, 10000);
}
