// The step grid's geometry and its mouse editing: which cell a press or drag hits at two
// window sizes, the note a drag sets from the pointer's height, the presses that are
// ignored, and layers whose stored step count lies outside 1..32.

#include "InteractionTestSupport.h"

#include "editor/StepGridGeometry.h"

using namespace EditorTestSupport;
using namespace InteractionTestSupport;

namespace
{
    using Box = juce::Rectangle<int>;

    struct GeometryCase
    {
        int width, height;
        int sidebarWidth, margin;
        Box topPanel, grid;
        float cell0X, cell0Width;   // cell 0 of 16
    };

    const GeometryCase geometryCases[] = {
        { 1150, 650,  220, 10, { 230, 0, 920, 260 },  { 240, 270, 900, 370 },  240.0f, 54.25f },
        { 1920, 1080, 367, 16, { 383, 0, 1537, 434 }, { 399, 450, 1505, 614 }, 399.0f, 90.72337f },
        { 1000, 600,  191, 8,  { 199, 0, 801, 226 },  { 207, 234, 785, 358 },  207.0f, 47.32337f },
        // Too short for the panel: the panel stops at the window's bottom and the grid
        // has no height left.
        { 1150, 200,  220, 10, { 230, 0, 920, 200 },  { 240, 210, 900, 0 },    240.0f, 54.25f },
    };

    /** The one cell whose on flag differs between two copies of a layer, or -1. */
    int toggledCell (const Layer& before, const Layer& after)
    {
        int found = -1;

        for (int i = 0; i < Layer::maxSteps; ++i)
            if (before.steps[(size_t) i].act != after.steps[(size_t) i].act)
                found = (found == -1) ? i : -2;

        return found;
    }

    /** Opens a window of that size on a processor whose layer A holds numSteps. */
    struct GridFixture
    {
        GridFixture (int width, int height, int numSteps = 16)
        {
            processor.layers.edit ([numSteps] (LayerArray& l) { l[0].numSteps = numSteps; });
            editor = std::make_unique<OpenEditor> (processor);

            // Set directly, past the resize limits: the grid must cope with any size.
            window().setSize (width, height);
        }

        juce::Component& window() const    { return **editor; }
        Layer layerA() const                { return processor.layers.getLayer (0); }

        KestrelAudioProcessor processor;
        std::unique_ptr<OpenEditor> editor;
    };
}

TEST (StepGrid, GeometryFollowsTheWindowSize)
{
    for (const auto& c : geometryCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const StepGridGeometry geometry (c.width, c.height, 1150);

        EXPECT_EQ (geometry.getSidebarWidth(), c.sidebarWidth);
        EXPECT_EQ (geometry.getMargin(), c.margin);
        EXPECT_EQ (geometry.getTopPanel(), c.topPanel);
        EXPECT_EQ (geometry.getGrid(), c.grid);

        const auto cell0 = geometry.getCell (0, 16);
        EXPECT_FLOAT_EQ (cell0.getX(), c.cell0X);
        EXPECT_NEAR (cell0.getWidth(), c.cell0Width, 1.0e-4f);
        EXPECT_EQ (cell0.getY(), (float) c.grid.getY());
        EXPECT_EQ (cell0.getHeight(), (float) c.grid.getHeight());
    }

    // Cell 0 ends at 489.72 in the largest window, so x = 489 is still inside it.
    const StepGridGeometry largest (1920, 1080, 1150);
    EXPECT_NEAR (largest.getCell (0, 16).getRight(), 489.7234f, 1.0e-3f);
    EXPECT_NEAR (largest.getCell (1, 16).getX(), 493.0625f, 1.0e-3f);
}

TEST (StepGrid, APressTogglesTheCellInItsColumnAndIgnoresTheRest)
{
    struct PressCase { int width, height, x, y, expectedStep; const char* what; };

    const PressCase cases[] = {
        { 1150, 650,  300, 400, 1,  "inside cell 1" },
        { 1150, 650,  239, 400, 0,  "margin strip left of cell 0" },
        { 1150, 650,  230, 400, 0,  "panel's left edge" },
        { 1150, 650,  229, 400, -1, "sidebar margin" },
        { 1150, 650,  100, 400, -1, "sidebar" },
        { 1150, 650,  300, 259, -1, "last row of the top panel" },
        { 1150, 650,  300, 260, 1,  "strip between panel and grid" },
        { 1150, 650,  300, 645, 1,  "strip below the grid" },
        { 1150, 650,  1139, 400, 15, "right end of the last column" },
        { 1150, 650,  1140, 400, -1, "right margin" },
        { 1150, 650,  -5, 400, -1,  "left of the window" },
        { 1920, 1080, 489, 600, 0,  "cell 0's right end" },
        { 1920, 1080, 493, 600, 0,  "gap after cell 0" },
        { 1920, 1080, 494, 600, 1,  "cell 1" },
        { 1920, 1080, 383, 600, 0,  "panel's left edge" },
        { 1920, 1080, 382, 600, -1, "sidebar margin" },
        { 1920, 1080, 600, 433, -1, "last row of the top panel" },
        { 1920, 1080, 600, 434, 2,  "strip between panel and grid" },
        { 1920, 1080, 1903, 600, 15, "right end of the last column" },
        { 1920, 1080, 1904, 600, -1, "right margin" },
        { 1150, 200,  300, 230, -1, "below a top panel cut off by a short window" },
        { 1150, 200,  300, 260, 1,  "below the top panel's full height" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", " + c.what);
        GridFixture fixture (c.width, c.height);

        const auto before = fixture.layerA();
        const auto versionBefore = fixture.processor.layers.getVersion();

        press (fixture.window(), c.x, c.y);

        if (c.expectedStep < 0)
        {
            EXPECT_EQ (fixture.processor.layers.getVersion(), versionBefore) << "an ignored press wrote";
            continue;
        }

        EXPECT_EQ (toggledCell (before, fixture.layerA()), c.expectedStep);

        // Only the on flag, and a second press switches it back.
        auto expected = before;
        expected.steps[(size_t) c.expectedStep].act = true;
        EXPECT_EQ (describeDifferences (fixture.layerA(), expected), juce::String());

        press (fixture.window(), c.x, c.y);
        EXPECT_EQ (describeDifferences (fixture.layerA(), before), juce::String());
    }
}

TEST (StepGrid, ADragSetsTheNoteFromThePointerHeightAndSwitchesTheCellOn)
{
    struct DragCase { int width, height, x, y, expectedNote; };

    // In column 2. 1150 x 650: grid rows 270..640. 1920 x 1080: grid rows 450..1064.
    const DragCase cases[] = {
        { 1150, 650,  380, 270, 24 },      // top edge
        { 1150, 650,  380, 455, 0 },       // middle
        { 1150, 650,  380, 640, -24 },     // bottom edge
        { 1150, 650,  380, 639, -23 },
        { 1150, 650,  380, 447, 1 },       // the band that gives 0 is twice as tall as others
        { 1150, 650,  380, 451, 0 },
        { 1150, 650,  380, 459, 0 },
        { 1150, 650,  380, 463, -1 },
        { 1150, 650,  380, 265, 24 },      // above the grid, below the panel's height
        { 1150, 650,  380, 260, 24 },
        { 1150, 650,  380, 649, -24 },     // below the grid
        { 1150, 650,  380, 2000, -24 },    // far below the window while the button is held
        { 1920, 1080, 600, 450, 24 },
        { 1920, 1080, 600, 757, 0 },
        { 1920, 1080, 600, 1064, -24 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", y " + juce::String (c.y));
        GridFixture fixture (c.width, c.height);
        fixture.processor.layers.edit ([] (LayerArray& l) { l[0].steps[2] = { 7, 0.33f, false }; });

        auto expected = fixture.layerA();
        expected.steps[2].n = c.expectedNote;
        expected.steps[2].act = true;

        drag (fixture.window(), c.x, c.y);

        // The velocity is left as it was.
        EXPECT_EQ (describeDifferences (fixture.layerA(), expected), juce::String());
    }
}

TEST (StepGrid, APressSwitchesAnOnCellOffAndTheDragThatFollowsSwitchesItBackOn)
{
    GridFixture fixture (1150, 650);
    fixture.processor.layers.edit ([] (LayerArray& l) { l[0].steps[4] = { 5, 0.9f, true }; });

    auto& window = fixture.window();
    press (window, 500, 455);
    EXPECT_FALSE (fixture.layerA().steps[4].act);
    EXPECT_EQ (fixture.layerA().steps[4].n, 5);

    drag (window, 501, 270);
    EXPECT_TRUE (fixture.layerA().steps[4].act);
    EXPECT_EQ (fixture.layerA().steps[4].n, 24);

    // A drag that rises above the top panel's height is ignored from there on.
    drag (window, 501, 259);
    EXPECT_EQ (fixture.layerA().steps[4].n, 24);
    drag (window, 501, 640);
    EXPECT_EQ (fixture.layerA().steps[4].n, -24);
}

TEST (StepGrid, ASidewaysDragSetsEachCellThePointerPassesOver)
{
    GridFixture fixture (1150, 650);

    // Cells 2, 3 and 4 at falling heights; cell 5 is never reported and stays off.
    drag (fixture.window(), 380, 300);
    drag (fixture.window(), 430, 455);
    drag (fixture.window(), 490, 600);

    const auto layer = fixture.layerA();
    const std::pair<int, int> expected[] = { { 2, 20 }, { 3, 0 }, { 4, -18 } };

    for (const auto& [step, note] : expected)
    {
        EXPECT_TRUE (layer.steps[(size_t) step].act) << "step " << step;
        EXPECT_EQ (layer.steps[(size_t) step].n, note) << "step " << step;
    }

    EXPECT_FALSE (layer.steps[1].act);
    EXPECT_FALSE (layer.steps[5].act);
}

TEST (StepGrid, AStoredStepCountOutsideOneToThirtyTwoNeverReachesBeyondTheCells)
{
    struct CountCase { int numSteps; int stepAtLeft, stepAtRight; };

    // Presses at the grid's first and last pixel columns.
    const CountCase cases[] = {
        { 1,       0,  0 },
        { 32,      0,  31 },
        { 40,      0,  31 },
        { INT_MAX, 0,  31 },
        { 0,       -1, -1 },   // one cell is drawn, but no press reaches it
        { -3,      -1, -1 },
        { INT_MIN, -1, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("numSteps " + juce::String (c.numSteps));
        GridFixture fixture (1150, 650, c.numSteps);

        for (const auto& [x, expectedStep] : { std::pair<int, int> { 240, c.stepAtLeft },
                                               std::pair<int, int> { 1139, c.stepAtRight } })
        {
            const auto before = fixture.layerA();
            const auto versionBefore = fixture.processor.layers.getVersion();

            press (fixture.window(), x, 400);
            drag (fixture.window(), x, 270);

            if (expectedStep < 0)
            {
                EXPECT_EQ (fixture.processor.layers.getVersion(), versionBefore) << "x " << x;
                continue;
            }

            auto expected = before;
            expected.steps[(size_t) expectedStep].act = true;
            expected.steps[(size_t) expectedStep].n = 24;
            EXPECT_EQ (describeDifferences (fixture.layerA(), expected), juce::String()) << "x " << x;
        }

        // The count itself is never touched by editing cells.
        EXPECT_EQ (fixture.layerA().numSteps, c.numSteps);
    }
}

TEST (StepGrid, AGridWithNoHeightStillTakesDragsSafely)
{
    // 1150 x 250: the grid is (240, 260, 900, 0); a held button reports rows below it.
    GridFixture fixture (1150, 250);

    drag (fixture.window(), 300, 300);
    EXPECT_TRUE (fixture.layerA().steps[1].act);
    EXPECT_EQ (fixture.layerA().steps[1].n, -24);

    drag (fixture.window(), 300, 260);
    EXPECT_EQ (fixture.layerA().steps[1].n, 24);
}
