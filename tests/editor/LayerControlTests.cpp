// The controls bound to the current layer: each one writes its own field of the layer
// that is current and nothing else, showing a layer writes nothing, values the controls
// cannot show are kept, and the mouse wheel steps the four combo boxes.

#include "InteractionTestSupport.h"

#include <functional>

using namespace EditorTestSupport;
using namespace InteractionTestSupport;
using namespace TestSupport;

namespace
{
    // Takes the control at position 1 of the named row, the position slider() also uses. In a
    // debug build jassert stops when that control is not a combo box.
    juce::ComboBox& combo (juce::Component& editor, const char* row)
    {
        auto* c = dynamic_cast<juce::ComboBox*> (rowPart (editor, row, 1));
        jassert (c != nullptr);
        return *c;
    }

    juce::Slider& slider (juce::Component& editor, const char* row)
    {
        auto* s = dynamic_cast<juce::Slider*> (rowPart (editor, row, 1));
        jassert (s != nullptr);
        return *s;
    }

    // With rowOffset 0, name is the button's own component name, such as "Active" or "LAYER B".
    // Otherwise name is a row and rowOffset picks its part, 2 being the lock button.
    juce::Button& button (juce::Component& editor, const juce::String& name, int rowOffset = 0)
    {
        auto* b = dynamic_cast<juce::Button*> (rowOffset == 0 ? childNamed (editor, name)
                                                              : rowPart (editor, name, rowOffset));
        jassert (b != nullptr);
        return *b;
    }

    /** A user's change to one control, and what it must do to the current layer. */
    struct BindingCase
    {
        // Passed to SCOPED_TRACE so that a failing case names itself.
        const char* what;
        std::function<void (juce::Component&)> change;
        // Applied to a snapshot of all layers taken before the change. The result must equal that
        // snapshot exactly, so a write to any other field or layer fails.
        std::function<void (Layer&)> expectedEdit;
    };

    void pick (juce::Component& editor, const char* row, int itemId)
    {
        // Synchronous notification runs the box's listener inside setSelectedId, as a user's pick
        // does.
        combo (editor, row).setSelectedId (itemId, juce::sendNotificationSync);
    }

    void turn (juce::Component& editor, const char* row, double value)
    {
        // Notifies synchronously, like pick(). JUCE sends nothing when the value is already the
        // slider's value.
        slider (editor, row).setValue (value, juce::sendNotificationSync);
    }

    void clickLock (juce::Component& editor, const char* row)
    {
        // The lock sits at position 2 of the row it locks, beside the control at 1.
        click (button (editor, row, 2));
    }

    // Combo box cases pass an item ID one above the stored index, so rate ID 5 expects rateIndex
    // 4. Slider cases pass the stored value itself. The float fields compare with the double cast
    // to float, matching what the layer stores.
    const BindingCase bindingCases[] = {
        { "Active", [] (auto& e) { click (button (e, "Active")); },   [] (Layer& l) { l.isActive = true; } },
        { "mute",   [] (auto& e) { click (button (e, "M")); },        [] (Layer& l) { l.isMuted = true; } },
        { "solo",   [] (auto& e) { click (button (e, "S")); },        [] (Layer& l) { l.isSoloed = true; } },
        { "rate",   [] (auto& e) { pick (e, "rate", 5); },            [] (Layer& l) { l.rateIndex = 4; } },
        { "root",   [] (auto& e) { pick (e, "root", 8); },            [] (Layer& l) { l.rootNote = 7; } },
        { "trans",  [] (auto& e) { turn (e, "trans", -7.0); },        [] (Layer& l) { l.transpose = -7; } },
        { "scale",  [] (auto& e) { pick (e, "scale", 5); },           [] (Layer& l) { l.scaleType = 4; } },
        { "steps",  [] (auto& e) { turn (e, "steps", 25.0); },        [] (Layer& l) { l.numSteps = 25; } },
        { "dir",    [] (auto& e) { pick (e, "dir", 4); },             [] (Layer& l) { l.direction = 3; } },
        { "oct",    [] (auto& e) { turn (e, "oct", 4.0); },           [] (Layer& l) { l.octaveRange = 4; } },
        { "swing",  [] (auto& e) { turn (e, "swing", 0.37); },        [] (Layer& l) { l.swing = (float) 0.37; } },
        { "gate",   [] (auto& e) { turn (e, "gate", 0.35); },         [] (Layer& l) { l.gateLength = (float) 0.35; } },
        { "rate lock",  [] (auto& e) { clickLock (e, "rate"); },      [] (Layer& l) { l.rateLocked = true; } },
        { "root lock",  [] (auto& e) { clickLock (e, "root"); },      [] (Layer& l) { l.rootLocked = true; } },
        { "trans lock", [] (auto& e) { clickLock (e, "trans"); },     [] (Layer& l) { l.transLocked = true; } },
        { "scale lock", [] (auto& e) { clickLock (e, "scale"); },     [] (Layer& l) { l.scaleLocked = true; } },
        { "steps lock", [] (auto& e) { clickLock (e, "steps"); },     [] (Layer& l) { l.stepsLocked = true; } },
        { "dir lock",   [] (auto& e) { clickLock (e, "dir"); },       [] (Layer& l) { l.dirLocked = true; } },
        { "oct lock",   [] (auto& e) { clickLock (e, "oct"); },       [] (Layer& l) { l.octLocked = true; } },
        { "gate lock",  [] (auto& e) { clickLock (e, "gate"); },      [] (Layer& l) { l.gateLocked = true; } },
        { "swing lock", [] (auto& e) { clickLock (e, "swing"); },     [] (Layer& l) { l.swingLocked = true; } },
    };

    /** What every control shows for a layer whose values all lie in the controls' ranges. */
    void expectControlsShow (juce::Component& e, const Layer& l)
    {
        EXPECT_EQ (button (e, "Active").getToggleState(), l.isActive);
        EXPECT_EQ (button (e, "M").getToggleState(), l.isMuted);
        EXPECT_EQ (button (e, "S").getToggleState(), l.isSoloed);
        // JUCE reserves item ID 0 for no selection, so a combo box shows index i as ID i + 1.
        EXPECT_EQ (combo (e, "rate").getSelectedId(), l.rateIndex + 1);
        EXPECT_EQ (combo (e, "root").getSelectedId(), l.rootNote + 1);
        EXPECT_EQ (combo (e, "scale").getSelectedId(), l.scaleType + 1);
        EXPECT_EQ (combo (e, "dir").getSelectedId(), l.direction + 1);
        EXPECT_EQ (slider (e, "trans").getValue(), (double) l.transpose);
        EXPECT_EQ (slider (e, "steps").getValue(), (double) l.numSteps);
        EXPECT_EQ (slider (e, "oct").getValue(), (double) l.octaveRange);
        // Compared within 0.005 because the layer stores a float, and its double value need not
        // equal the slider's bit for bit.
        EXPECT_NEAR (slider (e, "swing").getValue(), (double) l.swing, 0.005);
        EXPECT_NEAR (slider (e, "gate").getValue(), (double) l.gateLength, 0.005);

        const std::pair<const char*, bool> locks[] = {
            { "rate", l.rateLocked }, { "root", l.rootLocked }, { "trans", l.transLocked },
            { "scale", l.scaleLocked }, { "steps", l.stepsLocked }, { "dir", l.dirLocked },
            { "oct", l.octLocked }, { "gate", l.gateLocked }, { "swing", l.swingLocked },
        };

        // The row name goes into the failure message so that the loop says which lock differed.
        for (const auto& [row, locked] : locks)
            EXPECT_EQ (button (e, row, 2).getToggleState(), locked) << row << " lock";
    }
}

TEST (LayerControls, EachControlWritesOnlyItsOwnFieldOfTheCurrentLayer)
{
    for (const auto& c : bindingCases)
    {
        SCOPED_TRACE (c.what);

        // Each case gets a fresh processor and editor, so an earlier case's write cannot carry
        // into this one.
        KestrelAudioProcessor processor;
        setLayers (processor, distinctLayers());
        OpenEditor editor (processor);

        // Layer B is made current first. A write that lands on layer A instead then differs in two
        // layers.
        click (button (*editor, "LAYER B"));

        auto expected = processor.layers.getLayers();
        c.expectedEdit (expected[1]);

        c.change (*editor);
        // Runs pending messages, so a write the editor defers to the message loop is counted too.
        dispatchPendingMessages();

        expectSameLayers (processor.layers.getLayers(), expected);
    }
}

TEST (LayerControls, SelectingLayersWritesNothingAndShowsEachLayer)
{
    KestrelAudioProcessor processor;
    const auto layers = distinctLayers();
    setLayers (processor, layers);

    OpenEditor editor (processor);
    // The editor opens with layer A, index 0, as the current layer.
    expectControlsShow (*editor, layers[0]);

    const auto version = processor.layers.getVersion();

    // Clicking the button that is already on selects the same layer again.
    for (const auto* name : { "LAYER B", "LAYER C", "LAYER C", "LAYER A", "LAYER B" })
    {
        SCOPED_TRACE (name);
        click (button (*editor, name));

        // The name's last letter gives the index. "LAYER C" yields 'C' - 'A' = 2.
        const auto index = (int) (juce::String (name).getLastCharacter() - 'A');

        // Exactly the clicked layer's button is on, including after the second click of C.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (button (*editor, juce::String ("LAYER ") + (juce::juce_wchar) ('A' + i)).getToggleState(), i == index);

        expectControlsShow (*editor, layers[(size_t) index]);
    }

    // Messages are run only after all the selections, so any write that any of them posted is
    // counted before the version check.
    dispatchPendingMessages();
    EXPECT_EQ (processor.layers.getVersion(), version);
    expectSameLayers (processor.layers.getLayers(), layers);
}

TEST (LayerControls, ValuesTheControlsCannotShowAreKeptUntilTheUserChangesThem)
{
    KestrelAudioProcessor processor;
    // Out-of-range values are written straight into layer B through the processor, before the
    // editor exists.
    processor.layers.edit ([] (LayerArray& l)
    {
        l[1].rateIndex = 7;
        l[1].numSteps = 40;
        l[1].transpose = 30;
        l[1].gateLength = 5.0f;
        l[1].octaveRange = -2;
    });

    OpenEditor editor (processor);
    click (button (*editor, "LAYER B"));
    dispatchPendingMessages();

    // Rate index 7 has no item, so the box shows no selection, ID 0, and empty text rather than
    // some other item.
    EXPECT_EQ (combo (*editor, "rate").getSelectedId(), 0);
    EXPECT_EQ (combo (*editor, "rate").getText(), juce::String());
    // The sliders show their range's nearest end: steps 40 shows 32, transpose 30 shows 24, gate
    // 5.0 shows 2.0 and octave -2 shows 1.
    EXPECT_EQ (slider (*editor, "steps").getValue(), 32.0);
    EXPECT_EQ (slider (*editor, "trans").getValue(), 24.0);
    EXPECT_EQ (slider (*editor, "gate").getValue(), 2.0);
    EXPECT_EQ (slider (*editor, "oct").getValue(), 1.0);

    // Another control's change leaves them alone.
    turn (*editor, "swing", 0.2);
    dispatchPendingMessages();

    // The stored values must not be replaced by the clamped ones the controls show.
    auto layer = processor.layers.getLayer (1);
    EXPECT_EQ (layer.rateIndex, 7);
    EXPECT_EQ (layer.numSteps, 40);
    EXPECT_EQ (layer.transpose, 30);
    EXPECT_EQ (layer.gateLength, 5.0f);
    EXPECT_EQ (layer.octaveRange, -2);

    // Picking "1/8" and stepping the steps slider down store the new values.
    pick (*editor, "rate", 2);
    // Turning to 32, the value already shown, would send no change. 31 forces the write.
    turn (*editor, "steps", 31.0);

    layer = processor.layers.getLayer (1);
    EXPECT_EQ (layer.rateIndex, 1);
    EXPECT_EQ (layer.numSteps, 31);

    // A count below 1 shows as 1, a root without an item as none; both are kept.
    processor.layers.edit ([] (LayerArray& l)
    {
        l[2].numSteps = -3;
        l[2].rootNote = 12;
    });

    // Taken after the edit, so an unchanged version shows that showing layer C wrote nothing back.
    const auto version = processor.layers.getVersion();
    click (*childNamed (*editor, "LAYER C"));
    dispatchPendingMessages();

    // -3 shows as the slider's lowest value, 1. Root 12 has no item, so it shows ID 0.
    EXPECT_EQ (slider (*editor, "steps").getValue(), 1.0);
    EXPECT_EQ (combo (*editor, "root").getSelectedId(), 0);
    EXPECT_EQ (processor.layers.getVersion(), version);
}

TEST (LayerControls, TheWheelStepsEachComboBoxOneItemWithoutWrapping)
{
    // field points to an int member, so one table covers four Layer fields. before is written into
    // layer A and after is the value expected once the wheel has moved.
    struct WheelCase { const char* row; int Layer::* field; int before; float deltaY; int after; };

    // A positive deltaY moves to the next item and a negative one to the previous, exactly one
    // item however large. It stops at either end, and 0 moves nothing. For example, rate 2 by
    // -0.05 gives 1.
    const WheelCase cases[] = {
        { "rate",  &Layer::rateIndex, 0, 1.0f,   1 },   // "1/4" up to "1/8"
        { "rate",  &Layer::rateIndex, 0, -1.0f,  0 },   // stays at the first item
        { "rate",  &Layer::rateIndex, 5, 1.0f,   5 },   // stays at "1/16 T"
        { "rate",  &Layer::rateIndex, 2, 0.0f,   2 },
        { "rate",  &Layer::rateIndex, 2, 5.0f,   3 },   // one item however far
        { "rate",  &Layer::rateIndex, 2, -0.05f, 1 },
        { "rate",  &Layer::rateIndex, 7, 1.0f,   0 },   // no item shown: up picks the first
        { "rate",  &Layer::rateIndex, 7, -1.0f,  0 },
        { "rate",  &Layer::rateIndex, 7, 0.0f,   7 },   // and no movement keeps the value
        { "scale", &Layer::scaleType, 1, 1.0f,   2 },
        { "scale", &Layer::scaleType, 4, 1.0f,   4 },
        { "scale", &Layer::scaleType, 0, -1.0f,  0 },
        { "scale", &Layer::scaleType, 3, 0.0f,   3 },
        { "dir",   &Layer::direction, 0, 1.0f,   1 },
        { "dir",   &Layer::direction, 3, 1.0f,   3 },
        { "dir",   &Layer::direction, 2, -1.0f,  1 },
        { "dir",   &Layer::direction, 1, 0.0f,   1 },
        { "root",  &Layer::rootNote,  0, 1.0f,   1 },
        { "root",  &Layer::rootNote,  11, 1.0f,  11 },
        { "root",  &Layer::rootNote,  5, -1.0f,  4 },
        { "root",  &Layer::rootNote,  0, 0.0f,   0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + " from " + juce::String (c.before) + " by " + juce::String (c.deltaY));

        KestrelAudioProcessor processor;
        auto layers = distinctLayers();
        // Only the field under test changes, on layer A, which is current when the editor opens.
        layers[0].*c.field = c.before;
        setLayers (processor, layers);

        OpenEditor editor (processor);
        auto& box = combo (*editor, c.row);

        // Sent to the combo box, which leaves the wheel to the window.
        const juce::MouseWheelDetails wheel { 0.0f, c.deltaY, false, false, false };
        // The handler is called directly with an event at the box's centre.
        box.mouseWheelMove (mouseEventAt (box, box.getLocalBounds().getCentre()), wheel);
        dispatchPendingMessages();

        auto expected = layers;
        expected[0].*c.field = c.after;
        expectSameLayers (processor.layers.getLayers(), expected);

        // After index + 1 while that index has an item, otherwise 0. Rate 7 with no movement keeps
        // 7, which has no item, so the box shows ID 0.
        const auto expectedId = juce::isPositiveAndBelow (c.after, box.getNumItems()) ? c.after + 1 : 0;
        EXPECT_EQ (box.getSelectedId(), expectedId);
    }
}

TEST (LayerControls, AWheelEventOverAComboBoxsTextMovesItOneItem)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& rate = combo (*editor, "rate");

    juce::Label* text = nullptr;

    // The box's text is the Label among its children, and the last one found is taken.
    for (auto* child : rate.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            text = label;

    // ASSERT ends the test here, since text is dereferenced below.
    ASSERT_NE (text, nullptr);

    // The framework hands the event to the text, which passes it up, and to the combo
    // box, which listens to its text: the window sees it twice.
    const juce::MouseWheelDetails up { 0.0f, 0.3f, false, false, false };
    const auto start = juce::Time::getCurrentTime();

    for (int notch = 1; notch <= 2; ++notch)
    {
        // Each notch has its own time, 20 ms after the last. The same event goes to both handlers,
        // and the window must act on it only once.
        const auto event = mouseEventAt (*text, text->getLocalBounds().getCentre(), false,
                                         start + juce::RelativeTime::milliseconds (20 * notch));
        text->mouseWheelMove (event, up);
        rate.mouseWheelMove (event, up);
        dispatchPendingMessages();

        // Layer A's rate index starts at 2 in a new processor, so the notches give 3 and then 4.
        EXPECT_EQ (processor.layers.getLayer (0).rateIndex, 2 + notch) << "notch " << notch;
    }
}

TEST (LayerControls, TheWheelActsOnlyInsideAComboBoxsBounds)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);
    auto& rate = combo (*editor, "rate");
    const auto bounds = rate.getBounds();
    const juce::MouseWheelDetails up { 0.0f, 1.0f, false, false, false };

    // Sends one upward notch to the editor itself at (x, y) and returns layer A's rate index
    // afterwards.
    const auto wheelAt = [&] (int x, int y)
    {
        editor->mouseWheelMove (mouseEventAt (*editor, { x, y }), up);
        dispatchPendingMessages();
        return processor.layers.getLayer (0).rateIndex;
    };

    // getRight and getBottom are one past the last pixel, so these points lie just outside. The
    // three misses leave 2, and only the corner moves it to 3.
    EXPECT_EQ (wheelAt (bounds.getRight(), bounds.getCentreY()), 2);    // right edge excluded
    EXPECT_EQ (wheelAt (bounds.getCentreX(), bounds.getBottom()), 2);   // bottom edge excluded
    EXPECT_EQ (wheelAt (600, 400), 2);                                  // over the grid
    EXPECT_EQ (wheelAt (bounds.getX(), bounds.getY()), 3);              // top-left corner included

    // The other combo boxes kept their values.
    const auto layer = processor.layers.getLayer (0);
    // A new processor's values for layer A: the wheel over rate must not reach any other box.
    EXPECT_EQ (layer.scaleType, 1);
    EXPECT_EQ (layer.direction, 0);
    EXPECT_EQ (layer.rootNote, 0);
}
