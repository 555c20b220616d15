#pragma once

#include "tests/support/ScopedEnvironmentVariable.h"

#include <juce_core/juce_core.h>

/** Points HOME at a new, empty temporary folder for as long as it lives, so that the
    user's Documents folder, and with it the presets folder, lie inside that folder.
    Restores HOME and deletes the folder afterwards.
*/
class ScopedTemporaryHome final
{
public:
    ScopedTemporaryHome()
        : home (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("corvel-home", {}, false))
    {
        home.createDirectory();
    }

    ~ScopedTemporaryHome()
    {
        home.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept    { return home; }

    /** Where the presets folder must be when no XDG setting names another Documents. */
    juce::File getExpectedPresetsFolder() const
    {
        return home.getChildFile ("Documents").getChildFile ("Tallowmere")
                   .getChildFile ("Corvel").getChildFile ("Presets");
    }

private:
    juce::File home;
    const TestSupport::ScopedEnvironmentVariable homeVariable { "HOME", home.getFullPathName() };

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
};
