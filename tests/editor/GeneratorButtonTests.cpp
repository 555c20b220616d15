// GEN and GEN ALL as the window runs them: which layers change, where each layer's lock
// flags come from, and what the controls show afterwards. The drawing rules themselves
// are tested with a seeded generator in the generator tests.

#include "InteractionTestSupport.h"

using namespace EditorTestSupport;
using namespace InteractionTestSupport;

namespace
{
    const char* const lockRows[] = { "rate", "root", "trans", "scale", "steps", "dir", "oct", "gate", "swing" };

    juce::Button& button (juce::Component& editor, const juce::String& name, int rowOffset = 0)
    {
        auto* b = dynamic_cast<juce::Button*> (rowOffset == 0 ? childNamed (editor, name)
                                                              : rowPart (editor, name, rowOffset));
        jassert (b != nullptr);
        return *b;
    }

    /** Settings that the generator never draws, so a layer still holding them was not
        given new ones. */
    void giveUndrawableSettings (Layer& l)
    {
        l.gateLength = 1.5f;
        l.swing = 0.45f;
        l.rateIndex = 5;
        l.numSteps = 40;
        l.direction = 3;
        l.octaveRange = 4;
        l.scaleType = 4;
        l.rootNote = 11;
        l.transpose = 30;
    }

    void setAllLocks (Layer& l, bool locked)
    {
        l.rateLocked = l.scaleLocked = l.rootLocked = l.transLocked = l.stepsLocked
            = l.dirLocked = l.octLocked = l.gateLocked = l.swingLocked = locked;
    }

    void expectSettingsKept (const Layer& actual, const Layer& before)
    {
        auto expected = before;
        expected.steps = actual.steps;
        EXPECT_EQ (describeDifferences (actual, expected), juce::String());
    }

    /** Every generated setting lies in the generator's own ranges. */
    void expectGeneratedSettings (const Layer& l)
    {
        EXPECT_TRUE (l.gateLength >= 0.3f && l.gateLength < 0.7f) << l.gateLength;
        EXPECT_TRUE (l.swing >= 0.0f && l.swing < 0.25f) << l.swing;
        EXPECT_TRUE (l.rateIndex >= 0 && l.rateIndex <= 3) << l.rateIndex;
        EXPECT_TRUE (l.numSteps >= 8 && l.numSteps <= 32) << l.numSteps;
        EXPECT_TRUE (l.octaveRange == 1 || l.octaveRange == 2) << l.octaveRange;
        EXPECT_TRUE (l.transpose == -12 || l.transpose == 0 || l.transpose == 12) << l.transpose;
    }

    /** The cells were cleared first: every cell left off holds the cleared values. */
    void expectCellsRefilled (const Layer& l)
    {
        for (int i = 0; i < Layer::maxSteps; ++i)
        {
            const auto& cell = l.steps[(size_t) i];

            if (! cell.act)
            {
                EXPECT_EQ (cell.n, 0) << "cell " << i;
                EXPECT_EQ (cell.v, 0.8f) << "cell " << i;
            }
        }
    }
}

TEST (GeneratorButtons, GenChangesOnlyTheCurrentLayerAndTakesItsLocksFromTheButtons)
{
    KestrelAudioProcessor processor;
    auto layers = distinctLayers();
    giveUndrawableSettings (layers[1]);
    setLayers (processor, layers);

    OpenEditor editor (processor);
    click (button (*editor, "LAYER B"));

    for (const auto* row : lockRows)
        click (button (*editor, row, 2));

    // The stored flags change behind the window's back (a restore while it is open):
    // the buttons, which still show every setting locked, are what counts.
    processor.layers.edit ([] (LayerArray& l) { setAllLocks (l[1], false); });
    const auto before = processor.layers.getLayers();

    click (button (*editor, "GEN A"));

    const auto after = processor.layers.getLayers();
    expectSameLayers ({ after[0], before[1], after[2] }, { before[0], before[1], before[2] }, "A and C untouched");

    auto lockedB = before[1];
    setAllLocks (lockedB, true);
    expectSettingsKept (after[1], lockedB);
    expectCellsRefilled (after[1]);

    // The controls show B: its kept settings and its locks.
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (rowPart (*editor, "rate", 1))->getSelectedId(), 6);
    EXPECT_EQ (dynamic_cast<juce::Slider*> (rowPart (*editor, "steps", 1))->getValue(), 32.0);

    for (const auto* row : lockRows)
        EXPECT_TRUE (button (*editor, row, 2).getToggleState()) << row;
}

TEST (GeneratorButtons, GenAllUsesTheStoredLocksForTheOtherLayers)
{
    KestrelAudioProcessor processor;
    auto layers = distinctLayers();

    for (auto& l : layers)
        giveUndrawableSettings (l);

    setAllLocks (layers[0], true);
    setAllLocks (layers[1], false);
    setLayers (processor, layers);

    OpenEditor editor (processor);
    click (button (*editor, "LAYER C"));
    click (button (*editor, "CHAOS MODE"));

    // C's buttons: only rate and gate locked, whatever C's stored flags say by then.
    for (const auto* row : lockRows)
        if (button (*editor, row, 2).getToggleState() != (juce::String (row) == "rate" || juce::String (row) == "gate"))
            click (button (*editor, row, 2));

    processor.layers.edit ([] (LayerArray& l) { setAllLocks (l[2], true); });
    const auto before = processor.layers.getLayers();

    click (button (*editor, "GEN ALL"));
    const auto after = processor.layers.getLayers();

    // A: every setting locked by its stored flags; only its cells are new.
    expectSettingsKept (after[0], before[0]);
    expectCellsRefilled (after[0]);

    // B: nothing locked, so every setting was drawn anew; its flags stay as stored.
    expectGeneratedSettings (after[1]);
    expectCellsRefilled (after[1]);
    EXPECT_FALSE (after[1].rateLocked || after[1].stepsLocked || after[1].transLocked);

    // C: the buttons' flags; rate and gate kept, the rest drawn.
    const auto& c = after[2];
    EXPECT_TRUE (c.rateLocked && c.gateLocked);
    EXPECT_FALSE (c.scaleLocked || c.rootLocked || c.transLocked || c.stepsLocked
                  || c.dirLocked || c.octLocked || c.swingLocked);
    EXPECT_EQ (c.rateIndex, 5);
    EXPECT_EQ (c.gateLength, 1.5f);
    EXPECT_TRUE (c.numSteps >= 8 && c.numSteps <= 32) << c.numSteps;
    EXPECT_TRUE (c.transpose == -12 || c.transpose == 0 || c.transpose == 12) << c.transpose;

    // The switches and flags that the generator never writes.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (after[i].isActive, before[i].isActive) << i;
        EXPECT_EQ (after[i].isMuted, before[i].isMuted) << i;
        EXPECT_EQ (after[i].isSoloed, before[i].isSoloed) << i;
    }

    // In chaos mode every cell on holds a note of the four octaves and a strong velocity.
    for (const auto& layer : after)
    {
        for (const auto& cell : layer.steps)
        {
            if (cell.act)
            {
                EXPECT_TRUE (cell.n >= -24 && cell.n <= 24 && cell.v >= 0.6f && cell.v <= 1.0f);
            }
        }
    }

    // The controls show C afterwards.
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (rowPart (*editor, "rate", 1))->getSelectedId(), 6);
    EXPECT_EQ (dynamic_cast<juce::Slider*> (rowPart (*editor, "steps", 1))->getValue(), (double) c.numSteps);
    EXPECT_FALSE (button (*editor, "steps", 2).getToggleState());
}

TEST (GeneratorButtons, AStateTheHostRestoresWhileTheWindowIsOpenIsShownBeforeGenReadsTheLocks)
{
    // Layer B of the restored state has "1/16 T" and 7 steps, both locked. Whether the
    // window's timer ticks before the click or not, GEN B must keep them: the lock
    // buttons show the restored layer first, quietly, and B stays the layer shown.
    for (const auto tickFirst : { true, false })
    {
        SCOPED_TRACE (tickFirst ? "timer ticks, then GEN" : "GEN before any tick");

        KestrelAudioProcessor processor;
        OpenEditor editor (processor);
        click (button (*editor, "LAYER B"));

        juce::MemoryBlock chunk;
        {
            KestrelAudioProcessor saved;
            saved.layers.edit ([] (LayerArray& l)
            {
                l[1].rateIndex = 5;
                l[1].numSteps = 7;
                l[1].rateLocked = true;
                l[1].stepsLocked = true;
            });
            saved.getStateInformation (chunk);
        }

        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        const auto restored = processor.layers.getLayers();

        if (tickFirst)
        {
            dynamic_cast<juce::Timer&> (*editor).timerCallback();

            // Shown without writing anything into the layers.
            expectSameLayers (processor.layers.getLayers(), restored);
            EXPECT_TRUE (button (*editor, "LAYER B").getToggleState());
            EXPECT_EQ (button (*editor, "GEN A").getButtonText(), "GEN B");
            EXPECT_EQ (dynamic_cast<juce::ComboBox*> (rowPart (*editor, "rate", 1))->getSelectedId(), 6);
            EXPECT_EQ (dynamic_cast<juce::Slider*> (rowPart (*editor, "steps", 1))->getValue(), 7.0);
            EXPECT_TRUE (button (*editor, "rate", 2).getToggleState());
            EXPECT_TRUE (button (*editor, "steps", 2).getToggleState());
            EXPECT_FALSE (button (*editor, "gate", 2).getToggleState());
        }

        click (button (*editor, "GEN A"));   // the button's name; its text says "GEN B"

        const auto after = processor.layers.getLayers();
        EXPECT_EQ (after[1].rateIndex, 5);
        EXPECT_EQ (after[1].numSteps, 7);
        EXPECT_TRUE (after[1].rateLocked);
        EXPECT_TRUE (after[1].stepsLocked);
        EXPECT_EQ (describeDifferences (after[0], restored[0]), juce::String());
        EXPECT_EQ (describeDifferences (after[2], restored[2]), juce::String());
    }
}
