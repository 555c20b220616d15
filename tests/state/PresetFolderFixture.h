#pragma once

#include "engine/KestrelAudioProcessor.h"

#include "tests/support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

/** What a test of saving presets starts from: a processor in a home of its own, its
    presets folder, and the file of the preset named "Groove" there. Base is the test's
    own kind of fixture, plain or with parameters. */
template <typename Base = ::testing::Test>
class PresetFolderFixture : public Base
{
protected:
    const TestSupport::ScopedTemporaryHome home;
    KestrelAudioProcessor processor;
    const juce::File folder = home.getExpectedPresetsFolder();
    const juce::File preset = folder.getChildFile ("Groove.xml");
};
