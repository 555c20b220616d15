#pragma once

#include "LayerStore.h"
#include "Sequencer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

/** The plug-in instance: three layers played as MIDI notes while a key is held.

    Threads: the layers live in a LayerStore, which every thread but the audio thread
    reads and edits through copies and locked edits; the audio thread plays its own copy,
    refreshed without waiting at the start of a block (see LayerStore). The playhead
    positions the editor paints and the stored editor size are atomics.
*/
class KestrelAudioProcessor final : public juce::AudioProcessor
{
public:
    KestrelAudioProcessor();
    ~KestrelAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** The folder preset files live in: Documents/Tallowmere/Corvel/Presets. */
    static juce::File getPresetsFolder();

    /** Writes the three layers as the preset file of that name in the presets folder,
        replacing any preset of that name whole. The name is never taken as a path (see
        getPresetFile); one that names no file there writes nothing.
    */
    void savePreset (const juce::String& presetName);

    /** Applies a preset file to the three layers; does nothing if it cannot be read or
        holds no preset. Only a preset file (isPresetFile) of at most maxPresetFileBytes
        is read at all: any other file, a FIFO or a device is refused unread, without
        waiting. The editor size is never taken from a preset.
    */
    void loadPreset (const juce::File& presetFile);

    /** Renders sixteen beats of the audible layers into "Tallowmere_Export.mid" and
        returns that file, written whole; the empty File, and nothing reported, when it
        could not be written. The file lies in the temporary folder on Windows and in a
        folder of the user's own inside it on Linux (MidiExporter::prepareExportFile).
    */
    juce::File exportMidiFile();

    //==============================================================================
    /** The step the audio thread last played for a layer (0 = A), for the playhead. */
    int getPlayheadStep (int layerIndex) const noexcept;

    /** Grows by one with every state the host restores, so that an open editor can tell
        that its controls may no longer show the layers as they are.
    */
    uint32_t getStateRestoreCount() const noexcept;

    /** The editor size saved with the state; written by the editor and by a restore. */
    std::atomic<int> uiWidth { 1150 };
    std::atomic<int> uiHeight { 650 };

    /** Layers A, B and C. Only the audio thread reads them by another route. */
    LayerStore layers;

private:
    static juce::File makePresetsFolder();
    double getSamplesPerBeat() const;
    void publishPlayheads() noexcept;

    // Audio thread only.
    Sequencer sequencer;
    LayerArray audioLayers;
    uint64_t audioLayersVersion = 0;

    std::array<std::atomic<int>, 3> playheadSteps {};
    std::atomic<uint32_t> stateRestoreCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrelAudioProcessor)
};
