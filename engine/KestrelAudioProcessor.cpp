#include "KestrelAudioProcessor.h"

#include "MidiExporter.h"
#include "PresetFiles.h"
#include "RegularFile.h"
#include "StateText.h"
#include "StateXml.h"

#include "../editor/KestrelAudioProcessorEditor.h"

KestrelAudioProcessor::KestrelAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    layers.edit ([] (LayerArray& l)
    {
        for (size_t i = 0; i < l.size(); ++i)
        {
            l[i].reset();

            if (i > 0)
                l[i].isActive = false;
        }
    });

    layers.refreshIfChanged (audioLayers, audioLayersVersion);
    publishPlayheads();

    // A folder that cannot be made now is tried again on saving.
    makePresetsFolder();
}

KestrelAudioProcessor::~KestrelAudioProcessor() = default;

//==============================================================================
const juce::String KestrelAudioProcessor::getName() const     { return "Corvel"; }

void KestrelAudioProcessor::prepareToPlay (double, int)
{
    sequencer.reset();
    publishPlayheads();
}

void KestrelAudioProcessor::releaseResources()                {}

void KestrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();

    layers.refreshIfChanged (audioLayers, audioLayersVersion);
    sequencer.process (midi, buffer.getNumSamples(), getSamplesPerBeat(), audioLayers);
    publishPlayheads();
}

double KestrelAudioProcessor::getSamplesPerBeat() const
{
    auto bpm = 120.0;

    if (auto* hostPlayHead = getPlayHead())
        if (const auto position = hostPlayHead->getPosition())
            if (const auto hostBpm = position->getBpm())
                bpm = *hostBpm;

    return getSampleRate() * 60.0 / bpm;
}

void KestrelAudioProcessor::publishPlayheads() noexcept
{
    for (size_t i = 0; i < playheadSteps.size(); ++i)
        playheadSteps[i].store (sequencer.getPlayState ((int) i).currentStep, std::memory_order_relaxed);
}

int KestrelAudioProcessor::getPlayheadStep (int layerIndex) const noexcept
{
    jassert (layerIndex >= 0 && layerIndex < (int) playheadSteps.size());
    return playheadSteps[(size_t) juce::jlimit (0, 2, layerIndex)].load (std::memory_order_relaxed);
}

//==============================================================================
double KestrelAudioProcessor::getTailLengthSeconds() const    { return 0.0; }
bool KestrelAudioProcessor::acceptsMidi() const               { return true; }
bool KestrelAudioProcessor::producesMidi() const              { return true; }
bool KestrelAudioProcessor::isMidiEffect() const              { return true; }

juce::AudioProcessorEditor* KestrelAudioProcessor::createEditor()
{
    return new KestrelAudioProcessorEditor (*this);
}

bool KestrelAudioProcessor::hasEditor() const                 { return true; }

int KestrelAudioProcessor::getNumPrograms()                   { return 1; }
int KestrelAudioProcessor::getCurrentProgram()                { return 0; }
void KestrelAudioProcessor::setCurrentProgram (int)           {}
const juce::String KestrelAudioProcessor::getProgramName (int) { return {}; }
void KestrelAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void KestrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = createStateXml (layers.getLayers());
    xml->setAttribute ("uiWidth", uiWidth.load());
    xml->setAttribute ("uiHeight", uiHeight.load());
    copyXmlToBinary (*xml, destData);
}

void KestrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Parsed before the layers are locked; applied in one edit, so playback hears the
    // whole restore from one block on and never half of it.
    const auto xml = parseStateChunk (data, sizeInBytes);

    if (xml == nullptr)
        return;

    // Any parseable root carries the editor size, even one that holds no layers.
    uiWidth = readEditorDimension (*xml, "uiWidth", uiWidth.load(), 1150);
    uiHeight = readEditorDimension (*xml, "uiHeight", uiHeight.load(), 650);

    layers.edit ([&xml] (LayerArray& l) { loadStateFromXml (l, *xml); });

    // Counted after the layers are in place, so a window that sees the new count shows them.
    stateRestoreCount.fetch_add (1, std::memory_order_release);
}

uint32_t KestrelAudioProcessor::getStateRestoreCount() const noexcept
{
    return stateRestoreCount.load (std::memory_order_acquire);
}

//==============================================================================
juce::File KestrelAudioProcessor::makePresetsFolder()
{
    // Presets need a folder to live in. Whatever already stands at its path, folder or
    // file, is left alone; whether a new one could be made is not reported.
    const auto folder = getPresetsFolder();

    if (! folder.exists())
        folder.createDirectory();

    return folder;
}

juce::File KestrelAudioProcessor::getPresetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
               .getChildFile ("Tallowmere")
               .getChildFile ("Corvel")
               .getChildFile ("Presets");
}

void KestrelAudioProcessor::savePreset (const juce::String& presetName)
{
    const auto folder = makePresetsFolder();
    const auto file = getPresetFile (folder, presetName);

    if (file == juce::File())
        return;

    writePresetFile (*createStateXml (layers.getLayers()), file);
}

void KestrelAudioProcessor::loadPreset (const juce::File& presetFile)
{
    // Only what could be a preset is read: a regular file named with the extension xml,
    // read at once or not at all. A FIFO or device would block the message thread or
    // never end, and a file beyond the size of any preset is refused unread.
    if (! presetFile.hasFileExtension ("xml"))
        return;

    const auto bytes = RegularFile::read (presetFile, maxPresetFileBytes);

    if (! bytes.has_value())
        return;

    // Parsed outside the lock; only the apply is locked.
    if (const auto xml = parsePresetFileContent (*bytes))
        layers.edit ([&xml] (LayerArray& l) { loadStateFromXml (l, *xml); });
}

juce::File KestrelAudioProcessor::exportMidiFile()
{
    // A copy of the layers is all the export needs: the live play positions and the
    // sounding notes belong to the audio thread and are left alone.
    const auto file = MidiExporter::prepareExportFile();

    // Only a file this export has just written whole is worth handing on. A failed write
    // leaves whatever stood at the name, an earlier export, which is not these patterns.
    if (file == juce::File() || ! MidiExporter::writeMidiFile (MidiExporter::renderLayers (layers.getLayers()), file))
        return {};

    return file;
}

//==============================================================================
bool KestrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestrelAudioProcessor();
}
