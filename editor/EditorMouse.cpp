#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"
#include "StepGridGeometry.h"

#include <cmath>

// Presses and drags use the event's own integer position and look at no button or
// modifier. The hit test runs on a copy of the layer, so a press that hits no cell
// writes nothing at all; a hit cell index is always one of the 32.
void KestrelAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const StepGridGeometry geometry (getWidth(), getHeight(), baseWidth);
    const auto step = geometry.getStepAt (e.getPosition(), processorRef.layers.getLayer (currentLayer));

    if (step < 0)
        return;

    processorRef.layers.edit ([layerIndex = currentLayer, step] (LayerArray& l)
    {
        auto& cell = l[(size_t) layerIndex].steps[(size_t) step];
        cell.act = ! cell.act;
    });

    repaint();
}

// Every reported position of a held button sets the note of the cell under it from the
// pointer's height and switches that cell on; the velocity is left alone.
void KestrelAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    const StepGridGeometry geometry (getWidth(), getHeight(), baseWidth);
    const auto position = e.getPosition();
    const auto step = geometry.getStepAt (position, processorRef.layers.getLayer (currentLayer));

    if (step < 0)
        return;

    const auto note = geometry.getNoteAt (position.y);

    processorRef.layers.edit ([layerIndex = currentLayer, step, note] (LayerArray& l)
    {
        auto& cell = l[(size_t) layerIndex].steps[(size_t) step];
        cell.n = note;
        cell.act = true;
    });

    repaint();
}

// The combo boxes leave the wheel to their parent, so it arrives here. One item per
// wheel event whatever the wheel's travel, up the list for a wheel moved up, never
// wrapping. The combo box's own change callback then writes the value into the layer.
void KestrelAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const WheelEventId event { e.eventTime, e.originalComponent, e.position };

    if (event.time == lastWheelEvent.time && event.origin == lastWheelEvent.origin
         && event.position == lastWheelEvent.position)
        return;

    lastWheelEvent = event;

    const auto position = e.getPosition();

    const auto stepComboByWheel = [&position, &wheel] (juce::ComboBox& combo)
    {
        // A purely sideways movement is not a choice: without this, a combo box that
        // shows no item (a value loaded from a file that it has no item for) would jump
        // to its first item and overwrite the loaded value.
        if (! combo.getBounds().contains (position) || std::fpclassify (wheel.deltaY) == FP_ZERO)
            return;

        const auto id = combo.getSelectedId() + (wheel.deltaY > 0.0f ? 1 : -1);
        combo.setSelectedId (juce::jmin (juce::jmax (id, 1), combo.getNumItems()), juce::sendNotification);
    };

    stepComboByWheel (rateCombo);
    stepComboByWheel (scaleCombo);
    stepComboByWheel (dirCombo);
    stepComboByWheel (rootCombo);
}
