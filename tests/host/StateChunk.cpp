/*
 * Builds and takes apart the layers of a hosted state. fromXmlText and toHostState wrap from the
 * inside out, while componentStateOf and leadingChunkOf unwrap. textOf and parse read a chunk that
 * leadingChunkOf has already validated; they only check its size themselves.
 */
#include "StateChunk.h"

namespace StateChunk
{
static constexpr size_t headerSize = 8;    // "VC2!" and the length word
static const char magic[] = "VC2!";

juce::MemoryBlock fromXmlText (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());    // little-endian
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    // No length field counts the closing zero; leadingChunkOf expects it right after the text.
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock toHostState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    return hostState;
}

juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock componentState;

    if (auto state = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = state->getChildByName ("IComponent"))
            if (! componentState.fromBase64Encoding (component->getAllSubText()))
                componentState.reset();

    return componentState;
}

juce::MemoryBlock leadingChunkOf (const juce::MemoryBlock& componentState)
{
    const auto* bytes = static_cast<const char*> (componentState.getData());
    const auto size = componentState.getSize();

    if (size <= headerSize || std::memcmp (bytes, magic, 4) != 0)
        return {};

    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    // For 6125 bytes of text this gives 8 + 6125 + 1 = 6134 bytes. Anything after that is left out
    // of the returned chunk.
    const auto chunkSize = headerSize + textLength + 1;

    if (chunkSize > size || bytes[chunkSize - 1] != 0)
        return {};

    return { bytes, chunkSize };
}

juce::String textOf (const juce::MemoryBlock& chunk)
{
    // A chunk of 9 bytes or fewer holds no text. The length taken below drops the header and the
    // trailing zero.
    if (chunk.getSize() <= headerSize + 1)
        return {};

    const auto* text = static_cast<const char*> (chunk.getData()) + headerSize;
    return juce::String::fromUTF8 (text, (int) (chunk.getSize() - headerSize - 1));
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& chunk)
{
    return juce::parseXML (textOf (chunk));
}
}
