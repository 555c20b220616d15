#pragma once

#include "AboutOverlay.h"
#include "LockButton.h"
#include "MidiDragButton.h"
#include "PresetListComponent.h"
#include "TinyButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class KestrelAudioProcessor;

/** The plug-in window: the preset sidebar, the current layer's controls in the top
    panel and its step grid below them.

    The children are value members, built in the order declared here and destroyed in
    reverse. Every callback acts on the layer that currentLayer names when it runs, and
    reads and writes layers only through the processor's LayerStore.
*/
class KestrelAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::DragAndDropContainer
{
public:
    explicit KestrelAudioProcessorEditor (KestrelAudioProcessor& processor);
    ~KestrelAudioProcessorEditor() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    //==============================================================================
    void addParameterRows();
    void updateLabelFonts();
    void updateControlsFromLayer();
    void showRestoredState();

    void selectLayer (int layerIndex);
    void onLayerClicked (int layerIndex);
    void onMuteClicked();
    void onSoloClicked();
    void onActiveClicked();

    void onRateChanged();
    void onRootChanged();
    void onTransChanged();
    void onScaleChanged();
    void onStepsChanged();
    void onDirChanged();
    void onOctChanged();
    void onGateChanged();
    void onSwingChanged();

    void onRateLockClicked();
    void onRootLockClicked();
    void onTransLockClicked();
    void onScaleLockClicked();
    void onStepsLockClicked();
    void onDirLockClicked();
    void onOctLockClicked();
    void onGateLockClicked();
    void onSwingLockClicked();

    // Pattern generator.
    void onGenAllClicked();
    void onGenClicked();
    void generatePattern (bool all);

    // MIDI drag-out.
    void onMidiDrag();

    // Preset browser.
    void onPresetSelected (juce::File presetFile);
    void loadPresetFile (juce::File presetFile);
    void onSaveNewClicked();
    void showSaveDialog();
    void onSaveChooserResult (const juce::FileChooser& chooser);
    void saveChosenPreset (const juce::FileChooser& chooser);
    void onRefreshClicked();

public:
    /** The preset name for a file confirmed in the save dialog: the file's whole name as
        the user typed or chose it, less one ".xml" at its end, in any letter case. Any
        other dot and whatever follows it stay, so "Lead v1.1" and "Lead v1.1.xml" both
        name the preset "Lead v1.1", and "Kick.txt" names "Kick.txt". Empty for the empty
        file (the dialog was cancelled). Only the name is used, so the folder the dialog
        showed never matters.
    */
    static juce::String getPresetNameForChosenFile (const juce::File& chosenFile);

private:
    void onAboutClicked();
    void onAboutClosed();
    static void onLogoClicked();

    //==============================================================================
    KestrelAudioProcessor& processorRef;

    const int baseWidth = 1150;
    const int baseHeight = 650;
    bool isInitialised = false;

    juce::Image logoImage;

    const juce::Colour bgColour     { 0xff121212 };
    const juce::Colour panelColour  { 0xff1e1e1e };
    const juce::Colour accentColour { 0xff00c4ff };
    const juce::Colour textColour   { 0xffffffff };

    juce::GroupComponent presetGroup { "presets", "PRESETS" };
    juce::ListBox presetListBox;
    std::unique_ptr<PresetListComponent> presetListModel;
    juce::TextButton saveNewButton { "SAVE NEW" };
    juce::TextButton refreshButton { "REFRESH" };
    juce::ImageButton logoButton { "link" };
    juce::TextButton aboutButton { "copyright" };
    AboutOverlay aboutOverlay;

    int currentLayer = 0;
    juce::TextButton layerButtons[3] { juce::TextButton ("LAYER A"),
                                       juce::TextButton ("LAYER B"),
                                       juce::TextButton ("LAYER C") };
    TinyButton muteButton { 0 };
    TinyButton soloButton { 1 };
    juce::ToggleButton activeToggle { "Active" };
    juce::TextButton genAllButton { "GEN ALL" };
    juce::TextButton genButton { "GEN A" };
    juce::ToggleButton chaosToggle { "CHAOS MODE" };
    MidiDragButton midiDragButton;

    // The parameter rows: control, label, lock.
    juce::ComboBox rateCombo;
    juce::Label rateLabel { "rate", "RATE" };
    LockButton rateLock;
    juce::ComboBox rootCombo;
    juce::Label rootLabel { "root", "ROOT" };
    LockButton rootLock;
    juce::Slider transSlider;
    juce::Label transLabel { "trans", "TRANS" };
    LockButton transLock;
    juce::ComboBox scaleCombo;
    juce::Label scaleLabel { "scale", "SCALE" };
    LockButton scaleLock;
    juce::Slider stepsSlider;
    juce::Label stepsLabel { "steps", "STEPS" };
    LockButton stepsLock;
    juce::ComboBox dirCombo;
    juce::Label dirLabel { "dir", "MODE" };
    LockButton dirLock;
    juce::Slider octSlider;
    juce::Label octLabel { "oct", "OCTS" };
    LockButton octLock;
    juce::Slider gateSlider;
    juce::Label gateLabel { "gate", "GATE" };
    LockButton gateLock;
    juce::Slider swingSlider;
    juce::Label swingLabel { "swing", "SWING" };
    LockButton swingLock;

    std::shared_ptr<juce::FileChooser> fileChooser;

    // A wheel event over a combo box's text reaches the window twice: passed up by the
    // text, and again by the combo box, which listens to its text's mouse events. The
    // copy carries the same time, origin and position, and is recognised by them.
    struct WheelEventId
    {
        juce::Time time;
        const juce::Component* origin = nullptr;
        juce::Point<float> position;
    };

    WheelEventId lastWheelEvent;

    // The processor's count of host restores as of the last time the controls were
    // refreshed from the layers (see showRestoredState).
    uint32_t shownStateRestoreCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrelAudioProcessorEditor)
};
