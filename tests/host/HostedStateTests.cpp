/*
 * Runs the built plug-in through CorvelHost and checks the state the host stores, unwrapping it
 * with StateChunk in three steps: host XML, then the base 64 component state, then the leading
 * "VC2!" chunk and its XML. One test reads a fresh instance's defaults. The other restores a
 * pattern into one instance and saves it. It then restores that save into a second instance and
 * requires the second save to match byte for byte.
 */
#include "CorvelHost.h"
#include "FourCellPattern.h"
#include "StateChunk.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock getHostState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}

void setHostState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    instance.setStateInformation (state.getData(), (int) state.getSize());
}

const juce::XmlElement* findStep (const juce::XmlElement& root, int layerId, int stepIndex)
{
    // Finds the layer with this id, then its Steps child, then the step with this idx. The -1
    // defaults mean an element without the attribute never matches a non-negative id or index, and
    // nullptr means any of the three levels is missing.
    for (auto* layer : root.getChildWithTagNameIterator ("Layer"))
        if (layer->getIntAttribute ("id", -1) == layerId)
            if (auto* steps = layer->getChildByName ("Steps"))
                for (auto* step : steps->getChildIterator())
                    if (step->getIntAttribute ("idx", -1) == stepIndex)
                        return step;

    return nullptr;
}

class HostedState : public ::testing::Test
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = host.createInstance (48000.0, 512, error);
        // This is EXPECT rather than ASSERT because gtest's fatal assertions only work in
        // functions returning void, so each caller asserts on the result again.
        EXPECT_NE (nullptr, instance) << error;
        return instance;
    }

    CorvelHost host;
};
}

TEST_F (HostedState, HostStoresTheChunkOfAFreshInstance)
{
    auto instance = createInstance();
    ASSERT_NE (nullptr, instance);

    const auto chunk = StateChunk::leadingChunkOf (StateChunk::componentStateOf (getHostState (*instance)));
    // The size expected below is the 8-byte header plus the text plus the closing zero: 8 + 6125 +
    // 1 = 6134.
    ASSERT_FALSE (chunk.isEmpty()) << "no \"VC2!\" chunk in what the host stored";

    // All defaults, editor size 1150 x 650: 6125 bytes of text.
    EXPECT_EQ (6134u, chunk.getSize());

    auto root = StateChunk::parse (chunk);
    ASSERT_NE (nullptr, root);
    EXPECT_EQ ("Corvel_Multi", root->getTagName().toStdString());
    EXPECT_EQ ("1150", root->getStringAttribute ("uiWidth").toStdString());
    EXPECT_EQ ("650", root->getStringAttribute ("uiHeight").toStdString());
    EXPECT_EQ (3, root->getNumChildElements());
}

TEST_F (HostedState, RestoredStateComesBackByteForByteThroughASecondInstance)
{
    auto first = createInstance();
    auto second = createInstance();
    ASSERT_NE (nullptr, first);
    ASSERT_NE (nullptr, second);

    setHostState (*first, StateChunk::toHostState (StateChunk::fromXmlText (FourCellPattern::xmlText)));
    const auto saved = getHostState (*first);

    // What the first instance saved is the restored state, in the plug-in's own chunk.
    const auto chunk = StateChunk::leadingChunkOf (StateChunk::componentStateOf (saved));
    auto root = StateChunk::parse (chunk);
    ASSERT_NE (nullptr, root) << "no readable \"VC2!\" chunk in what the host stored";
    // These differ from the fresh defaults of 1150 x 650, so they show that the restored text was
    // taken over.
    EXPECT_EQ ("1300", root->getStringAttribute ("uiWidth").toStdString());
    EXPECT_EQ ("700", root->getStringAttribute ("uiHeight").toStdString());

    for (const auto& cell : FourCellPattern::cells)
    {
        auto* step = findStep (*root, 0, cell.index);
        ASSERT_NE (nullptr, step) << "cell " << cell.index;
        EXPECT_TRUE (step->getBoolAttribute ("act")) << "cell " << cell.index;
    }

    // Step 1 must stay off, so the loop above cannot pass merely because every step reads as
    // active.
    auto* offCell = findStep (*root, 0, 1);
    ASSERT_NE (nullptr, offCell);
    EXPECT_FALSE (offCell->getBoolAttribute ("act"));

    setHostState (*second, saved);
    const auto again = getHostState (*second);

    // Comparing the chunk text first gives a readable difference when only the XML changed. The
    // whole-block comparison below also covers the private data the VST3 client appends after the
    // chunk.
    EXPECT_EQ (StateChunk::textOf (chunk).toStdString(),
               StateChunk::textOf (StateChunk::leadingChunkOf (StateChunk::componentStateOf (again))).toStdString());
    EXPECT_TRUE (again == saved) << "the host's whole state differs: " << saved.getSize()
                                 << " bytes saved, " << again.getSize() << " bytes after the restore";
}
