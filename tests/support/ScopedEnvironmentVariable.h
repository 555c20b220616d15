#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace TestSupport
{
    /** Sets an environment variable for as long as it lives, then puts back the value it
        had, or unsets it again if it had none: the framework reads its special folders
        from the environment, and a test must not leave them moved for the next one. */
    class ScopedEnvironmentVariable final
    {
    public:
        ScopedEnvironmentVariable (std::string variableName, const juce::String& value)
            : name (std::move (variableName))
        {
            if (const char* previous = std::getenv (name.c_str()))
                previousValue = previous;

            setenv (name.c_str(), value.toRawUTF8(), 1);
        }

        ~ScopedEnvironmentVariable()
        {
            if (previousValue.has_value())
                setenv (name.c_str(), previousValue->c_str(), 1);
            else
                unsetenv (name.c_str());
        }

    private:
        const std::string name;
        std::optional<std::string> previousValue;

        JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
    };
}
