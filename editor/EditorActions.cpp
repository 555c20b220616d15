#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"
#include "CorvelSettings.h"
#include "PatternGenerator.h"

void KestrelAudioProcessorEditor::onGenAllClicked()
{
    generatePattern (true);
}

void KestrelAudioProcessorEditor::onGenClicked()
{
    generatePattern (false);
}

// The lock buttons show the current layer, so their states become its lock flags; the
// other layers keep theirs. Every click draws from its own freshly seeded generator, and
// the whole click is one edit, so playback never hears a half-generated set of layers.
void KestrelAudioProcessorEditor::generatePattern (bool all)
{
    // A restore the timer has not shown yet would leave stale lock buttons to copy.
    showRestoredState();

    juce::Random random;
    const auto chaos = chaosToggle.getToggleState();

    PatternGenerator::LockFlags locks;
    locks.rateLocked  = rateLock.getToggleState();
    locks.scaleLocked = scaleLock.getToggleState();
    locks.rootLocked  = rootLock.getToggleState();
    locks.transLocked = transLock.getToggleState();
    locks.stepsLocked = stepsLock.getToggleState();
    locks.dirLocked   = dirLock.getToggleState();
    locks.octLocked   = octLock.getToggleState();
    locks.gateLocked  = gateLock.getToggleState();
    locks.swingLocked = swingLock.getToggleState();

    processorRef.layers.edit ([&] (LayerArray& layers)
    {
        PatternGenerator::generate (layers, currentLayer, all, chaos, locks, random);
    });

    updateControlsFromLayer();
    repaint();
}

void KestrelAudioProcessorEditor::onAboutClicked()
{
    aboutOverlay.setVisible (true);
    aboutOverlay.toFront (true);
}

void KestrelAudioProcessorEditor::onAboutClosed()
{
    // The focus goes back to the button that opened the panel, so a key that repeats
    // after OK at most opens it again. Left to the framework, it would land on the first
    // control of the window, where a second Return switches layer A off.
    if (aboutButton.isShowing())
        aboutButton.grabKeyboardFocus();
}

void KestrelAudioProcessorEditor::onLogoClicked()
{
    // Whether a browser opened is not reported anywhere.
    juce::URL (CorvelSettings::makerUrl).launchInDefaultBrowser();
}
