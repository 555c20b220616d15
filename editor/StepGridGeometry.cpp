#include "StepGridGeometry.h"

namespace
{
    int scaled (float scale, int designMeasure) noexcept
    {
        return (int) (scale * (float) designMeasure);
    }
}

StepGridGeometry::StepGridGeometry (int width, int height, int designWidth) noexcept
    : scale ((float) width / (float) designWidth),
      sidebarWidth (scaled (scale, 220)),
      margin (scaled (scale, 10)),
      panelLeft (sidebarWidth + margin),
      designTopPanelHeight (scaled (scale, 260))
{
    const auto panelWidth = juce::jmax (0, width - panelLeft);
    const auto topPanelHeight = juce::jmin (height, designTopPanelHeight);

    topPanel = { panelLeft, 0, panelWidth, topPanelHeight };
    grid = { panelLeft + margin,
             topPanelHeight + margin,
             juce::jmax (0, panelWidth - 2 * margin),
             juce::jmax (0, height - topPanelHeight - 2 * margin) };
}

int StepGridGeometry::getNumCellsShown (const Layer& layer) noexcept
{
    return juce::jmax (1, layer.getPlayableSteps());
}

juce::Rectangle<float> StepGridGeometry::getCell (int index, int numCells) const noexcept
{
    const auto stepWidth = (float) grid.getWidth() / (float) juce::jmax (1, numCells);

    return { (float) index * stepWidth + (float) grid.getX(),
             (float) grid.getY(),
             stepWidth - 2.0f * scale,
             (float) grid.getHeight() };
}

int StepGridGeometry::getStepAt (juce::Point<int> position, const Layer& layer) const noexcept
{
    // The top edge is the panel's design height even when a short window cuts the
    // panel itself off.
    if (position.x < panelLeft || position.y < designTopPanelHeight)
        return -1;

    const auto numSteps = layer.getPlayableSteps();

    if (numSteps < 1 || grid.getWidth() <= 0)
        return -1;

    const auto stepWidth = (float) grid.getWidth() / (float) numSteps;

    // Truncation toward zero: anything above -1 belongs to cell 0, which is what lets the
    // margin strip left of the first cell hit it. Checked before converting, so that no
    // out-of-range float is ever turned into an int.
    const auto column = (float) (position.x - grid.getX()) / stepWidth;

    if (! (column > -1.0f) || column >= (float) numSteps)
        return -1;

    return (int) column;
}

int StepGridGeometry::getNoteAt (int y) const noexcept
{
    // A grid squeezed to no height has no middle: above or at its edge is the top.
    if (grid.getHeight() <= 0)
        return y <= grid.getY() ? 24 : -24;

    const auto fraction = 1.0f - (float) (y - grid.getY()) / (float) grid.getHeight();

    // Limited while still a float, then truncated: the band that gives 0 is twice as
    // tall as any other, and no position far outside the window overflows the int.
    return (int) juce::jlimit (-24.0f, 24.0f, fraction * 48.0f - 24.0f);
}
