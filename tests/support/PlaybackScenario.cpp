/*
 * Turns an arbitrary byte string into a PlaybackScenario by reading choices from ByteChoices:
 * first the draw seed, then the three layers and a tempo, then block after block. Blocks stop at
 * 48, at 24000 samples in all, or once the bytes run out after the first block. Each chooser mixes
 * ordinary values with ones far outside the editor's ranges, so both sequencers meet them. These
 * include zero, negatives, int extremes, NaN, infinities and floats built from raw bits. Between
 * blocks the bytes may reset playback, change the tempo or edit the layers, and every block after
 * the first may carry a few MIDI messages.
 */
#include "PlaybackScenario.h"

#include "ByteChoices.h"

#include "engine/Sequencer.h"

#include <climits>
#include <limits>

namespace
{
    // Together with maxTotalSamples these bound the work a single scenario can make, whatever its
    // bytes.
    constexpr int maxBlocks = 48;
    constexpr int64_t maxTotalSamples = 24000;

    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    // Mostly short steps, so that a few thousand samples hold many step starts, ends and
    // note-offs; sometimes a realistic tempo, sometimes one no host should send.
    double chooseSamplesPerBeat (ByteChoices& choices)
    {
        // Zero, negative, tiny, huge, infinite and NaN tempos sit here among two ordinary ones.
        static constexpr double unusual[] = { 24000.0, 22050.0, 6000.0, 0.0, -300.0, 0.3, 1.0e-300, 1.0e12,
                                              std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::quiet_NaN() };

        // Of the eight outcomes, one picks from the table above, one picks a host-like 400 to
        // 30000 samples per beat, and the other six pick 1 to 400.
        switch (choices.nextInt (0, 7))
        {
            case 0:  return choices.pick (unusual);
            // A byte adds a fraction in 1/256 steps: 1000 with a byte of 128 gives 1000.5.
            case 1:  return (double) choices.nextInt (400, 30000) + choices.nextByte() / 256.0;
            default: return (double) choices.nextInt (1, 400) + choices.nextByte() / 256.0;
        }
    }

    int chooseStepCount (ByteChoices& choices)
    {
        // Repeats make 16 and 32 likelier; 0, the negatives, 33, 40 and the int extremes all lie
        // outside 1 to 32.
        static constexpr int counts[] = { 1, 2, 3, 4, 5, 7, 8, 13, 16, 16, 31, 32, 32, 0, -1, -7, 33, 40, INT_MAX, INT_MIN };
        return choices.pick (counts);
    }

    int chooseRate (ByteChoices& choices)
    {
        // Repeats weight rates 2, 3 and 5; -1, 6, 99 and the int extremes lie outside 0 to 5.
        static constexpr int rates[] = { 0, 1, 2, 3, 4, 5, 2, 3, 5, 3, -1, 6, 99, INT_MIN, INT_MAX };
        return choices.pick (rates);
    }

    float chooseSwing (ByteChoices& choices)
    {
        static constexpr float swings[] = { 0.0f, 0.0f, 0.1f, 0.23f, 0.5f, 0.9f, 0.99f, 1.0f, 1.5f, -0.1f, -0.6f,
                                            -1.0f, -3.0f, 1.0e9f, -1.0e9f, notANumber, infinity, -infinity };

        // Now and then the float comes from raw bits, otherwise from the table, which includes NaN
        // and both infinities.
        return choices.nextBool (16) ? choices.nextFloatBits() : choices.pick (swings);
    }

    float chooseGate (ByteChoices& choices)
    {
        static constexpr float gates[] = { 0.6f, 0.1f, 0.5f, 1.0f, 1.7f, 2.0f, 4.0f, 10.0f, 100.0f, 1.0e6f, 1.0e9f,
                                           0.0f, 1.0e-4f, -1.0f, notANumber, infinity, -infinity };

        return choices.nextBool (16) ? choices.nextFloatBits() : choices.pick (gates);
    }

    int chooseDirection (ByteChoices& choices)
    {
        static constexpr int directions[] = { 0, 1, 2, 3, 0, 1, 2, 3, 3, -1, 4, 7, INT_MIN, INT_MAX };
        return choices.pick (directions);
    }

    int chooseOctaveRange (ByteChoices& choices)
    {
        static constexpr int ranges[] = { 1, 2, 3, 4, 1, 2, 3, 4, 0, -5, INT_MAX, INT_MIN };
        return choices.pick (ranges);
    }

    int chooseSmallOrExtreme (ByteChoices& choices, int smallLimit)
    {
        static constexpr int extremes[] = { INT_MAX, INT_MIN, INT_MAX - 11, INT_MIN + 5, 1000000, -1000000 };
        return choices.nextBool (12) ? choices.pick (extremes) : choices.nextInt (-smallLimit, smallLimit);
    }

    float chooseVelocity (ByteChoices& choices)
    {
        static constexpr float special[] = { 0.0f, 0.8f, 1.0f, 1.0e30f, -1.0f, notANumber, infinity };
        const auto byte = choices.nextByte();
        // Below 240 a byte maps linearly, so 200 gives 1.0 and 239 gives 1.195; the top 16 byte
        // values pick from the special values instead.
        return byte >= 240 ? choices.pick (special) : (float) byte / 200.0f;
    }

    void chooseCells (ByteChoices& choices, Layer& layer)
    {
        const auto onBits = choices.nextBits();
        const auto allOn = choices.nextBool (64);

        for (size_t i = 0; i < layer.steps.size(); ++i)
        {
            auto& cell = layer.steps[i];
            // Step i takes bit i % 32 of one drawn word, and allOn, when drawn, turns every step
            // on whatever the bits say.
            cell.act = allOn || ((onBits >> (i % 32)) & 1) != 0;
            // Note offsets mostly lie within ±40, otherwise at or near the int extremes.
            cell.n = chooseSmallOrExtreme (choices, 40);
            cell.v = chooseVelocity (choices);
        }
    }

    void chooseLayer (ByteChoices& choices, Layer& layer)
    {
        layer.isActive = choices.nextBool (200);
        layer.isMuted = choices.nextBool (48);
        layer.isSoloed = choices.nextBool (40);
        layer.numSteps = chooseStepCount (choices);
        layer.rateIndex = chooseRate (choices);
        layer.swing = chooseSwing (choices);
        layer.gateLength = chooseGate (choices);
        layer.direction = chooseDirection (choices);
        layer.octaveRange = chooseOctaveRange (choices);
        // Scale types from -1 to 5, so one value below the range is included.
        layer.scaleType = choices.nextInt (-1, 5);
        layer.rootNote = chooseSmallOrExtreme (choices, 12);
        layer.transpose = chooseSmallOrExtreme (choices, 24);
        chooseCells (choices, layer);
    }

    /** One setting of one layer, as an edit between two blocks would make it. */
    void editLayers (ByteChoices& choices, LayerArray& layers)
    {
        // One of the three layers, chosen afresh for each edit.
        auto& layer = layers[(size_t) choices.nextInt (0, 2)];

        // Twelve outcomes: the first eleven change one setting or all the cells, and the last
        // re-chooses the whole layer.
        switch (choices.nextInt (0, 11))
        {
            case 0:  layer.isActive = ! layer.isActive; break;
            case 1:  layer.isMuted = ! layer.isMuted; break;
            case 2:  layer.isSoloed = ! layer.isSoloed; break;
            case 3:  layer.numSteps = chooseStepCount (choices); break;
            case 4:  layer.rateIndex = chooseRate (choices); break;
            case 5:  layer.swing = chooseSwing (choices); break;
            case 6:  layer.gateLength = chooseGate (choices); break;
            case 7:  layer.direction = chooseDirection (choices); break;
            case 8:  layer.octaveRange = chooseOctaveRange (choices); break;
            // Flips whether one of steps 0 to 31 is on.
            case 9:  layer.steps[(size_t) choices.nextInt (0, 31)].act ^= true; break;
            case 10: chooseCells (choices, layer); break;
            default: chooseLayer (choices, layer); break;
        }
    }

    int chooseBlockSize (ByteChoices& choices)
    {
        static constexpr int sizes[] = { 0, 1, 1, 2, 3, 5, 16, 64, 100, 256, 512, 512, 1000, 2048, 4096 };
        // Sizes 0 and 1 are included so that empty and single-sample blocks occur; repeats weight
        // 1 and 512.
        return choices.nextBool (64) ? choices.nextInt (0, 1500) : choices.pick (sizes);
    }

    /** A key message most of the time, on a few keys so that releases meet the key held;
        now and then something a sequencer must ignore.
    */
    juce::MidiMessage chooseMessage (ByteChoices& choices)
    {
        static constexpr int keys[] = { 36, 48, 60, 64, 67, 72 };
        // Mostly channel 1 and the few listed keys, so that a release often matches the key being
        // held.
        const auto channel = choices.nextBool (200) ? 1 : choices.nextInt (1, 16);
        const auto key = choices.nextBool (220) ? choices.pick (keys) : choices.nextInt (0, 127);

        switch (choices.nextInt (0, 9))
        {
            case 0: case 1: case 2: case 3:
                return juce::MidiMessage::noteOn (channel, key, (juce::uint8) choices.nextInt (1, 127));
            case 4: case 5: case 6:
                return juce::MidiMessage::noteOff (channel, key);
            case 7:
                // A note-on with velocity 0, which MIDI treats as a release.
                return juce::MidiMessage::noteOn (channel, key, (juce::uint8) 0);
            case 8:
                return juce::MidiMessage::controllerEvent (channel, choices.nextInt (0, 127), choices.nextInt (0, 127));
            default:
                return juce::MidiMessage::programChange (channel, choices.nextInt (0, 127));
        }
    }
}

PlaybackScenario PlaybackScenario::fromBytes (const uint8_t* data, size_t size)
{
    ByteChoices choices (data, size);
    PlaybackScenario scenario;
    // The seed is read before anything else.
    scenario.drawSeed = (int64_t) choices.nextBits();

    LayerArray layers;

    for (auto& layer : layers)
        chooseLayer (choices, layer);

    auto samplesPerBeat = chooseSamplesPerBeat (choices);
    // The loop below ends at maxBlocks, at maxTotalSamples or when the bytes are used up. An empty
    // input still yields one block, because the first block does not wait on the bytes.
    int64_t totalSamples = 0;

    // The first block always presses a key; the rest of the bytes decide the rest.
    while ((int) scenario.blocks.size() < maxBlocks && totalSamples < maxTotalSamples
           && (scenario.blocks.empty() || ! choices.isExhausted()))
    {
        const auto isFirst = scenario.blocks.empty();
        Block block;
        // A reset is never chosen for the first block, which already starts from a fresh state.
        block.resetFirst = ! isFirst && choices.nextBool (6);

        if (choices.nextBool (24))
            samplesPerBeat = chooseSamplesPerBeat (choices);

        // The first block plays the layers as first chosen; each later block may bring up to four
        // edits.
        for (int edits = 0; ! isFirst && edits < 4 && choices.nextBool (64); ++edits)
            editLayers (choices, layers);

        block.samplesPerBeat = samplesPerBeat;
        // The block keeps its own copy of the layers, so edits made for later blocks leave it as
        // it was.
        block.layers = layers;
        // Takes the smallest of the chosen size, the quick limit and the samples left: 4096 chosen
        // with a limit of 640 and 23800 samples already used gives 200.
        block.numSamples = (int) juce::jmin ((int64_t) chooseBlockSize (choices),
                                             (int64_t) getQuickBlockSizeLimit (layers, samplesPerBeat),
                                             maxTotalSamples - totalSamples);

        // A message may sit anywhere in its block: playback takes them all first.
        auto addMessage = [&] (const juce::MidiMessage& message)
        {
            // The position lies in 0 to numSamples - 1; jmax keeps the upper bound at 0 for an
            // empty block, so its messages land at 0.
            block.incoming.addEvent (message, choices.nextInt (0, juce::jmax (0, block.numSamples - 1)));
        };

        if (isFirst)
        {
            // Key 60 at velocity 100 on channel 1, so every scenario starts with a key held.
            addMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
        }
        else
        {
            // Later blocks sometimes carry one to three messages and otherwise none.
            const auto numMessages = choices.nextBool (96) ? choices.nextInt (1, 3) : 0;

            for (int i = 0; i < numMessages; ++i)
                addMessage (chooseMessage (choices));
        }

        totalSamples += block.numSamples;
        scenario.blocks.push_back (std::move (block));
    }

    return scenario;
}

int PlaybackScenario::getQuickBlockSizeLimit (const LayerArray& layers, double samplesPerBeat)
{
    // Starts at INT_MAX so that the first measured length always replaces it.
    auto shortestStep = INT_MAX;

    // Step indices 0 and 1 are measured for each layer, and the shortest of the six lengths is
    // kept.
    for (const auto& layer : layers)
        for (int parity = 0; parity < 2; ++parity)
            shortestStep = juce::jmin (shortestStep, Sequencer::getStepLength (layer, parity, samplesPerBeat));

    // The product is taken in 64 bits so that it cannot overflow, then held between 64 and
    // INT_MAX. A shortest step of 20 gives 640, a step of 1 or below gives 64, and INT_MAX stays
    // INT_MAX.
    return (int) juce::jlimit ((int64_t) 64, (int64_t) INT_MAX, (int64_t) shortestStep * 32);
}
