// Opening and closing windows: several on one processor, two instances at once, and a
// window on the desktop with its timer and painting running. Meant to be run in an
// AddressSanitizer build as well, where a child or callback that outlives its owner
// shows up as a use after free.

#include "EditorTestSupport.h"

#include "tests/support/MessageLoop.h"

using namespace EditorTestSupport;
using namespace TestSupport;

namespace
{
    juce::Button* layerButton (juce::Component& editor, const char* name)
    {
        return dynamic_cast<juce::Button*> (childNamed (editor, name));
    }
}

TEST (EditorLifecycle, SeveralWindowsOnOneProcessorOpenAndCloseInAnyOrder)
{
    KestrelAudioProcessor processor;

    auto first = std::make_unique<OpenEditor> (processor);
    auto second = std::make_unique<OpenEditor> (processor);
    auto third = std::make_unique<OpenEditor> (processor);

    (*second)->setSize (1300, 700);
    EXPECT_EQ (processor.uiWidth.load(), 1300);

    second.reset();
    (*first)->setSize (1200, 640);
    (*third)->setSize (1000, 600);
    first.reset();
    third.reset();

    EXPECT_EQ (processor.uiWidth.load(), 1000);
    EXPECT_EQ (processor.uiHeight.load(), 600);

    // A window reopened after another showed layer C starts at layer A again.
    {
        OpenEditor editor (processor);
        auto* layerC = layerButton (*editor, "LAYER C");
        ASSERT_NE (layerC, nullptr);
        layerC->setToggleState (true, juce::dontSendNotification);
    }

    OpenEditor reopened (processor);
    EXPECT_EQ (reopened->getWidth(), 1000);
    EXPECT_TRUE (layerButton (*reopened, "LAYER A")->getToggleState());
    EXPECT_FALSE (layerButton (*reopened, "LAYER C")->getToggleState());
}

TEST (EditorLifecycle, TwoInstancesKeepTheirOwnWindowsAndSizes)
{
    auto processorA = std::make_unique<KestrelAudioProcessor>();
    auto processorB = std::make_unique<KestrelAudioProcessor>();
    processorB->uiWidth = 1400;
    processorB->uiHeight = 800;

    auto editorA = std::make_unique<OpenEditor> (*processorA);
    auto editorB = std::make_unique<OpenEditor> (*processorB);

    EXPECT_EQ ((*editorA)->getWidth(), 1150);
    EXPECT_EQ ((*editorB)->getWidth(), 1400);

    (*editorA)->setSize (1500, 900);
    EXPECT_EQ (processorA->uiWidth.load(), 1500);
    EXPECT_EQ (processorB->uiWidth.load(), 1400);

    // Closing one instance's window leaves the other working with the shared colours.
    editorA.reset();
    processorA.reset();

    (*editorB)->setSize (1100, 620);
    EXPECT_EQ (processorB->uiWidth.load(), 1100);
    EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Slider::thumbColourId).getARGB(),
               0xff00c4ffu);

    const auto snapshot = (*editorB)->createComponentSnapshot ((*editorB)->getLocalBounds());
    EXPECT_EQ (snapshot.getWidth(), 1100);

    editorB.reset();
}

TEST (EditorLifecycle, AWindowOnTheDesktopRunsItsTimerAndClosesCleanly)
{
    SKIP_WITHOUT_DISPLAY();

    KestrelAudioProcessor processor;

    for (int round = 0; round < 2; ++round)
    {
        OpenEditor editor (processor);

        editor->setTopLeftPosition (30, 30);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowIsResizable);
        editor->setVisible (true);
        ASSERT_NE (editor->getPeer(), nullptr);

        // The timer runs: a state the host restores now shows in the controls at a tick,
        // and the window is painted meanwhile.
        const auto rateIndex = 4 - round;
        {
            KestrelAudioProcessor other;
            other.layers.edit ([rateIndex] (LayerArray& l) { l[0].rateIndex = rateIndex; });
            juce::MemoryBlock chunk;
            other.getStateInformation (chunk);
            processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        }

        auto* rate = dynamic_cast<juce::ComboBox*> (rowPart (*editor, "rate", 1));
        ASSERT_NE (rate, nullptr);
        EXPECT_TRUE (runMessageLoopUntil ([rate, rateIndex] { return rate->getSelectedId() == rateIndex + 1; }));
        editor->getPeer()->performAnyPendingRepaintsNow();

        // Each round a size of its own: the window opens at the size the last one stored.
        const auto width = 1250 + 50 * round;
        editor->setSize (width, 700);
        EXPECT_TRUE (runMessageLoopUntil ([&processor, width] { return processor.uiWidth.load() == width; }));

        // Open the About panel while on screen, then close the window with it shown.
        if (round == 1)
            dynamic_cast<juce::Button*> (childNamed (*editor, "copyright"))->onClick();

        dispatchPendingMessages();

        // Hosts close a view both ways: taken off the screen first, or destroyed on it.
        if (round == 0)
            editor->removeFromDesktop();
    }

    dispatchPendingMessages();
}

TEST (EditorLifecycle, AWindowOpenedOnAnyRestoredSizeShowsAndClosesOnTheDesktop)
{
    SKIP_WITHOUT_DISPLAY();

    // Sizes as a host's chunk brings them: far beyond any screen, just above the limits,
    // and inside them. Each window opens, is painted on the screen and closes.
    struct Case { const char* width; const char* height; int openWidth, openHeight; };

    const Case cases[] = {
        { "2147483647", "2147483647", 1920, 1080 },
        { "10000000", "100000", 1920, 1080 },
        { "1921", "1081", 1920, 1080 },
        { "1300", "700", 1300, 700 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        KestrelAudioProcessor processor;
        juce::XmlElement root ("Corvel_Multi");
        root.setAttribute ("uiWidth", juce::String (c.width));
        root.setAttribute ("uiHeight", juce::String (c.height));

        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (root, chunk);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        ASSERT_EQ (processor.uiWidth.load(), juce::String (c.width).getIntValue());

        {
            OpenEditor editor (processor);
            EXPECT_EQ (editor->getWidth(), c.openWidth);
            EXPECT_EQ (editor->getHeight(), c.openHeight);

            editor->setTopLeftPosition (30, 30);
            editor->addToDesktop (juce::ComponentPeer::windowIsResizable);
            editor->setVisible (true);

            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            dispatchPendingMessages();
            peer->performAnyPendingRepaintsNow();
            dispatchPendingMessages();
        }

        // Nothing the window did while opening replaced what the chunk held.
        EXPECT_EQ (processor.uiWidth.load(), juce::String (c.width).getIntValue());
        EXPECT_EQ (processor.uiHeight.load(), juce::String (c.height).getIntValue());
    }
}
