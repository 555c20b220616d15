#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/*  Turning untrusted bytes into a state tree. A host's chunk and a preset file may hold
    anything, and the framework's XML parser is not safe with everything, so all of
    them come in through here; the tree then goes to loadStateFromXml.
*/

/** Parses the text of a state or a preset file.

    Returns nothing for text that does not parse, and also for text no state could hold
    and that the framework's parser cannot be trusted with: a document type declaration
    (its entities are expanded without bound, and may name other files), a processing
    instruction after the XML declaration (followed by text inside an element, it makes
    the parser loop for ever) or more than maxStateTextMarks '<' (the parser recurses
    once per nesting level). Bytes that are not part of a whole UTF-8 sequence are read
    as '?'.

    Use this, not the framework's parser, for any text from a host or a file.
*/
std::unique_ptr<juce::XmlElement> parseStateText (const juce::String& text);

/** The most '<' characters parseStateText accepts. A real state has 111; each nesting
    level costs the parser about 260 bytes of stack, so this stays far inside the
    smallest stack a host thread may have.
*/
constexpr int maxStateTextMarks = 1024;

/** Parses the bytes of a preset file: decoded as File::loadFileAsString decodes a file (a
    byte-order mark picks UTF-16 or UTF-8, otherwise UTF-8), then read by parseStateText.
*/
std::unique_ptr<juce::XmlElement> parsePresetFileContent (const juce::MemoryBlock& content);

/** Unwraps the host's state chunk: "VC2!", a 32-bit little-endian length, the text and
    a zero byte. The framework's rules for that form (8 bytes or fewer, another magic or
    a length of 0 or less give nothing; a length beyond the data runs to its end; a zero
    byte ends the text), with the text read by parseStateText.
*/
std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes);
