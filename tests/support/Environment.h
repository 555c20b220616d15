#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The process environment, the same way on every platform: the framework reads some of
    its special folders from it (HOME and TMPDIR on Linux, TMP on Windows), and tests move
    them. */
namespace TestSupport
{
    std::optional<juce::String> getEnvironmentVariable (const juce::String& name);

    /** Sets a variable, or removes it when value holds nothing. */
    void setEnvironmentVariable (const juce::String& name, const std::optional<juce::String>& value);

    /** The variable that names the framework's temporary folder on this platform. */
    juce::String getTemporaryFolderVariable();

    /** A value of that variable for which the system names no temporary folder, so that
        the framework's tempDirectory is an empty File: on Linux an empty TMPDIR, on
        Windows a TMP longer than MAX_PATH, which makes GetTempPath fail. */
    juce::String getUnnameableTemporaryFolderValue();
}
