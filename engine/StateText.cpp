#include "StateText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
    /*  The framework's text walkers trust a UTF-8 lead byte to say how many bytes follow
        it, and step over them unseen: a lead byte cut short at the end of the text would
        carry them past its end. Text from a file or a host may be anything, so every byte
        that is not part of a whole sequence becomes '?' before the parser sees it.
    */
    juce::String withWholeUtf8Sequences (const juce::String& text)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*> (text.toRawUTF8());
        const auto size = std::strlen (text.toRawUTF8());

        auto getSequenceLength = [bytes] (size_t i) -> size_t
        {
            const auto lead = bytes[i];
            const size_t length = lead < 0x80 ? 1 : lead < 0xc0 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 0;

            for (size_t k = 1; k < length; ++k)
                if ((bytes[i + k] & 0xc0) != 0x80)   // the terminating zero stops this too
                    return 0;

            return length;
        };

        size_t i = 0;

        while (i < size && getSequenceLength (i) != 0)
            i += getSequenceLength (i);

        if (i >= size)
            return text;

        std::string repaired (reinterpret_cast<const char*> (bytes), i);

        while (i < size)
        {
            if (const auto length = getSequenceLength (i))
            {
                repaired.append (reinterpret_cast<const char*> (bytes + i), length);
                i += length;
            }
            else
            {
                repaired += '?';
                ++i;
            }
        }

        return juce::String::fromUTF8 (repaired.data(), (int) repaired.size());
    }

    /*  What the framework's parser cannot be trusted with, none of which a state holds:
        - more than maxStateTextMarks '<': the parser recurses once per nesting level;
        - a document type declaration: its entities are expanded without bound and may
          name other files to read;
        - a processing instruction after the leading XML declaration: inside an element
          and followed by text, it makes the parser loop for ever;
        - a hexadecimal character reference that runs into the end of the text: the
          parser steps over the text's terminating zero and reads on past it.
    */
    bool endsInsideHexReference (std::string_view text)
    {
        for (auto pos = text.find ("&#"); pos != std::string_view::npos; pos = text.find ("&#", pos + 2))
        {
            auto i = pos + 2;

            if (i >= text.size() || (text[i] != 'x' && text[i] != 'X'))
                continue;

            while (++i < text.size() && std::isxdigit ((unsigned char) text[i]))
            {
            }

            if (i == text.size())
                return true;
        }

        return false;
    }

    bool isSafeForTheParser (std::string_view text)
    {
        if (endsInsideHexReference (text))
            return false;

        if (std::count (text.begin(), text.end(), '<') > maxStateTextMarks)
            return false;

        if (text.find ("<!DOCTYPE") != std::string_view::npos)
            return false;

        const auto start = text.find_first_not_of (" \t\n\v\f\r");

        if (start != std::string_view::npos && text.compare (start, 5, "<?xml") == 0)
        {
            const auto declarationEnd = text.find ("?>", start);

            if (declarationEnd == std::string_view::npos)
                return false;

            text.remove_prefix (declarationEnd + 2);
        }

        return text.find ("<?") == std::string_view::npos;
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> parseStateText (const juce::String& text)
{
    const auto safeText = withWholeUtf8Sequences (text);

    if (! isSafeForTheParser (safeText.toRawUTF8()))
        return {};

    return juce::parseXML (safeText);
}

std::unique_ptr<juce::XmlElement> parsePresetFileContent (const juce::MemoryBlock& content)
{
    return parseStateText (juce::String::createStringFromData (content.getData(), (int) content.getSize()));
}

std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes)
{
    constexpr uint32_t magic = 0x21324356;  // "VC2!" read as a little-endian word

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int32_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    return parseStateText (juce::String::fromUTF8 (static_cast<const char*> (data) + 8,
                                                   juce::jmin (sizeInBytes - 8, length)));
}
