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
}
