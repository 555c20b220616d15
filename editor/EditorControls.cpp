#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

#include <cmath>

namespace
{
    // One field of one layer, written through the store so that playback takes it whole
    // from its next block. Each control callback writes its own field and nothing else.
    template <typename Field>
    void storeField (KestrelAudioProcessor& processor, int layerIndex, Field Layer::* field, Field value)
    {
        processor.layers.edit ([layerIndex, field, value] (LayerArray& layers)
        {
            layers[(size_t) layerIndex].*field = value;
        });
    }

    // The item that shows a field's value, or none. A file may store any int, and one
    // without an item must show none; value + 1 would also overflow at the int limit.
    int getItemIdFor (const juce::ComboBox& combo, int value) noexcept
    {
        return juce::isPositiveAndBelow (value, combo.getNumItems()) ? value + 1 : 0;
    }

    // What a slider can show of a field's value: the slider limits any number to its
    // range, but a NaN from a file would pass through and reach its text and its drawing.
    double getSliderValueFor (const juce::Slider& slider, double value) noexcept
    {
        return std::isnan (value) ? slider.getMinimum() : value;
    }
}

// Showing a layer never writes into it: every control is set without a notification,
// so none of the callbacks below runs. Values are shown as the layer holds them; a
// combo box given an id it lacks shows nothing, a slider clamps only its display.
void KestrelAudioProcessorEditor::updateControlsFromLayer()
{
    const auto layer = processorRef.layers.getLayer (currentLayer);
    const auto quietly = juce::dontSendNotification;

    activeToggle.setToggleState (layer.isActive, quietly);
    muteButton.setToggleState (layer.isMuted, quietly);
    soloButton.setToggleState (layer.isSoloed, quietly);

    rateCombo.setSelectedId (getItemIdFor (rateCombo, layer.rateIndex), quietly);
    rootCombo.setSelectedId (getItemIdFor (rootCombo, layer.rootNote), quietly);
    transSlider.setValue ((double) layer.transpose, quietly);
    scaleCombo.setSelectedId (getItemIdFor (scaleCombo, layer.scaleType), quietly);
    stepsSlider.setValue ((double) layer.numSteps, quietly);
    dirCombo.setSelectedId (getItemIdFor (dirCombo, layer.direction), quietly);
    octSlider.setValue ((double) layer.octaveRange, quietly);
    swingSlider.setValue (getSliderValueFor (swingSlider, (double) layer.swing), quietly);
    gateSlider.setValue (getSliderValueFor (gateSlider, (double) layer.gateLength), quietly);

    rateLock.setToggleState (layer.rateLocked, quietly);
    rootLock.setToggleState (layer.rootLocked, quietly);
    transLock.setToggleState (layer.transLocked, quietly);
    scaleLock.setToggleState (layer.scaleLocked, quietly);
    stepsLock.setToggleState (layer.stepsLocked, quietly);
    dirLock.setToggleState (layer.dirLocked, quietly);
    octLock.setToggleState (layer.octLocked, quietly);
    gateLock.setToggleState (layer.gateLocked, quietly);
    swingLock.setToggleState (layer.swingLocked, quietly);
}

// A state the host restores while the window is open replaces the layers behind the
// controls. It is shown as a preset load is, quietly and on the current layer, so that
// no control, lock buttons included, holds a value the layer no longer has: GEN would
// copy stale lock buttons back into the restored layer.
void KestrelAudioProcessorEditor::showRestoredState()
{
    const auto restores = processorRef.getStateRestoreCount();

    if (restores == shownStateRestoreCount)
        return;

    shownStateRestoreCount = restores;
    updateControlsFromLayer();
}

// Only the selection changes: the controls are refreshed quietly and the grid
// repainted, nothing is written into any layer.
void KestrelAudioProcessorEditor::selectLayer (int layerIndex)
{
    currentLayer = layerIndex;

    for (int i = 0; i < (int) std::size (layerButtons); ++i)
        layerButtons[i].setToggleState (i == layerIndex, juce::dontSendNotification);

    updateControlsFromLayer();
    repaint();
}

// A click on another layer's button first switches the old one off through the radio
// group, which runs the old one's callback; the clicked one's runs last and wins.
void KestrelAudioProcessorEditor::onLayerClicked (int layerIndex)
{
    selectLayer (layerIndex);
}

void KestrelAudioProcessorEditor::onMuteClicked()
{
    storeField (processorRef, currentLayer, &Layer::isMuted, muteButton.getToggleState());
}

void KestrelAudioProcessorEditor::onSoloClicked()
{
    storeField (processorRef, currentLayer, &Layer::isSoloed, soloButton.getToggleState());
}

void KestrelAudioProcessorEditor::onActiveClicked()
{
    storeField (processorRef, currentLayer, &Layer::isActive, activeToggle.getToggleState());
}

//==============================================================================
// Item ids are the field's value plus 1; slider values are truncated toward zero or
// taken as the nearest float, as the field's type asks.
void KestrelAudioProcessorEditor::onRateChanged()
{
    storeField (processorRef, currentLayer, &Layer::rateIndex, rateCombo.getSelectedId() - 1);
}

void KestrelAudioProcessorEditor::onRootChanged()
{
    storeField (processorRef, currentLayer, &Layer::rootNote, rootCombo.getSelectedId() - 1);
}

void KestrelAudioProcessorEditor::onTransChanged()
{
    storeField (processorRef, currentLayer, &Layer::transpose, (int) transSlider.getValue());
}

void KestrelAudioProcessorEditor::onScaleChanged()
{
    storeField (processorRef, currentLayer, &Layer::scaleType, scaleCombo.getSelectedId() - 1);
}

void KestrelAudioProcessorEditor::onStepsChanged()
{
    storeField (processorRef, currentLayer, &Layer::numSteps, (int) stepsSlider.getValue());

    // The number of cells changes, so the grid is redrawn at once.
    repaint();
}

void KestrelAudioProcessorEditor::onDirChanged()
{
    storeField (processorRef, currentLayer, &Layer::direction, dirCombo.getSelectedId() - 1);
}

void KestrelAudioProcessorEditor::onOctChanged()
{
    storeField (processorRef, currentLayer, &Layer::octaveRange, (int) octSlider.getValue());
}

void KestrelAudioProcessorEditor::onGateChanged()
{
    storeField (processorRef, currentLayer, &Layer::gateLength, (float) gateSlider.getValue());
}

void KestrelAudioProcessorEditor::onSwingChanged()
{
    storeField (processorRef, currentLayer, &Layer::swing, (float) swingSlider.getValue());
}

//==============================================================================
// Lock buttons toggle on every click; the state after the click is the flag.
void KestrelAudioProcessorEditor::onRateLockClicked()   { storeField (processorRef, currentLayer, &Layer::rateLocked,  rateLock.getToggleState()); }
void KestrelAudioProcessorEditor::onRootLockClicked()   { storeField (processorRef, currentLayer, &Layer::rootLocked,  rootLock.getToggleState()); }
void KestrelAudioProcessorEditor::onTransLockClicked()  { storeField (processorRef, currentLayer, &Layer::transLocked, transLock.getToggleState()); }
void KestrelAudioProcessorEditor::onScaleLockClicked()  { storeField (processorRef, currentLayer, &Layer::scaleLocked, scaleLock.getToggleState()); }
void KestrelAudioProcessorEditor::onStepsLockClicked()  { storeField (processorRef, currentLayer, &Layer::stepsLocked, stepsLock.getToggleState()); }
void KestrelAudioProcessorEditor::onDirLockClicked()    { storeField (processorRef, currentLayer, &Layer::dirLocked,   dirLock.getToggleState()); }
void KestrelAudioProcessorEditor::onOctLockClicked()    { storeField (processorRef, currentLayer, &Layer::octLocked,   octLock.getToggleState()); }
void KestrelAudioProcessorEditor::onGateLockClicked()   { storeField (processorRef, currentLayer, &Layer::gateLocked,  gateLock.getToggleState()); }
void KestrelAudioProcessorEditor::onSwingLockClicked()  { storeField (processorRef, currentLayer, &Layer::swingLocked, swingLock.getToggleState()); }
