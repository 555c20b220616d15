#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The bytes a host and the plug-in exchange for its state, built and taken apart here
    independently of the plug-in's own code.

    Three layers, from the outside in: a JUCE-based host stores an XML document
    "VST3PluginState" whose "IComponent" element holds, in base 64, what the VST3
    component gave it; the framework's VST3 client makes that the plug-in's chunk followed
    by its own private data; the chunk is "VC2!", the length of the XML text as a 32-bit
    little-endian word, the text and a zero byte.
*/
namespace StateChunk
{
    /** A plug-in chunk carrying this XML text. */
    juce::MemoryBlock fromXmlText (const juce::String& xmlText);

    /** A host state holding only this component state, as a JUCE-based host stores it. */
    juce::MemoryBlock toHostState (const juce::MemoryBlock& componentState);

    /** The component state inside a host state; empty when there is none. */
    juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState);

    /** The well-formed plug-in chunk at the start of a component state, or an empty block. */
    juce::MemoryBlock leadingChunkOf (const juce::MemoryBlock& componentState);

    /** The XML text of a well-formed chunk. */
    juce::String textOf (const juce::MemoryBlock& chunk);

    /** The XML element of a well-formed chunk, or nullptr. */
    std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& chunk);
}
