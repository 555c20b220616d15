#include "StateXml.h"

#include <cmath>

namespace
{
    const char* const rootTag = "Corvel_Multi";
    const char* const layerTag = "Layer";
    const char* const stepsTag = "Steps";
    const char* const stepTag = "Step";

    /*  Every setting of a layer, in the order the attributes are written. The writer and
        the reader both walk this list, so they cannot drift apart.
    */
    template <typename LayerType, typename Visitor>
    void forEachSetting (LayerType& layer, Visitor&& visit)
    {
        visit ("isActive", layer.isActive);
        visit ("isMuted", layer.isMuted);
        visit ("isSoloed", layer.isSoloed);
        visit ("numSteps", layer.numSteps);
        visit ("swing", layer.swing);
        visit ("gateLength", layer.gateLength);
        visit ("scaleType", layer.scaleType);
        visit ("rootNote", layer.rootNote);
        visit ("transpose", layer.transpose);
        visit ("rateIndex", layer.rateIndex);
        visit ("direction", layer.direction);
        visit ("octaveRange", layer.octaveRange);
        visit ("rateLocked", layer.rateLocked);
        visit ("scaleLocked", layer.scaleLocked);
        visit ("rootLocked", layer.rootLocked);
        visit ("transLocked", layer.transLocked);
        visit ("stepsLocked", layer.stepsLocked);
        visit ("dirLocked", layer.dirLocked);
        visit ("octLocked", layer.octLocked);
        visit ("gateLocked", layer.gateLocked);
        visit ("swingLocked", layer.swingLocked);
    }

    //==============================================================================
    void writeValue (juce::XmlElement& element, const char* name, bool value)
    {
        element.setAttribute (name, value ? 1 : 0);
    }

    void writeValue (juce::XmlElement& element, const char* name, int value)
    {
        element.setAttribute (name, value);
    }

    void writeValue (juce::XmlElement& element, const char* name, float value)
    {
        // The framework's double text reads back as the same float for every finite value.
        // It has no defined text for not-a-number, so the words the reader knows are used
        // for the values a file may have brought in.
        if (std::isnan (value))
            element.setAttribute (name, "nan");
        else if (std::isinf (value))
            element.setAttribute (name, value < 0.0f ? "-inf" : "inf");
        else
            element.setAttribute (name, (double) value);
    }

    //==============================================================================
    /*  Integers read like atoi: white space, an optional minus, digits up to the first
        other character, 0 when there are none. This is the framework's own rule, written
        out here because its reader negates the smallest int, which is undefined; digits
        beyond the int range wrap around, as they do there.
    */
    int readInt (const juce::String& text) noexcept
    {
        auto p = text.getCharPointer().findEndOfWhitespace();
        const auto isNegative = *p == '-';

        if (isNegative)
            ++p;

        uint32_t value = 0;

        for (auto c = p.getAndAdvance(); c >= '0' && c <= '9'; c = p.getAndAdvance())
            value = value * 10u + (uint32_t) (c - '0');

        if (isNegative)
            value = 0u - value;

        return (int) value;
    }

    /*  Floats go through the framework's reader (white space, sign, digits, point,
        exponent, or the words inf and nan). Its exponent is collected in an int, which
        ten or more exponent digits would overflow; such an exponent is beyond every
        double anyway, so it is cut to 999999999 first, which reads as the same infinity
        or zero.
    */
    double readDouble (const juce::String& text) noexcept
    {
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        auto anyDigits = false;
        auto pointSeen = false;

        for (;; ++p)
        {
            if (p.isDigit())
                anyDigits = true;
            else if (*p == '.' && ! pointSeen)
                pointSeen = true;
            else
                break;
        }

        if (! anyDigits || (*p != 'e' && *p != 'E'))
            return text.getDoubleValue();

        ++p;

        if (*p == '-' || *p == '+')
            ++p;

        while (*p == '0')
            ++p;

        const auto exponentDigits = p;
        int numExponentDigits = 0;

        while (p.isDigit() && numExponentDigits < 10)
        {
            ++p;
            ++numExponentDigits;
        }

        if (numExponentDigits < 10)
            return text.getDoubleValue();

        return (juce::String (text.getCharPointer(), exponentDigits) + "999999999").getDoubleValue();
    }

    bool readBool (const juce::String& text) noexcept
    {
        const auto first = *text.getCharPointer().findEndOfWhitespace();
        return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
    }

    void readValue (const juce::String& text, bool& value)   { value = readBool (text); }
    void readValue (const juce::String& text, int& value)    { value = readInt (text); }

    void readValue (const juce::String& text, float& value)
    {
        // Out of the float range the nearest float is an infinity, as IEEE conversion gives.
        value = (float) readDouble (text);
    }

    /** Sets value from the attribute when the element has it; otherwise leaves it. */
    template <typename ValueType>
    void readAttribute (const juce::XmlElement& element, const char* name, ValueType& value)
    {
        if (element.hasAttribute (name))
            readValue (element.getStringAttribute (name), value);
    }

    //==============================================================================
    std::unique_ptr<juce::XmlElement> createLayerXml (const Layer& layer, int index)
    {
        auto layerXml = std::make_unique<juce::XmlElement> (layerTag);
        layerXml->setAttribute ("id", index);

        forEachSetting (layer, [&layerXml] (const char* name, const auto& value)
        {
            writeValue (*layerXml, name, value);
        });

        auto* stepsXml = layerXml->createNewChildElement (stepsTag);

        for (int idx = 0; idx < Layer::maxSteps; ++idx)
        {
            const auto& cell = layer.steps[(size_t) idx];
            auto* stepXml = stepsXml->createNewChildElement (stepTag);
            stepXml->setAttribute ("idx", idx);
            writeValue (*stepXml, "act", cell.act);
            writeValue (*stepXml, "n", cell.n);
            writeValue (*stepXml, "v", cell.v);
        }

        return layerXml;
    }

    /** The first child whose tag is "Steps" in any letter case, as hand-edited files may
        spell it.
    */
    const juce::XmlElement* findStepsElement (const juce::XmlElement& layerXml)
    {
        for (auto* child : layerXml.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (stepsTag))
                return child;

        return nullptr;
    }

    void loadStepsFromXml (Layer& layer, const juce::XmlElement& stepsXml)
    {
        for (auto* stepXml : stepsXml.getChildIterator())
        {
            if (! stepXml->hasAttribute ("idx"))
                continue;

            const auto idx = readInt (stepXml->getStringAttribute ("idx"));

            if (idx < 0 || idx >= Layer::maxSteps)
                continue;

            auto& cell = layer.steps[(size_t) idx];
            cell = Step{};
            readAttribute (*stepXml, "act", cell.act);
            readAttribute (*stepXml, "n", cell.n);
            readAttribute (*stepXml, "v", cell.v);
        }
    }

    void loadLayerFromXml (Layer& layer, const juce::XmlElement& layerXml)
    {
        // Every setting is assigned, so one the element leaves out returns to its default;
        // the cells are only touched by the Step elements that name them.
        const auto cells = layer.steps;
        layer.reset();
        layer.steps = cells;

        forEachSetting (layer, [&layerXml] (const char* name, auto& value)
        {
            readAttribute (layerXml, name, value);
        });

        if (auto* stepsXml = findStepsElement (layerXml))
            loadStepsFromXml (layer, *stepsXml);
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> createStateXml (const LayerArray& layers)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);

    for (size_t i = 0; i < layers.size(); ++i)
        root->addChildElement (createLayerXml (layers[i], (int) i).release());

    return root;
}

void loadStateFromXml (LayerArray& layers, const juce::XmlElement& root)
{
    // Exact, case-sensitive names throughout (the framework's hasTagName ignores case).
    if (root.getTagName() != rootTag)
        return;

    for (auto* layerXml : root.getChildIterator())
    {
        if (layerXml->getTagName() != layerTag || ! layerXml->hasAttribute ("id"))
            continue;

        const auto id = readInt (layerXml->getStringAttribute ("id"));

        if (id < 0 || id >= (int) layers.size())
            continue;

        loadLayerFromXml (layers[(size_t) id], *layerXml);
    }
}

int readEditorDimension (const juce::XmlElement& root, const char* name, int current, int fallback)
{
    const auto value = root.hasAttribute (name) ? readInt (root.getStringAttribute (name)) : current;
    return value < 100 ? fallback : value;
}
