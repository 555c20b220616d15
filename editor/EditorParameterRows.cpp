/*
 * Builds the nine layer-setting rows of the top panel. Each row adds a label, a control (a combo
 * box, a step slider or a rotary knob) and a lock button as children, styles them, and hooks the
 * control's change callback and the lock's click callback to the editor's handler for that
 * setting. The combo boxes are filled from the engine's rate, scale and direction tables, or from
 * a fixed list of twelve note names.
 */
#include "KestrelAudioProcessorEditor.h"

#include "../engine/Direction.h"
#include "../engine/RateTable.h"
#include "../engine/Scale.h"

// The nine rows of layer settings, each a label, its control and its lock. Item ids
// start at 1, so a combo box's id is the layer field's value plus 1. No item is selected
// and no value set here: updateControlsFromLayer shows the layer afterwards.
void KestrelAudioProcessorEditor::addParameterRows()
{
    const auto styleParamLabel = [this] (juce::Label& label)
    {
        label.setJustificationType (juce::Justification::centredLeft);
        label.setColour (juce::Label::textColourId, textColour.darker (0.2f));
    };

    // Children added later lie above earlier ones, so each row's lock ends up over its control and
    // label wherever they overlap.
    const auto addRow = [this, &styleParamLabel] (juce::Label& label, juce::Component& control, LockButton& lock)
    {
        addAndMakeVisible (label);
        styleParamLabel (label);
        addAndMakeVisible (control);
        addAndMakeVisible (lock);
    };

    // A step of 1.0 keeps these sliders on whole numbers, so the values they report can be taken
    // as integers.
    const auto makeIncDecSlider = [this] (juce::Slider& slider, double minimum, double maximum)
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setRange (minimum, maximum, 1.0);
        slider.setColour (juce::Slider::textBoxTextColourId, textColour);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, panelColour.brighter (0.1f));
    };

    // The text box below the knob is editable (not read-only). The 0.01 interval rounds both typed
    // and dragged values to two decimals.
    const auto makeKnob = [this] (juce::Label& label, juce::Slider& knob, double minimum, double maximum)
    {
        label.setJustificationType (juce::Justification::centred);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
        knob.setRange (minimum, maximum, 0.01);
        knob.setColour (juce::Slider::textBoxTextColourId, textColour);
    };

    addRow (rateLabel, rateCombo, rateLock);
    for (int i = 0; i < RateTable::numRates; ++i)
        rateCombo.addItem (RateTable::getName (i), i + 1);
    rateCombo.onChange = [this] { onRateChanged(); };
    rateLock.onClick = [this] { onRateLockClicked(); };

    addRow (rootLabel, rootCombo, rootLock);
    // With first id 1, C is id 1 and B is id 12, so root values 0..11 map straight onto it. The
    // generator's nextInt (12) stays within that span.
    rootCombo.addItemList ({ "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" }, 1);
    rootCombo.onChange = [this] { onRootChanged(); };
    rootLock.onClick = [this] { onRootLockClicked(); };

    addRow (transLabel, transSlider, transLock);
    makeIncDecSlider (transSlider, -24.0, 24.0);
    transSlider.onValueChange = [this] { onTransChanged(); };
    transLock.onClick = [this] { onTransLockClicked(); };

    addRow (scaleLabel, scaleCombo, scaleLock);
    for (int i = 0; i < Scale::numScales; ++i)
        scaleCombo.addItem (Scale::getName (i), i + 1);
    scaleCombo.onChange = [this] { onScaleChanged(); };
    scaleLock.onClick = [this] { onScaleLockClicked(); };

    addRow (stepsLabel, stepsSlider, stepsLock);
    // The range 1..32 matches the 32 cells the generator clears and fills.
    makeIncDecSlider (stepsSlider, 1.0, 32.0);
    stepsSlider.onValueChange = [this] { onStepsChanged(); };
    stepsLock.onClick = [this] { onStepsLockClicked(); };

    addRow (dirLabel, dirCombo, dirLock);
    for (int i = 0; i < Direction::numDirections; ++i)
        dirCombo.addItem (Direction::getName (i), i + 1);
    dirCombo.onChange = [this] { onDirChanged(); };
    dirLock.onClick = [this] { onDirLockClicked(); };

    addRow (octLabel, octSlider, octLock);
    // The generator only ever draws 1 or 2 here, but the user can set up to 4.
    makeIncDecSlider (octSlider, 1.0, 4.0);
    octSlider.onValueChange = [this] { onOctChanged(); };
    octLock.onClick = [this] { onOctLockClicked(); };

    addRow (gateLabel, gateSlider, gateLock);
    // Generated gates fall in 0.3..0.7, well inside this 0.1..2.0 range.
    makeKnob (gateLabel, gateSlider, 0.1, 2.0);
    gateSlider.onValueChange = [this] { onGateChanged(); };
    gateLock.onClick = [this] { onGateLockClicked(); };

    addRow (swingLabel, swingSlider, swingLock);
    // Generated swing is either 0 or at most 0.25, half of this range.
    makeKnob (swingLabel, swingSlider, 0.0, 0.5);
    swingSlider.onValueChange = [this] { onSwingChanged(); };
    swingLock.onClick = [this] { onSwingLockClicked(); };
}
