#pragma once

#include "../engine/Layer.h"

#include <juce_graphics/juce_graphics.h>

/** Where the window's frame and the step grid lie at one window size.

    Painting and the grid's mouse editing both build one of these for the size they see,
    so a cell is hit exactly where it is drawn. Every design measure is scaled by the
    window's width over its design width and truncated, in single precision, the way the
    layout scales the controls that sit in the sidebar and the top panel.

    Whatever numSteps a layer holds, only its 32 cells are ever drawn or hit: the count
    walked is Layer::getPlayableSteps().
*/
class StepGridGeometry final
{
public:
    StepGridGeometry (int width, int height, int designWidth) noexcept;

    float getScale() const noexcept                         { return scale; }
    int getSidebarWidth() const noexcept                    { return sidebarWidth; }
    int getMargin() const noexcept                          { return margin; }
    juce::Rectangle<int> getTopPanel() const noexcept       { return topPanel; }

    /** The area below the top panel, inset by the margin on all four sides. */
    juce::Rectangle<int> getGrid() const noexcept           { return grid; }

    /** How many cells a layer shows: its playable steps, but at least cell 0, so that a
        stored count of 0 or less still draws one cell (which no press reaches).
    */
    static int getNumCellsShown (const Layer& layer) noexcept;

    /** Cell `index` of `numCells` across the grid: the full grid height, a step width of
        grid width / numCells, and a gap of twice the scale left at its right.
    */
    juce::Rectangle<float> getCell (int index, int numCells) const noexcept;

    /** The step of the layer that a press or drag at this position (relative to the
        window) hits, or -1 when it hits none. Anywhere right of the sidebar's margin and
        below the top panel's design height counts, so the margin strip left of cell 0
        hits cell 0 and the strips above and below the grid hit the cell in that column.
    */
    int getStepAt (juce::Point<int> position, const Layer& layer) const noexcept;

    /** The note offset a drag at this height sets: +24 at the grid's top edge, 0 in its
        middle, -24 at its bottom edge, and limited to that range above and below it.
    */
    int getNoteAt (int y) const noexcept;

private:
    float scale;
    int sidebarWidth, margin, panelLeft, designTopPanelHeight;
    juce::Rectangle<int> topPanel, grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepGridGeometry)
};
