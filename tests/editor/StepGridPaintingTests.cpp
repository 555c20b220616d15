// What the window paints: its frame, the current layer's cells with their note bars,
// outlines and beat lines, the white playhead taken from playback, the cells drawn for
// unusual step counts, and the generator labels that the refresh timer keeps current.

#include "InteractionTestSupport.h"

using namespace EditorTestSupport;
using namespace InteractionTestSupport;
using namespace TestSupport;

namespace
{
    // Opaque ARGB colours the paint is expected to produce; as plain juce::uint32 literals they
    // select Expected's exact-match constructor.
    constexpr juce::uint32 background = 0xff121212;
    constexpr juce::uint32 panel = 0xff1e1e1e;
    constexpr juce::uint32 stepOff = 0xff434343;
    constexpr juce::uint32 accent = 0xff00c4ff;
    constexpr juce::uint32 white = 0xffffffff;

    // Cell fills: the cell's colour at alpha 76 when on, 26 when off.
    const auto offFill = over (background, 0x1a434343);
    const auto onFill = over (background, 0x4c00c4ff);
    // The playhead cell swaps its colour for white but keeps the on/off alpha, so these differ
    // from onFill and offFill only in the blended colour.
    const auto playheadOffFill = over (background, 0x1affffff);
    const auto playheadOnFill = over (background, 0x4cffffff);

    // At 1150 x 650 with 16 steps the grid is (240, 270, 900, 370) and cell j starts at
    // 240 + 56.25 j, 54.25 wide; this is a column well inside it.
    int cellCentre (int j)  { return 240 + (int) (56.25 * j) + 27; }

    /** A pixel's expected colour: opaque fills land exactly, blends within rounding. */
    struct Expected
    {
        // Both constructors are implicit, so a case may give either a uint32 literal (the u suffix
        // on 0xff191919u picks this one) or the juce::Colour that over() returns.
        Expected (juce::uint32 opaque) : colour (opaque), tolerance (0) {}
        Expected (juce::Colour blended) : colour (blended), tolerance (2) {}

        juce::Colour colour;
        int tolerance;
    };

    struct PixelCase
    {
        const char* what;
        int x, y;
        Expected expected;
    };

    // EXPECT rather than ASSERT, so every case is checked and each failure names its case, its
    // pixel, and the actual and expected colours.
    void expectPixels (const juce::Image& image, std::initializer_list<PixelCase> cases)
    {
        for (const auto& c : cases)
        {
            const auto actual = image.getPixelAt (c.x, c.y);
            EXPECT_TRUE (isNear (actual, c.expected.colour, c.expected.tolerance))
                << c.what << " at (" << c.x << ", " << c.y << "): " << describe (actual)
                << ", expected " << describe (c.expected.colour);
        }
    }

    /** How many cells a grid row shows: runs of pixels in a cell's fill colour. */
    int countCells (const juce::Image& image, int y)
    {
        int cells = 0;
        bool inCell = false;

        // The grid spans x 240 to 1139 (240 + 900); a count is added at each switch from a
        // non-fill pixel to a fill pixel, so gaps and beat lines separate cells.
        for (int x = 240; x < 1140; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Only off fills are recognised, with or without the playhead, so callers count rows
            // whose cells are all off.
            const auto isFill = isNear (pixel, offFill) || isNear (pixel, playheadOffFill);

            if (isFill && ! inCell)
                ++cells;

            inCell = isFill;
        }

        return cells;
    }
}

TEST (StepGridPainting, ShowsTheFrameAndEachCellsStateNoteAndThePlayhead)
{
    KestrelAudioProcessor processor;

    processor.layers.edit ([] (LayerArray& l)
    {
        auto& steps = l[0].steps;
        // The first field is what the case labels call n; the last is the step's act flag.
        steps[1] = { 0, 0.8f, true };
        steps[2] = { -24, 0.8f, false };
        steps[3] = { -24, 0.8f, true };
        steps[5] = { 24, 0.8f, false };
        steps[6] = { 24, 0.8f, true };
        // 1000, INT_MIN and INT_MAX are expected to draw like +24 or -24: a full-height bar or the
        // 4-px bar.
        steps[7] = { 1000, 0.8f, false };
        steps[8] = { INT_MIN, 0.8f, false };
        steps[10] = { INT_MAX, 0.8f, true };
    });

    // The ASSERT stops the test if playback did not reach step 9, so the pixel cases below only
    // ever judge the paint.
    playToStep (processor, 9);
    ASSERT_EQ (processor.getPlayheadStep (0), 9);

    OpenEditor editor (processor);
    const auto image = render (*editor);

    // Cell 3 starts at 240 + 56.25 * 3 = 408.75 and cell 2 ends at 352.5 + 54.25 = 406.75, leaving
    // 407 in the gap; cell 4 starts at 465, so 464 holds the beat line before it and 463 the gap.
    // Cell 8 starts at 690, which puts its line at 689.
    expectPixels (image, {
        { "sidebar",                         214, 300, 0xff191919u },
        { "sidebar edge line",               220, 300, over (background, 0x3300c4ff) },
        { "beside the sidebar",              225, 300, background },
        { "top panel",                       232, 250, panel },
        { "top panel frame, left",           230, 250, over (panel, 0x4c00c4ff) },
        { "top panel frame, bottom",         650, 259, over (panel, 0x4c00c4ff) },
        { "margin above the grid",           600, 265, background },

        { "off cell",                        cellCentre (0), 300, offFill },
        { "off cell above its bar",          cellCentre (0), 450, offFill },
        { "off cell's bar, n = 0",           cellCentre (0), 460, stepOff },
        { "on cell",                         cellCentre (1), 300, onFill },
        { "on cell's bar",                   cellCentre (1), 600, accent },
        { "on cell's outline",               cellCentre (1), 270, background },

        { "n = -24, off: 4-px bar",          cellCentre (2), 636, stepOff },
        { "n = -24, off: bar's third row",   cellCentre (2), 638, stepOff },
        { "n = -24, off: above the bar",     cellCentre (2), 635, offFill },
        { "n = -24, on: 4-px bar",           cellCentre (3), 637, accent },
        { "n = -24, on: above the bar",      cellCentre (3), 635, onFill },
        { "n = 24, off: full height",        cellCentre (5), 272, stepOff },
        { "n = 24, on: full height",         cellCentre (6), 272, accent },
        { "n = 1000: full height",           cellCentre (7), 272, stepOff },
        { "n = INT_MIN: 4-px bar",           cellCentre (8), 637, stepOff },
        { "n = INT_MIN: above the bar",      cellCentre (8), 635, offFill },
        { "n = INT_MAX, on: full height",    cellCentre (10), 272, accent },

        { "playhead cell, off",              cellCentre (9), 300, playheadOffFill },
        { "playhead cell's bar",             cellCentre (9), 600, white },

        { "gap between cells 2 and 3",       407, 300, background },
        { "gap in front of cell 4",          463, 300, background },
        { "beat line in front of cell 4",    464, 300, over (background, 0x33ffffff) },
        { "beat line in front of cell 8",    689, 500, over (background, 0x33ffffff) },
        { "no beat line in front of cell 3", 407, 500, background },
        { "no beat line in front of cell 0", 239, 500, background },
    });
}

TEST (StepGridPainting, ThePlayheadKeepsTheCellsTransparencyAndShowsOnlyWithinTheCells)
{
    KestrelAudioProcessor processor;
    // Only step 3 is on; the steps before it stay off, so cell 2's bar keeps the off colour.
    processor.layers.edit ([] (LayerArray& l) { l[0].steps[3].act = true; });
    playToStep (processor, 3);

    OpenEditor editor (processor);

    expectPixels (render (*editor), {
        { "playhead on an on cell", cellCentre (3), 300, playheadOnFill },
        { "its bar",                cellCentre (3), 600, white },
        { "the cell before",        cellCentre (2), 600, stepOff },
    });

    // Shortening the layer leaves the published step (3) beyond the two cells drawn.
    processor.layers.edit ([] (LayerArray& l) { l[0].numSteps = 2; });
    const auto image = render (*editor);

    // Row 600 crosses the cell bars. No white pixel there means the playhead is not drawn outside
    // the two cells.
    for (int x = 240; x < 1140; ++x)
        ASSERT_NE (image.getPixelAt (x, 600).getARGB(), white) << "white at x " << x;

    EXPECT_EQ (countCells (image, 300), 2);
}

TEST (StepGridPainting, DrawsThePlayableCellsAndAtLeastOne)
{
    struct CountCase { int numSteps, cellsDrawn; };

    // Expected counts are clamped to 1..32: 33, 40 and INT_MAX give 32; 0, negatives and INT_MIN
    // give a single cell.
    const CountCase cases[] = {
        { 16, 16 }, { 1, 1 }, { 32, 32 }, { 33, 32 }, { 40, 32 }, { INT_MAX, 32 },
        { 0, 1 }, { -7, 1 }, { INT_MIN, 1 },
    };

    for (const auto& c : cases)
    {
        // A fresh processor for each case, so no layer state carries over between counts.
        KestrelAudioProcessor processor;
        processor.layers.edit ([&c] (LayerArray& l) { l[0].numSteps = c.numSteps; });

        OpenEditor editor (processor);
        const auto image = render (*editor);

        EXPECT_EQ (countCells (image, 300), c.cellsDrawn) << "numSteps " << c.numSteps;

        // The last cell ends 2 px short of the grid's right edge (1140) whatever the count.
        EXPECT_TRUE (isNear (image.getPixelAt (1136, 300), c.cellsDrawn == 1 ? playheadOffFill : offFill))
            << "numSteps " << c.numSteps;
        EXPECT_EQ (image.getPixelAt (1139, 300).getARGB(), background) << "numSteps " << c.numSteps;
    }
}

TEST (StepGridPainting, TheGridShowsTheLayerThatIsCurrentWhenPainted)
{
    KestrelAudioProcessor processor;
    processor.layers.edit ([] (LayerArray& l) { l[1].steps[1] = { 24, 0.8f, true }; });

    OpenEditor editor (processor);
    // Layer A is current when the editor opens, so layer B's on step does not show.
    EXPECT_TRUE (isNear (render (*editor).getPixelAt (cellCentre (1), 300), offFill));

    click (*childNamed (*editor, "LAYER B"));
    // Step 1 of layer B has n = 24, a full-height bar, so the pixel at y 300 is the bar's exact
    // accent rather than a blended fill.
    EXPECT_EQ (render (*editor).getPixelAt (cellCentre (1), 300).getARGB(), accent);

    // Written from elsewhere (a restore, a preset) shows at the next paint.
    processor.layers.edit ([] (LayerArray& l) { l[1].steps[1].act = false; });
    // The bar stays full height but now takes the off colour, showing the edit was read at paint
    // time.
    EXPECT_EQ (render (*editor).getPixelAt (cellCentre (1), 300).getARGB(), stepOff);
}

TEST (RefreshTimer, KeepsTheGeneratorLabelsCurrent)
{
    struct LabelCase { const char* layerButton; bool chaos; const char* genAll; const char* gen; };

    const LabelCase cases[] = {
        { "LAYER A", false, "GEN ALL",         "GEN A" },
        { "LAYER B", true,  "GEN ALL (CHAOS)", "GEN B (CHAOS)" },
        { "LAYER C", true,  "GEN ALL (CHAOS)", "GEN C (CHAOS)" },
        { "LAYER C", false, "GEN ALL",         "GEN C" },
        { "LAYER A", true,  "GEN ALL (CHAOS)", "GEN A (CHAOS)" },
    };

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    auto* chaos = dynamic_cast<juce::Button*> (childNamed (*editor, "CHAOS MODE"));
    auto* genAll = dynamic_cast<juce::Button*> (childNamed (*editor, "GEN ALL"));
    // Looked up by its starting text; the same button is expected to be relabelled for the current
    // layer, so the pointer stays valid across all cases.
    auto* gen = dynamic_cast<juce::Button*> (childNamed (*editor, "GEN A"));
    ASSERT_TRUE (chaos != nullptr && genAll != nullptr && gen != nullptr);

    // A reference dynamic_cast throws std::bad_cast if the editor is not a juce::Timer, which ends
    // the test.
    auto& timer = dynamic_cast<juce::Timer&> (*editor);
    // 33 ms between callbacks.
    EXPECT_EQ (timer.getTimerInterval(), 33);

    for (const auto& c : cases)
    {
        click (*childNamed (*editor, c.layerButton));

        // Each click flips the toggle, so it is clicked only when the state differs from the case;
        // the case order covers both switching on and switching off.
        if (chaos->getToggleState() != c.chaos)
            click (*chaos);

        // Called directly rather than waiting on the message loop, so the labels are updated
        // before they are read.
        timer.timerCallback();

        EXPECT_EQ (genAll->getButtonText(), juce::String (c.genAll)) << c.layerButton;
        EXPECT_EQ (gen->getButtonText(), juce::String (c.gen)) << c.layerButton;
    }
}
