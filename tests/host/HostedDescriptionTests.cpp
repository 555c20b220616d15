#include "CorvelClassIds.h"
#include "CorvelHost.h"

#include <gtest/gtest.h>

namespace
{
// A JUCE host keys its plug-in lists on these two numbers: uniqueId folds the four words
// of the audio component's class ID, deprecatedUid its sixteen bytes as the module lays
// them out on this platform (each read as a signed char), both as value * 31 + item in
// 32 bits.
int hashOfWords (const CorvelClassIds::Words& words)
{
    juce::uint32 value = 0;

    for (auto word : words)
        value = value * 31 + word;

    return (int) value;
}

int hashOfBytes (const CorvelClassIds::Bytes& bytes)
{
    juce::uint32 value = 0;

    for (auto byte : bytes)
        value = value * 31 + (juce::uint32) (juce::int8) byte;

    return (int) value;
}

/** Whether the framework's hosting reads the plug-in from a module info file rather than
    from the loaded module: JUCE 8 writes one into the bundle, so that hosts list a plug-in
    without loading it, and reads it first from either of its two places; JUCE 7 does
    neither. */
bool isDescribedByModuleInfo()
{
    const auto contents = CorvelHost::getPluginFile().getChildFile ("Contents");

    return contents.getChildFile ("Resources").getChildFile ("moduleinfo.json").existsAsFile()
        || contents.getChildFile ("moduleinfo.json").existsAsFile();
}
}

TEST (HostedDescription, BundleHoldsOneInstrumentWithCorvelsIdentity)
{
    CorvelHost host;
    auto descriptions = host.scanBundle();

    ASSERT_EQ (1, descriptions.size()) << CorvelHost::getPluginFile().getFullPathName();
    const auto& description = *descriptions.getFirst();

    EXPECT_EQ ("Corvel", description.name.toStdString());
    EXPECT_EQ ("Corvel", description.descriptiveName.toStdString());
    EXPECT_EQ ("Tallowmere", description.manufacturerName.toStdString());
    EXPECT_EQ ("1.0.0", description.version.toStdString());
    EXPECT_EQ ("VST3", description.pluginFormatName.toStdString());
    EXPECT_EQ (CorvelHost::getPluginFile().getFullPathName().toStdString(), description.fileOrIdentifier.toStdString());

    // JUCE reads the VST3 sub-categories as the category, and calls a plug-in an
    // instrument when they name one.
    EXPECT_EQ ("Instrument|Synth", description.category.toStdString());
    EXPECT_TRUE (description.isInstrument);

    // The stereo input and output buses, both active by default, as the loaded module
    // reports them. A module info file carries no channel counts, and the framework then
    // gives 0 on purpose: the instance below must still have its two stereo buses.
    const auto expectedChannels = isDescribedByModuleInfo() ? 0 : 2;
    EXPECT_EQ (expectedChannels, description.numInputChannels);
    EXPECT_EQ (expectedChannels, description.numOutputChannels);

    EXPECT_EQ (hashOfWords (CorvelClassIds::componentWords), description.uniqueId);
    EXPECT_EQ (hashOfBytes (CorvelClassIds::component), description.deprecatedUid);
}

TEST (HostedDescription, InstanceTakesAndGivesMidiOnStereoBuses)
{
    CorvelHost host;
    juce::String error;
    auto instance = host.createInstance (48000.0, 512, error);
    ASSERT_NE (nullptr, instance) << error;

    EXPECT_EQ ("Corvel", instance->getName().toStdString());
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());

    // The VST3 format has no MIDI-effect flag: a host sees an instrument with MIDI
    // in and out, whatever the processor answers for itself.
    EXPECT_FALSE (instance->isMidiEffect());

    EXPECT_TRUE (instance->hasEditor());
    EXPECT_EQ (0.0, instance->getTailLengthSeconds());

    ASSERT_EQ (1, instance->getBusCount (true));
    ASSERT_EQ (1, instance->getBusCount (false));
    EXPECT_EQ ("Input", instance->getBus (true, 0)->getName().toStdString());
    EXPECT_EQ ("Output", instance->getBus (false, 0)->getName().toStdString());
    EXPECT_EQ (juce::AudioChannelSet::stereo(), instance->getBus (true, 0)->getCurrentLayout());
    EXPECT_EQ (juce::AudioChannelSet::stereo(), instance->getBus (false, 0)->getCurrentLayout());

    // A host that lists the loaded instance sees the same buses, and the same plug-in as
    // the scan of the bundle found, whichever way that scan read it. (Its file differs on
    // JUCE 8, which names the module inside the bundle.)
    const auto loaded = instance->getPluginDescription();
    EXPECT_EQ (2, loaded.numInputChannels);
    EXPECT_EQ (2, loaded.numOutputChannels);

    auto descriptions = host.scanBundle();
    ASSERT_EQ (1, descriptions.size());
    const auto& scanned = *descriptions.getFirst();
    EXPECT_EQ (scanned.uniqueId, loaded.uniqueId);
    EXPECT_EQ (scanned.deprecatedUid, loaded.deprecatedUid);
    EXPECT_EQ (scanned.name, loaded.name);
    EXPECT_EQ (scanned.category, loaded.category);
    EXPECT_EQ (scanned.isInstrument, loaded.isInstrument);

    // No parameters of its own: only those the framework's VST3 client adds by itself,
    // its bypass and the controllers it maps to parameters for MIDI input.
    for (auto* parameter : instance->getParameters())
        EXPECT_TRUE (parameter == instance->getBypassParameter() || parameter->getName (64).startsWith ("MIDI CC "))
            << parameter->getName (64);
}
