#include "AtomicFile.h"

juce::File AtomicFile::createTemporaryFileBeside (const juce::File& target)
{
    juce::Random random;

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = target.getParentDirectory()
                                     .getChildFile ("Corvel_temp" + juce::String::toHexString (random.nextInt()) + ".tmp");

        if (createNew (candidate))
            return candidate;

        // Only a name already taken is worth another draw; a folder that cannot be
        // written to refuses every name.
        if (! candidate.exists())
            break;
    }

    return {};
}
