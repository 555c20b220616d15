#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

#include "BinaryData.h"
#include "CorvelSettings.h"

KestrelAudioProcessorEditor::KestrelAudioProcessorEditor (KestrelAudioProcessor& p)
    : AudioProcessorEditor (p), processorRef (p)
{
    // The limits squeeze the still empty window to 1000 x 600 at once; the stored size
    // then replaces that, and neither resize is recorded while isInitialised is false,
    // so the size the host saved survives the opening of the window.
    //
    // The stored size comes from a host's chunk, which may hold any number; the window
    // opens within the limits, where every size it records itself lies, so that it never
    // lays out or paints an area no screen can hold. The processor keeps what it read.
    constexpr int minWidth = 1000, minHeight = 600, maxWidth = 1920, maxHeight = 1080;

    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setSize (juce::jlimit (minWidth, maxWidth, processorRef.uiWidth.load()),
             juce::jlimit (minHeight, maxHeight, processorRef.uiHeight.load()));

    // With no parent and no look-and-feel of its own yet, these land in the framework's
    // default look-and-feel: they restyle every default-styled widget of the plug-in,
    // in every instance, and stay after this window closes.
    auto& lf = getLookAndFeel();
    lf.setColour (juce::Slider::thumbColourId, accentColour);
    lf.setColour (juce::Slider::rotarySliderFillColourId, accentColour);
    lf.setColour (juce::Slider::rotarySliderOutlineColourId, panelColour.brighter (0.1f));
    lf.setColour (juce::ComboBox::backgroundColourId, panelColour.brighter (0.1f));
    lf.setColour (juce::ComboBox::textColourId, textColour);
    lf.setColour (juce::ComboBox::arrowColourId, accentColour);
    lf.setColour (juce::ToggleButton::tickColourId, accentColour);
    lf.setColour (juce::ToggleButton::tickDisabledColourId, textColour.darker (0.5f));
    lf.setColour (juce::ToggleButton::textColourId, textColour);

    // The image cache keeps the decoded logo, so reopening the window does not decode it again.
    const auto logo = juce::ImageCache::getFromMemory (BinaryData::corvellogo_png,
                                                       BinaryData::corvellogo_pngSize);

    if (logo.isValid())
    {
        logoImage = logo;
        logoButton.setImages (false, true, true,
                              logoImage, 1.0f, juce::Colours::transparentBlack,
                              logoImage, 1.0f, juce::Colours::white.withAlpha (0.2f),
                              logoImage, 1.0f, juce::Colours::transparentBlack,
                              0.0f);
    }

    logoButton.onClick = [] { onLogoClicked(); };
    addAndMakeVisible (logoButton);

    addAndMakeVisible (presetGroup);
    presetGroup.setColour (juce::GroupComponent::outlineColourId, panelColour);
    presetGroup.setColour (juce::GroupComponent::textColourId, textColour);

    addAndMakeVisible (presetListBox);
    presetListBox.setRowHeight (25);
    presetListBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::black.withAlpha (0.3f));

    presetListModel = std::make_unique<PresetListComponent> (presetListBox,
                                                             [this] (juce::File file) { onPresetSelected (std::move (file)); });
    presetListBox.setModel (presetListModel.get());
    presetListModel->refresh (KestrelAudioProcessor::getPresetsFolder());

    addAndMakeVisible (saveNewButton);
    saveNewButton.setColour (juce::TextButton::buttonColourId, accentColour);
    saveNewButton.setColour (juce::TextButton::textColourOffId, bgColour);
    saveNewButton.onClick = [this] { onSaveNewClicked(); };

    addAndMakeVisible (refreshButton);
    refreshButton.setColour (juce::TextButton::buttonColourId, panelColour);
    refreshButton.onClick = [this] { onRefreshClicked(); };

    addAndMakeVisible (aboutButton);
    aboutButton.setButtonText (CorvelSettings::aboutNotice);
    aboutButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    aboutButton.setColour (juce::TextButton::textColourOffId, textColour.darker (0.4f));
    aboutButton.onClick = [this] { onAboutClicked(); };

    const auto setupLayerButton = [this] (juce::TextButton& button, int index)
    {
        button.setClickingTogglesState (true);
        button.setRadioGroupId (1001);
        button.setColour (juce::TextButton::buttonColourId, panelColour);
        button.setColour (juce::TextButton::buttonOnColourId, accentColour);
        button.setColour (juce::TextButton::textColourOnId, bgColour);
        button.onClick = [this, index] { onLayerClicked (index); };
        addAndMakeVisible (button);
    };

    // Layer A is switched on between its own setup and the others', without a callback.
    setupLayerButton (layerButtons[0], 0);
    layerButtons[0].setToggleState (true, juce::dontSendNotification);
    setupLayerButton (layerButtons[1], 1);
    setupLayerButton (layerButtons[2], 2);

    addAndMakeVisible (muteButton);
    muteButton.onClick = [this] { onMuteClicked(); };
    addAndMakeVisible (soloButton);
    soloButton.onClick = [this] { onSoloClicked(); };
    addAndMakeVisible (activeToggle);
    activeToggle.onClick = [this] { onActiveClicked(); };

    addAndMakeVisible (genAllButton);
    genAllButton.setColour (juce::TextButton::buttonColourId, accentColour);
    genAllButton.setColour (juce::TextButton::textColourOffId, bgColour);
    genAllButton.onClick = [this] { onGenAllClicked(); };

    addAndMakeVisible (genButton);
    genButton.setColour (juce::TextButton::buttonColourId, panelColour.brighter (0.2f));
    genButton.setColour (juce::TextButton::textColourOffId, textColour);
    genButton.onClick = [this] { onGenClicked(); };

    addAndMakeVisible (chaosToggle);

    addAndMakeVisible (midiDragButton);
    midiDragButton.onDrag = [this] { onMidiDrag(); };

    addParameterRows();

    // Last child, so that when shown it lies over everything but the resizer corner,
    // which the framework keeps on top.
    addAndMakeVisible (aboutOverlay);
    aboutOverlay.setVisible (false);
    aboutOverlay.onClose = [this] { onAboutClosed(); };

    // Taken before the controls are filled: a restore that lands in between is shown
    // again at the first tick.
    shownStateRestoreCount = processorRef.getStateRestoreCount();
    updateControlsFromLayer();
    startTimer (33);

    isInitialised = true;
}

KestrelAudioProcessorEditor::~KestrelAudioProcessorEditor()
{
    // Before any member goes, so that no tick sees a half-destroyed window; the members
    // then go in reverse order, the open save dialog's reference first.
    stopTimer();
}
