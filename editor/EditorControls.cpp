#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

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

    rateCombo.setSelectedId (layer.rateIndex + 1, quietly);
    rootCombo.setSelectedId (layer.rootNote + 1, quietly);
    transSlider.setValue ((double) layer.transpose, quietly);
    scaleCombo.setSelectedId (layer.scaleType + 1, quietly);
    stepsSlider.setValue ((double) layer.numSteps, quietly);
    dirCombo.setSelectedId (layer.direction + 1, quietly);
    octSlider.setValue ((double) layer.octaveRange, quietly);
    swingSlider.setValue ((double) layer.swing, quietly);
    gateSlider.setValue ((double) layer.gateLength, quietly);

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

void KestrelAudioProcessorEditor::onLayerClicked (int) {}
void KestrelAudioProcessorEditor::onMuteClicked() {}
void KestrelAudioProcessorEditor::onSoloClicked() {}
void KestrelAudioProcessorEditor::onActiveClicked() {}

void KestrelAudioProcessorEditor::onRateChanged() {}
void KestrelAudioProcessorEditor::onRootChanged() {}
void KestrelAudioProcessorEditor::onTransChanged() {}
void KestrelAudioProcessorEditor::onScaleChanged() {}
void KestrelAudioProcessorEditor::onStepsChanged() {}
void KestrelAudioProcessorEditor::onDirChanged() {}
void KestrelAudioProcessorEditor::onOctChanged() {}
void KestrelAudioProcessorEditor::onGateChanged() {}
void KestrelAudioProcessorEditor::onSwingChanged() {}

void KestrelAudioProcessorEditor::onRateLockClicked() {}
void KestrelAudioProcessorEditor::onRootLockClicked() {}
void KestrelAudioProcessorEditor::onTransLockClicked() {}
void KestrelAudioProcessorEditor::onScaleLockClicked() {}
void KestrelAudioProcessorEditor::onStepsLockClicked() {}
void KestrelAudioProcessorEditor::onDirLockClicked() {}
void KestrelAudioProcessorEditor::onOctLockClicked() {}
void KestrelAudioProcessorEditor::onGateLockClicked() {}
void KestrelAudioProcessorEditor::onSwingLockClicked() {}
