#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"
#include "EditorFont.h"

// Every measure is a design measure at 1150 px wide times the scale, truncated. The
// product is taken in single precision on purpose: at 1219 px, 50 x 1.0599999f is
// 52.999996 and gives 52, and painting and the grid's hit test use the same numbers.
namespace
{
    struct Scaler
    {
        float scale;

        int operator() (int designMeasure) const noexcept
        {
            const float product = scale * (float) designMeasure;
            return (int) product;
        }
    };
}

void KestrelAudioProcessorEditor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // Sizes seen while the constructor runs are the resize limits' and the stored size
    // itself; recording them would overwrite what the host saved.
    if (isInitialised && width > 100 && height > 100)
    {
        processorRef.uiWidth.store (width);
        processorRef.uiHeight.store (height);
    }

    updateLabelFonts();

    const Scaler S { (float) width / (float) baseWidth };

    //==============================================================================
    // Sidebar: logo, notice, and the presets group with its list and two buttons.
    auto sidebar = getLocalBounds().removeFromLeft (S (220)).reduced (S (10));
    logoButton.setBounds (sidebar.removeFromTop (S (70)));
    aboutButton.setBounds (sidebar.removeFromTop (S (25)));
    sidebar.removeFromTop (20);
    presetGroup.setBounds (sidebar);

    auto groupArea = sidebar.reduced (10, 25);
    auto buttonRow = groupArea.removeFromBottom (S (30));
    saveNewButton.setBounds (buttonRow.removeFromLeft (buttonRow.getWidth() / 2).reduced (2));
    groupArea.removeFromBottom (S (30));
    refreshButton.setBounds (saveNewButton.getRight() + 4, saveNewButton.getY(),
                             saveNewButton.getWidth(), saveNewButton.getHeight());
    groupArea.removeFromBottom (5);
    presetListBox.setBounds (groupArea);

    //==============================================================================
    // Top panel: the layer row, then the parameter rows left and the knobs and
    // generator strip right.
    const auto panelLeft = S (220) + S (10);
    const auto panelWidth = juce::jmax (0, width - panelLeft);
    auto panelArea = juce::Rectangle<int> (panelLeft, 0, panelWidth, juce::jmin (height, S (260))).reduced (S (5));

    auto layerRow = panelArea.removeFromTop (S (30));

    for (auto& button : layerButtons)
        button.setBounds (layerRow.removeFromLeft (S (80)).reduced (2));

    muteButton.setBounds (layerRow.removeFromLeft (S (25)).reduced (2));
    soloButton.setBounds (layerRow.removeFromLeft (S (25)).reduced (2));
    activeToggle.setBounds (layerRow.removeFromLeft (S (80)).reduced (5, 0));

    panelArea.removeFromTop (5);

    // The column takes 40 % of the panel's full width, not of its inset area.
    auto leftColumn = panelArea.removeFromLeft ((int) ((float) panelWidth * 0.4f));
    auto rightColumn = panelArea;
    const auto rowHeight = leftColumn.getHeight() / 7;

    const auto placeLabelAndLock = [&S] (juce::Rectangle<int>& row, juce::Label& label, LockButton& lock)
    {
        label.setBounds (row.removeFromLeft (S (50)));
        lock.setBounds (row.removeFromRight (S (25)).withSizeKeepingCentre (S (20), S (20)));
    };

    const auto layoutComboRow = [&] (juce::Rectangle<int> row, juce::Label& label, juce::ComboBox& combo, LockButton& lock)
    {
        placeLabelAndLock (row, label, lock);
        combo.setBounds (row.reduced (2));
    };

    const auto layoutSliderRow = [&] (juce::Rectangle<int> row, juce::Label& label, juce::Slider& slider, LockButton& lock)
    {
        placeLabelAndLock (row, label, lock);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, S (60), S (20));
        slider.setBounds (row.reduced (2));
    };

    layoutComboRow  (leftColumn.removeFromTop (rowHeight), rateLabel,  rateCombo,   rateLock);
    layoutComboRow  (leftColumn.removeFromTop (rowHeight), rootLabel,  rootCombo,   rootLock);
    layoutSliderRow (leftColumn.removeFromTop (rowHeight), transLabel, transSlider, transLock);
    layoutComboRow  (leftColumn.removeFromTop (rowHeight), scaleLabel, scaleCombo,  scaleLock);
    layoutSliderRow (leftColumn.removeFromTop (rowHeight), stepsLabel, stepsSlider, stepsLock);
    layoutComboRow  (leftColumn.removeFromTop (rowHeight), dirLabel,   dirCombo,    dirLock);
    layoutSliderRow (leftColumn.removeFromTop (rowHeight), octLabel,   octSlider,   octLock);

    // Centred boxes keep their size and may reach past their area on a small window.
    auto knobBand = rightColumn.removeFromTop ((int) (rowHeight * 3.5));

    const auto layoutKnob = [&S] (juce::Rectangle<int> half, juce::Label& label, juce::Slider& knob, LockButton& lock)
    {
        auto box = half.withSizeKeepingCentre (S (90), S (80));
        label.setBounds (box.removeFromTop (S (20)));
        lock.setBounds (box.removeFromRight (S (25)).withSizeKeepingCentre (S (20), S (20)));
        knob.setBounds (box);
    };

    layoutKnob (knobBand.removeFromLeft (knobBand.getWidth() / 2), gateLabel, gateSlider, gateLock);
    layoutKnob (knobBand, swingLabel, swingSlider, swingLock);

    chaosToggle.setBounds (rightColumn.removeFromTop (rowHeight).withSizeKeepingCentre (S (140), S (20)));

    auto strip = rightColumn.withSizeKeepingCentre (S (300), S (30));
    genAllButton.setBounds (strip.removeFromLeft (80).reduced (2));
    genButton.setBounds (strip.removeFromLeft (80).reduced (2));
    midiDragButton.setBounds (strip.reduced (2));

    aboutOverlay.setBounds (0, 0, width, height);
}

void KestrelAudioProcessorEditor::updateLabelFonts()
{
    const auto scale = (float) getWidth() / (float) baseWidth;
    const auto font = EditorFont::make (juce::jlimit (12.0f, 18.0f, scale * 14.0f), juce::Font::bold);

    // Label::setFont repaints only when the font really changes.
    for (auto* label : { &rateLabel, &scaleLabel, &stepsLabel, &rootLabel, &transLabel,
                         &dirLabel, &octLabel, &gateLabel, &swingLabel })
        label->setFont (font);
}
