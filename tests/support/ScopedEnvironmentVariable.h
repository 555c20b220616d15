#pragma once

#include "Environment.h"

#include <optional>

namespace TestSupport
{
    /** Sets an environment variable for as long as it lives, then puts back the value it
        had, or unsets it again if it had none: the framework reads its special folders
        from the environment, and a test must not leave them moved for the next one. */
    class ScopedEnvironmentVariable final
    {
    public:
        ScopedEnvironmentVariable (juce::String variableName, const juce::String& value)
            : name (std::move (variableName)),
              previousValue (getEnvironmentVariable (name))
        {
            setEnvironmentVariable (name, value);
        }

        ~ScopedEnvironmentVariable()
        {
            setEnvironmentVariable (name, previousValue);
        }

    private:
        const juce::String name;
        const std::optional<juce::String> previousValue;

        JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
    };
}
