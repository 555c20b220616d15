#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"
#include "StepGridGeometry.h"

namespace
{
    struct CellColours
    {
        juce::Colour stepOff, stepOn, playhead, outline, beatLine;
    };

    void paintStepGrid (juce::Graphics& g, const StepGridGeometry& geometry, const Layer& layer,
                        int playheadStep, const CellColours& colours)
    {
        const auto grid = geometry.getGrid().toFloat();
        const auto numCells = StepGridGeometry::getNumCellsShown (layer);

        for (int j = 0; j < numCells; ++j)
        {
            const auto& step = layer.steps[(size_t) j];
            const auto cell = geometry.getCell (j, numCells);

            // The playhead whitens the cell but keeps the on/off transparency, so an
            // off step under it still reads as off.
            const auto base = j == playheadStep ? colours.playhead
                                                : (step.act ? colours.stepOn : colours.stepOff);

            g.setColour (base.withAlpha (step.act ? 0.3f : 0.1f));
            g.fillRect (cell);

            // Drawn on or off, and never thinner than 4 px so that the lowest note still
            // shows. The offset is widened to float first: a loaded one can be any int.
            const auto level = juce::jlimit (0.0f, 1.0f, ((float) step.n + 24.0f) / 48.0f);
            const auto barHeight = juce::jmax (4.0f, level * grid.getHeight());

            g.setColour (base);
            g.fillRect (juce::Rectangle<float> (cell.getX(), grid.getBottom() - barHeight, cell.getWidth(), barHeight));

            g.setColour (colours.outline);
            g.drawRect (cell, 1.0f);

            // Into the gap in front of every fourth cell, over whatever is there.
            if (j > 0 && j % 4 == 0)
            {
                g.setColour (colours.beatLine);
                g.drawVerticalLine ((int) cell.getX() - 1, grid.getY(), grid.getBottom());
            }
        }
    }
}

void KestrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    const StepGridGeometry geometry (getWidth(), getHeight(), baseWidth);
    const auto height = (float) getHeight();

    g.fillAll (bgColour);

    g.setColour (panelColour.darker (0.2f));
    g.fillRect (0, 0, geometry.getSidebarWidth(), getHeight());

    g.setColour (accentColour.withAlpha (0.2f));
    g.drawVerticalLine (geometry.getSidebarWidth(), 0.0f, height);

    g.setColour (panelColour);
    g.fillRect (geometry.getTopPanel());
    g.setColour (accentColour.withAlpha (0.3f));
    g.drawRect (geometry.getTopPanel(), 1);

    // One copy per paint, so the grid never shows a layer half-way through an edit.
    const auto layer = processorRef.layers.getLayer (currentLayer);

    paintStepGrid (g, geometry, layer, processorRef.getPlayheadStep (currentLayer),
                   { panelColour.brighter (0.2f), accentColour, juce::Colours::white,
                     bgColour, textColour.withAlpha (0.2f) });
}

// Keeps the controls current with a restored state and the generator buttons' labels
// with the layer and the chaos toggle, and repaints: this is what moves the playhead.
void KestrelAudioProcessorEditor::timerCallback()
{
    showRestoredState();

    const juce::String suffix (chaosToggle.getToggleState() ? " (CHAOS)" : "");
    const auto* letter = currentLayer == 0 ? "A" : (currentLayer == 1 ? "B" : "C");

    genAllButton.setButtonText ("GEN ALL" + suffix);
    genButton.setButtonText ("GEN " + juce::String (letter) + suffix);

    repaint();
}
