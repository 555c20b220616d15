#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace TestSupport
{
    /** A new, empty folder of this process's own in the framework's temporary folder,
        deleted with everything in it when this object goes.

        Test programs run side by side, and a name that is merely free when looked at can be
        taken by another program before it is created. So the name ends in random digits and
        a name counts only once the system's own call has created the folder where none was:
        no two folders made this way, in any number of processes, are ever the same one.
    */
    class TemporaryFolder final
    {
    public:
        explicit TemporaryFolder (const juce::String& prefix)
            : folder (createIn (juce::File::getSpecialLocation (juce::File::tempDirectory), prefix))
        {
        }

        ~TemporaryFolder()
        {
            folder.deleteRecursively();
        }

        const juce::File& getFolder() const noexcept    { return folder; }

        /** Creates a new folder named prefix-<random hex> inside parent and returns it. Throws
            when none can be made there (the parent missing or not writable): a test must never
            go on with a folder that another program may be using. */
        static juce::File createIn (const juce::File& parent, const juce::String& prefix)
        {
            juce::Random random;
            std::error_code error;

            for (int attempt = 0; attempt < 100; ++attempt)
            {
                const auto candidate = parent.getChildFile (prefix + "-" + juce::String::toHexString (random.nextInt64()));

                // False, without an error, when something of that name is already there.
                if (std::filesystem::create_directory (std::filesystem::u8path (candidate.getFullPathName().toRawUTF8()), error))
                    return candidate;

                if (error)
                    break;
            }

            throw std::runtime_error (("cannot create a new folder in " + parent.getFullPathName()
                                       + ": " + juce::String (error.message())).toStdString());
        }

    private:
        const juce::File folder;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemporaryFolder)
    };
}
