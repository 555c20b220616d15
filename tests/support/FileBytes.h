#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace TestSupport
{
    /** Everything a file holds, byte for byte; empty when it cannot be read. */
    inline std::string readFileBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }
}
