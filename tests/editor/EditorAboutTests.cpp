// The About panel inside the editor: the about button puts it over every child but the
// framework's resize corner, clicks that miss its buttons reach nothing beneath it, and
// OK gives the window back.

#include "AboutTestSupport.h"
#include "EditorDesktopSupport.h"
#include "InteractionTestSupport.h"

#include <set>

using namespace AboutTestSupport;
using namespace EditorTestSupport;
using namespace EditorDesktopSupport;
using namespace TestSupport;

TEST (EditorAbout, TheAboutButtonPutsThePanelOverEveryChildButTheResizeCorner)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    editor->setSize (1000, 600);
    editor->setVisible (true);   // as a host shows it; hit tests skip hidden components

    auto* overlay = childOfType<AboutOverlay> (*editor);
    auto* layerB = childNamed (*editor, "LAYER B");
    auto* saveNew = childNamed (*editor, "SAVE NEW");
    ASSERT_NE (overlay, nullptr);
    ASSERT_NE (layerB, nullptr);
    ASSERT_NE (saveNew, nullptr);

    const auto corner = editor->getLocalBounds().getBottomRight() - juce::Point<int> (3, 3);
    auto* resizer = editor->getComponentAt (corner);
    ASSERT_NE (dynamic_cast<juce::ResizableCornerComponent*> (resizer), nullptr);

    // Hidden, it takes nothing.
    EXPECT_EQ (editor->getComponentAt (centreOf (*layerB, *editor)), layerB);

    dynamic_cast<juce::Button*> (childNamed (*editor, "copyright"))->onClick();
    ASSERT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getBounds(), editor->getLocalBounds());

    // Every point of the window, over a control, over the grid or inside the box away
    // from its buttons, belongs to the panel; only the resize corner stays reachable.
    const juce::Point<int> covered[] = { centreOf (*layerB, *editor), centreOf (*saveNew, *editor),
                                         { 500, 500 }, { 280, 165 }, { 650, 350 } };

    for (auto p : covered)
        EXPECT_EQ (editor->getComponentAt (p), overlay) << p.toString();

    EXPECT_EQ (editor->getComponentAt (corner), resizer);

    // The box lies 275 pixels in from either side and 160 from top and bottom, and
    // nothing beneath shows through it.
    auto* ok = findOkButton (*overlay);
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getBounds(), juce::Rectangle<int> (275 + 350, 160 + 235, 80, 25));
    EXPECT_EQ (editor->getComponentAt (centreOf (*ok, *editor)), ok);

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());

    for (auto p : { juce::Point<int> (285, 170), juce::Point<int> (600, 330), juce::Point<int> (714, 429) })
        EXPECT_EQ (snapshot.getPixelAt (p.x, p.y).getARGB(), 0xFF191919u) << p.toString();

    ok->triggerClick();
    runMessageLoopUntil ([overlay] { return ! overlay->isVisible(); });
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_EQ (editor->getComponentAt (centreOf (*layerB, *editor)), layerB);
}

TEST (EditorAbout, ClicksOnThePanelReachNothingUntilOkHidesIt)
{
    SKIP_WITHOUT_DISPLAY();

    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    editor->setSize (1000, 600);

    auto* overlay = childOfType<AboutOverlay> (*editor);
    auto* layerB = dynamic_cast<juce::Button*> (childNamed (*editor, "LAYER B"));
    auto* about = childNamed (*editor, "copyright");
    ASSERT_NE (overlay, nullptr);
    ASSERT_NE (layerB, nullptr);
    ASSERT_NE (about, nullptr);

    OnScreen screen (*editor, { 30, 30 });

    screen.click (centreOf (*about, *editor));
    ASSERT_TRUE (overlay->isVisible());

    const auto version = processor.layers.getVersion();

    // On the veil over a layer button and over the grid, and inside the box; and the
    // wheel over the rate combo box beneath the veil.
    auto* rate = rowPart (*editor, "rate", 1);
    ASSERT_NE (rate, nullptr);

    screen.click (centreOf (*layerB, *editor));
    screen.click ({ 500, 500 });
    screen.click ({ 650, 350 });
    screen.wheel (centreOf (*rate, *editor), 1.0f);
    dispatchPendingMessages();

    EXPECT_TRUE (overlay->isVisible()) << "only OK hides the panel";
    EXPECT_FALSE (layerB->getToggleState());
    EXPECT_EQ (processor.layers.getVersion(), version);

    auto* ok = findOkButton (*overlay);
    ASSERT_NE (ok, nullptr);
    screen.click (centreOf (*ok, *editor));
    dispatchPendingMessages();
    EXPECT_FALSE (overlay->isVisible());

    // The same click now reaches the button beneath, and the wheel the combo box.
    screen.click (centreOf (*layerB, *editor));
    screen.wheel (centreOf (*rate, *editor), 1.0f);
    dispatchPendingMessages();
    EXPECT_TRUE (layerB->getToggleState());
    EXPECT_EQ (processor.layers.getLayer (1).rateIndex, 3);
}

TEST (EditorAbout, TheWheelOverThePanelReachesNothingBeneathIt)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    editor->setSize (1000, 600);

    auto* overlay = childOfType<AboutOverlay> (*editor);
    auto* rate = dynamic_cast<juce::ComboBox*> (rowPart (*editor, "rate", 1));
    ASSERT_NE (overlay, nullptr);
    ASSERT_NE (rate, nullptr);

    dynamic_cast<juce::Button*> (childNamed (*editor, "copyright"))->onClick();
    ASSERT_TRUE (overlay->isVisible());

    // The framework gives a wheel event to the component under the pointer: the panel
    // over the combo box, or one of the panel's buttons. Each event is new, as each turn is.
    auto* ok = findOkButton (*overlay);
    ASSERT_NE (ok, nullptr);

    const auto version = processor.layers.getVersion();
    const juce::MouseWheelDetails up { 0.0f, 1.0f, false, false, false };
    auto time = juce::Time::getCurrentTime();

    for (auto* target : { static_cast<juce::Component*> (overlay), static_cast<juce::Component*> (ok) })
    {
        const auto position = target == overlay ? overlay->getLocalPoint (&*editor, rate->getBounds().getCentre())
                                                : ok->getLocalBounds().getCentre();
        time += juce::RelativeTime::milliseconds (50);
        target->mouseWheelMove (InteractionTestSupport::mouseEventAt (*target, position, false, time), up);
        dispatchPendingMessages();
    }

    EXPECT_EQ (processor.layers.getVersion(), version);
    EXPECT_EQ (processor.layers.getLayer (0).rateIndex, 2);
    EXPECT_EQ (rate->getSelectedId(), 3);
}

TEST (EditorAbout, KeysWhileThePanelIsShownStayAmongItsButtonsAndChangeNothingBeneath)
{
    SKIP_WITHOUT_DISPLAY();

    PanelOverControl scene ("rate");
    ASSERT_TRUE (scene.isComplete());

    OnScreen screen (*scene.editor, { 30, 30 });

    // A key on a link opens its page, as the framework's links do; not in a test.
    for (auto* child : scene.overlay->getChildren())
        if (auto* link = dynamic_cast<juce::HyperlinkButton*> (child))
            link->setURL ({});

    // The window loses the focus while the rate box holds it, and gets it back only once
    // the panel is open: the rate box beneath no longer wants it then, and the panel
    // takes it.
    ASSERT_TRUE (scene.focusTheControl());
    scene.editor->getPeer()->handleFocusLoss();

    screen.click (centreOf (*scene.about, *scene.editor));
    ASSERT_TRUE (scene.overlay->isVisible());
    scene.editor->getPeer()->handleFocusGain();
    dispatchPendingMessages();

    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), scene.ok);

    const auto version = scene.processor.layers.getVersion();
    const auto shown = shownByControls (*scene.editor, *scene.overlay);

    const auto focusIsOnThePanel = [&scene]
    {
        return scene.overlay->isParentOf (juce::Component::getCurrentlyFocusedComponent());
    };

    // Tab and Shift+Tab go round the three buttons; on each, the keys that would step,
    // press or type anything beneath are tried. Return is OK's own click, tried last.
    const juce::KeyPress keys[] = { juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress (juce::KeyPress::upKey),
                                    juce::KeyPress (juce::KeyPress::leftKey), juce::KeyPress (juce::KeyPress::rightKey),
                                    juce::KeyPress (juce::KeyPress::pageDownKey), juce::KeyPress (juce::KeyPress::homeKey),
                                    juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '),
                                    juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::deleteKey),
                                    juce::KeyPress ('a', {}, 'a') };
    std::set<juce::Component*> reached;

    for (auto shift : { false, true })
    {
        for (int i = 0; i < 7; ++i)
        {
            screen.key (juce::KeyPress (juce::KeyPress::tabKey, shift ? juce::ModifierKeys::shiftModifier : 0, 0));
            ASSERT_TRUE (focusIsOnThePanel()) << "after " << i + 1 << (shift ? " Shift+Tab" : " Tab");
            reached.insert (juce::Component::getCurrentlyFocusedComponent());

            for (const auto& key : keys)
                screen.key (key);

            if (juce::Component::getCurrentlyFocusedComponent() != scene.ok)
                screen.key (juce::KeyPress (juce::KeyPress::returnKey));

            dispatchPendingMessages();
            ASSERT_TRUE (scene.overlay->isVisible());
            ASSERT_TRUE (focusIsOnThePanel());
        }
    }

    EXPECT_EQ (reached.size(), (size_t) 3) << "OK and the two links";
    EXPECT_EQ (scene.processor.layers.getVersion(), version);
    EXPECT_EQ (shownByControls (*scene.editor, *scene.overlay), shown);

    while (juce::Component::getCurrentlyFocusedComponent() != scene.ok)
        screen.key (juce::KeyPress (juce::KeyPress::tabKey));

    screen.key (juce::KeyPress (juce::KeyPress::returnKey));
    dispatchPendingMessages();
    ASSERT_FALSE (scene.overlay->isVisible());

    // With the panel gone, Tab reaches the controls again and a key steps one.
    for (int i = 0; i < 200 && juce::Component::getCurrentlyFocusedComponent() != scene.control; ++i)
        screen.key (juce::KeyPress (juce::KeyPress::tabKey));

    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), scene.control);
    screen.key (juce::KeyPress (juce::KeyPress::downKey));
    dispatchPendingMessages();
    EXPECT_EQ (scene.processor.layers.getLayer (0).rateIndex, 3);
}

TEST (EditorAbout, AKeyThatComesWithTheWindowsFocusReachesNothingBeneathThePanel)
{
    SKIP_WITHOUT_DISPLAY();

    // The control beneath that held the focus when another window took it, and the key
    // the user presses as the window becomes active again.
    const struct { const char* control; juce::KeyPress key; } cases[] =
    {
        { "GEN ALL", juce::KeyPress (juce::KeyPress::returnKey) },
        { "rate",    juce::KeyPress (juce::KeyPress::downKey) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);

        PanelOverControl scene (c.control);
        ASSERT_TRUE (scene.isComplete());

        OnScreen screen (*scene.editor, { 30, 30 });

        ASSERT_TRUE (scene.focusTheControl());

        auto* peer = scene.editor->getPeer();
        peer->handleFocusLoss();
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);

        screen.click (centreOf (*scene.about, *scene.editor));
        ASSERT_TRUE (scene.overlay->isVisible());

        const auto version = scene.processor.layers.getVersion();
        const auto shown = shownByControls (*scene.editor, *scene.overlay);

        // The window becomes active with the key already on its way: both arrive before
        // anything else runs. The framework hands the focus back to the control that held
        // it last, unless that control no longer wants it.
        peer->handleFocusGain();
        screen.key (c.key);
        dispatchPendingMessages();

        EXPECT_EQ (scene.processor.layers.getVersion(), version);
        EXPECT_EQ (shownByControls (*scene.editor, *scene.overlay), shown);

        // Return is OK's own click; after any other key OK is clicked.
        if (scene.overlay->isVisible())
        {
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), scene.ok);
            screen.click (centreOf (*scene.ok, *scene.editor));
        }

        ASSERT_FALSE (scene.overlay->isVisible());
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), scene.about) << "the focus goes back to the about button";

        // A Return that repeats after OK at most opens the panel again.
        screen.key (juce::KeyPress (juce::KeyPress::returnKey));
        dispatchPendingMessages();
        EXPECT_TRUE (scene.overlay->isVisible());
        EXPECT_EQ (scene.processor.layers.getVersion(), version);
        EXPECT_EQ (shownByControls (*scene.editor, *scene.overlay), shown);
    }
}
