#include "PlaybackRig.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    struct KeyChange
    {
        int64_t sample;
        int note;
        bool press;
    };

    // Presses, a second key taking over, a release with notes still sounding, a silent gap
    // and a last press, over two and a half seconds at 48 kHz.
    const std::vector<KeyChange> keyChanges {
        { 1000, 60, true }, { 30001, 67, true }, { 52345, 67, false }, { 61000, 55, true },
        { 61000, 55, false }, { 70000, 72, true }, { 110007, 60, false }, { 118111, 72, false },
    };

    constexpr int64_t totalSamples = 120000;

    void setUpRichLayers (PlaybackRig& rig)
    {
        rig.editLayers ([] (LayerArray& layers)
        {
            auto& a = layers[0];
            switchOnEveryCell (a, 3);
            a.rateIndex = 2;
            a.swing = 0.23f;
            a.gateLength = 1.7f;
            a.octaveRange = 2;

            auto& b = layers[1];
            b.isActive = true;
            switchOnEveryCell (b, -2);
            b.steps[3].act = b.steps[5].act = false;
            b.steps[4].v = 0.35f;
            b.rateIndex = 4;
            b.swing = -0.1f;
            b.gateLength = 0.35f;
            b.direction = 2;
            b.numSteps = 7;
            b.scaleType = 3;

            auto& c = layers[2];
            c.isActive = true;
            switchOnEveryCell (c, 5);
            c.rateIndex = 3;
            c.swing = 0.5f;
            c.gateLength = 2.0f;
            c.direction = 1;
            c.numSteps = 5;
            c.octaveRange = 3;
            c.scaleType = 4;
            c.transpose = -12;
        });
    }

    /** Plays the key changes with blocks whose sizes nextBlockSize gives, cutting a block
        short wherever a key change falls, so that every key change starts a block.
    */
    template <typename BlockSizes>
    std::vector<RecordedEvent> play (BlockSizes nextBlockSize)
    {
        PlaybackRig rig;
        setUpRichLayers (rig);

        size_t nextKey = 0;

        while (rig.getPosition() < totalSamples)
        {
            while (nextKey < keyChanges.size() && keyChanges[nextKey].sample == rig.getPosition())
            {
                const auto& k = keyChanges[nextKey++];

                if (k.press)
                    rig.pressKey (k.note);
                else
                    rig.releaseKey (k.note);
            }

            auto end = std::min (totalSamples, rig.getPosition() + nextBlockSize());

            if (nextKey < keyChanges.size())
                end = std::min (end, keyChanges[nextKey].sample);

            rig.processBlock ((int) (end - rig.getPosition()));
        }

        return rig.getEvents();
    }
}

TEST (PlaybackBlockSizes, OutputIsTheSameWhateverTheBlockSizes)
{
    const auto reference = play ([] { return 512; });

    ASSERT_GT (reference.size(), 100u);

    for (int blockSize : { 1, 7, 64, 4096 })
    {
        SCOPED_TRACE ("blocks of " + std::to_string (blockSize));
        EXPECT_EQ (play ([=] { return blockSize; }), reference);
    }

    // A host may vary its block size from call to call, down to empty blocks.
    std::mt19937 random (20240611);
    std::uniform_int_distribution<int> sizes (0, 1500);

    SCOPED_TRACE ("a random mix of block sizes");
    EXPECT_EQ (play ([&] { return sizes (random); }), reference);
}
