#pragma once

#include "Layer.h"

#include <juce_core/juce_core.h>

#include <memory>

/*  The state XML: one vocabulary for the host's state chunk and for the preset files.

    "Corvel_Multi" holds three "Layer" elements (A, B, C) with their settings as
    attributes, each with one "Steps" element of 32 "Step" elements. The writer always
    produces exactly that tree; the reader takes what it recognises from any tree and
    leaves the rest alone. Neither touches the editor size: that belongs to the chunk.
*/

/** Builds the state tree of the three layers. The caller owns the result. */
std::unique_ptr<juce::XmlElement> createStateXml (const LayerArray& layers);

/** Applies a state tree to the three layers in place.

    Silent by design: a root that is not "Corvel_Multi" changes nothing, a Layer with no
    usable "id" or a Step with no usable "idx" is skipped, and a missing attribute takes
    its default. Values are stored as read; only the layer and cell indexes are checked,
    so nothing outside the 32 cells is ever written.
*/
void loadStateFromXml (LayerArray& layers, const juce::XmlElement& root);

/** One editor dimension from a state root: the attribute's integer value when the root
    has it, else current; then fallback if that is below 100.
*/
int readEditorDimension (const juce::XmlElement& root, const char* name, int current, int fallback);
