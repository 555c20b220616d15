// What a newly opened window holds: the default look-and-feel colours, its children in
// order, their texts, items, ranges and colours, the logo, and the current layer shown
// without a single write into the layers.

#include "EditorTestSupport.h"

#include "CorvelSettings.h"

using namespace EditorTestSupport;

namespace
{
    // One expected colour: the look-and-feel colour id, its ARGB value, and a name that is printed
    // when the value does not match.
    struct ColourCase { int id; juce::uint32 argb; const char* what; };

    // The editor writes these nine colours into the process-wide default look-and-feel, not into
    // its own children, so every default-styled widget in the program resolves to them.
    const ColourCase defaultLookAndFeelColours[] = {
        { juce::Slider::thumbColourId,               0xff00c4ff, "slider thumb" },
        { juce::Slider::rotarySliderFillColourId,    0xff00c4ff, "rotary fill" },
        { juce::Slider::rotarySliderOutlineColourId, 0xff323232, "rotary outline" },
        { juce::ComboBox::backgroundColourId,        0xff323232, "combo background" },
        { juce::ComboBox::textColourId,              0xffffffff, "combo text" },
        { juce::ComboBox::arrowColourId,             0xff00c4ff, "combo arrow" },
        { juce::ToggleButton::tickColourId,          0xff00c4ff, "tick" },
        { juce::ToggleButton::tickDisabledColourId,  0xffaaaaaa, "disabled tick" },
        { juce::ToggleButton::textColourId,          0xffffffff, "toggle text" },
    };

    // Reads the shared default look-and-feel on each call, so the check sees whatever was written
    // last, whichever code wrote it.
    void expectDefaultLookAndFeelColours()
    {
        auto& lf = juce::LookAndFeel::getDefaultLookAndFeel();

        for (const auto& c : defaultLookAndFeelColours)
            EXPECT_EQ (lf.findColour (c.id).getARGB(), c.argb) << c.what;
    }
}

// Paints all nine colours red first, so a pass proves the editor's constructor wrote them rather
// than finding them already set. The inner scope then destroys the editor, and the second check
// shows that its destruction leaves them in place.
TEST (EditorConstruction, SetsNineDefaultLookAndFeelColoursThatOutliveTheWindow)
{
    auto& lf = juce::LookAndFeel::getDefaultLookAndFeel();

    // Red differs from every expected value, so each of the nine ids is changed before the editor
    // opens.
    for (const auto& c : defaultLookAndFeelColours)
        lf.setColour (c.id, juce::Colours::red);

    KestrelAudioProcessor processor;

    {
        // The braces end the editor's lifetime before the second check runs.
        OpenEditor editor (processor);
        expectDefaultLookAndFeelColours();
    }

    expectDefaultLookAndFeelColours();

    // Any default-styled widget of the plug-in, not only the editor's, takes them.
    juce::Slider unrelatedSlider;
    // The slider was never added to the editor and has no colour of its own, so its thumb colour
    // can only come from the default look-and-feel.
    EXPECT_EQ (unrelatedSlider.findColour (juce::Slider::thumbColourId).getARGB(), 0xff00c4ffu);
}

// Checks the children by index. Each parameter row is three children: a label named after the row,
// an unnamed control, and a "Lock" button.
TEST (EditorConstruction, AddsItsChildrenInOrderWithTheHiddenAboutPanelOnTop)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    // Component names in the order the children were added; "" marks the unnamed ones,
    // whose type is checked below.
    const juce::StringArray expectedNames {
        "link", "presets", "", "SAVE NEW", "REFRESH", "copyright",
        "LAYER A", "LAYER B", "LAYER C", "M", "S", "Active", "GEN ALL", "GEN A", "CHAOS MODE", "MidiDrag",
        "rate", "", "Lock", "root", "", "Lock", "trans", "", "Lock",
        "scale", "", "Lock", "steps", "", "Lock", "dir", "", "Lock",
        "oct", "", "Lock", "gate", "", "Lock", "swing", "", "Lock",
        "", ""
    };

    // Asserted rather than expected, so the index loop below never reads past the last child.
    ASSERT_EQ (editor->getNumChildComponents(), expectedNames.size());

    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (editor->getChildComponent (i)->getName(), expectedNames[i]) << "child " << i;

    // Child 2 is the unnamed child between "presets" and "SAVE NEW".
    EXPECT_NE (dynamic_cast<juce::ListBox*> (editor->getChildComponent (2)), nullptr);

    // Part 1 of a row is the unnamed control that follows its label, as the name list shows.
    for (const auto* row : { "rate", "root", "scale", "dir" })
        EXPECT_NE (dynamic_cast<juce::ComboBox*> (rowPart (*editor, row, 1)), nullptr) << row;

    for (const auto* row : { "trans", "steps", "oct", "gate", "swing" })
        EXPECT_NE (dynamic_cast<juce::Slider*> (rowPart (*editor, row, 1)), nullptr) << row;

    // The About panel lies above every child but the framework's resizer corner, hidden.
    const auto count = editor->getNumChildComponents();
    // The 45 names put the panel at index 43 (count - 2) and the resize corner last, at index 44.
    auto* overlay = dynamic_cast<AboutOverlay*> (editor->getChildComponent (count - 2));
    ASSERT_NE (overlay, nullptr);
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (editor->getChildComponent (count - 1)), nullptr);

    // The loop stops before the panel and the corner, so it checks neither of their visibilities.
    for (int i = 0; i < count - 2; ++i)
        EXPECT_TRUE (editor->getChildComponent (i)->isVisible()) << "child " << i;
}

TEST (EditorConstruction, ParameterRowsHaveTheirItemsRangesAndStyles)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    // Item texts are listed in the order the combo box holds them.
    struct ComboCase { const char* row; const char* label; juce::StringArray items; };
    const ComboCase combos[] = {
        { "rate",  "RATE",  { "1/4", "1/8", "1/16", "1/32", "1/8 T", "1/16 T" } },
        { "root",  "ROOT",  { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
        { "scale", "SCALE", { "Chromatic", "Minor", "Major", "Pentatonic", "Chord" } },
        { "dir",   "MODE",  { "Forward", "Backward", "Ping-Pong", "Random" } },
    };

    for (const auto& c : combos)
    {
        auto* combo = dynamic_cast<juce::ComboBox*> (rowPart (*editor, c.row, 1));
        ASSERT_NE (combo, nullptr) << c.row;
        ASSERT_EQ (combo->getNumItems(), c.items.size()) << c.row;

        for (int i = 0; i < c.items.size(); ++i)
        {
            // Item IDs are one-based: the item at index i has ID i + 1, so "1/32" at index 3 has
            // ID 4.
            EXPECT_EQ (combo->getItemId (i), i + 1) << c.row;
            EXPECT_EQ (combo->getItemText (i), c.items[i]) << c.row;
        }
    }

    // Each case gives a row's slider style, its range and step, and the justification its label is
    // expected to have.
    struct SliderCase { const char* row; const char* label; juce::Slider::SliderStyle style;
                        double minimum, maximum, interval; juce::Justification justification; };
    const SliderCase sliders[] = {
        { "trans", "TRANS", juce::Slider::IncDecButtons, -24.0, 24.0, 1.0, juce::Justification::centredLeft },
        { "steps", "STEPS", juce::Slider::IncDecButtons, 1.0, 32.0, 1.0, juce::Justification::centredLeft },
        { "oct",   "OCTS",  juce::Slider::IncDecButtons, 1.0, 4.0, 1.0, juce::Justification::centredLeft },
        { "gate",  "GATE",  juce::Slider::RotaryHorizontalVerticalDrag, 0.1, 2.0, 0.01, juce::Justification::centred },
        { "swing", "SWING", juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 0.5, 0.01, juce::Justification::centred },
    };

    for (const auto& c : sliders)
    {
        auto* slider = dynamic_cast<juce::Slider*> (rowPart (*editor, c.row, 1));
        ASSERT_NE (slider, nullptr) << c.row;
        EXPECT_EQ (slider->getSliderStyle(), c.style) << c.row;
        EXPECT_DOUBLE_EQ (slider->getMinimum(), c.minimum) << c.row;
        EXPECT_DOUBLE_EQ (slider->getMaximum(), c.maximum) << c.row;
        EXPECT_DOUBLE_EQ (slider->getInterval(), c.interval) << c.row;
        EXPECT_EQ (slider->findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffffffffu) << c.row;

        // The increment and decrement rows are checked for their text-box background. The rotary
        // rows are checked instead for a 50 by 20 editable text box below the knob.
        if (c.style == juce::Slider::IncDecButtons)
        {
            EXPECT_EQ (slider->findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0xff323232u) << c.row;
        }
        else
        {
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxBelow) << c.row;
            EXPECT_TRUE (slider->isTextBoxEditable()) << c.row;
            EXPECT_EQ (slider->getTextBoxWidth(), 50) << c.row;
            EXPECT_EQ (slider->getTextBoxHeight(), 20) << c.row;
        }

        // Justification belongs to the row's label, not to the slider: centredLeft on the
        // increment and decrement rows, centred on the rotary ones.
        auto* label = dynamic_cast<juce::Label*> (childNamed (*editor, c.row));
        ASSERT_NE (label, nullptr) << c.row;
        EXPECT_EQ (label->getJustificationType(), c.justification) << c.row;
    }

    // Every label: its text, and the text colour darker by 0.2.
    const std::pair<const char*, const char*> labels[] = {
        { "rate", "RATE" }, { "root", "ROOT" }, { "trans", "TRANS" }, { "scale", "SCALE" }, { "steps", "STEPS" },
        { "dir", "MODE" }, { "oct", "OCTS" }, { "gate", "GATE" }, { "swing", "SWING" }
    };

    // Each row's part 2 must also be a LockButton, the third child of the row.
    for (const auto& [row, text] : labels)
    {
        auto* label = dynamic_cast<juce::Label*> (childNamed (*editor, row));
        ASSERT_NE (label, nullptr) << row;
        EXPECT_EQ (label->getText(), text);
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), 0xffd4d4d4u) << row;
        EXPECT_NE (dynamic_cast<LockButton*> (rowPart (*editor, row, 2)), nullptr) << row;
    }
}

TEST (EditorConstruction, ButtonsHaveTheirTextsColoursAndLayerAOn)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    struct Case { const char* name; int colourId; juce::uint32 argb; };
    // isColourSpecified shows that each colour was set on the component itself, not only inherited
    // from the look-and-feel. The about button's background has alpha 0, so it draws no fill.
    const Case colours[] = {
        { "SAVE NEW", juce::TextButton::buttonColourId,   0xff00c4ff },
        { "SAVE NEW", juce::TextButton::textColourOffId,  0xff121212 },
        { "REFRESH",  juce::TextButton::buttonColourId,   0xff1e1e1e },
        { "copyright", juce::TextButton::buttonColourId,  0x00000000 },
        { "copyright", juce::TextButton::textColourOffId, 0xffb6b6b6 },
        { "LAYER A",  juce::TextButton::buttonColourId,   0xff1e1e1e },
        { "LAYER B",  juce::TextButton::buttonOnColourId, 0xff00c4ff },
        { "LAYER C",  juce::TextButton::textColourOnId,   0xff121212 },
        { "GEN ALL",  juce::TextButton::buttonColourId,   0xff00c4ff },
        { "GEN ALL",  juce::TextButton::textColourOffId,  0xff121212 },
        { "GEN A",    juce::TextButton::buttonColourId,   0xff434343 },
        { "GEN A",    juce::TextButton::textColourOffId,  0xffffffff },
        { "presets",  juce::GroupComponent::outlineColourId, 0xff1e1e1e },
        { "presets",  juce::GroupComponent::textColourId,    0xffffffff },
    };

    // A missing child stops this test, so later cases never dereference a null pointer.
    for (const auto& c : colours)
    {
        auto* child = childNamed (*editor, c.name);
        ASSERT_NE (child, nullptr) << c.name;
        EXPECT_TRUE (child->isColourSpecified (c.colourId)) << c.name;
        EXPECT_EQ (child->findColour (c.colourId).getARGB(), c.argb) << c.name << " colour " << c.colourId;
    }

    // The preset list is the editor's only ListBox child, found by type rather than by name.
    auto* list = childOfType<juce::ListBox> (*editor);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getRowHeight(), 25);
    // The background is black with an alpha of 0x4c, so whatever lies behind the list shows
    // through it.
    EXPECT_EQ (list->findColour (juce::ListBox::backgroundColourId).getARGB(), 0x4c000000u);
    EXPECT_NE (modelOf (*list), nullptr);

    // The about button's text must match the notice in CorvelSettings exactly.
    EXPECT_EQ (dynamic_cast<juce::Button*> (childNamed (*editor, "copyright"))->getButtonText(),
               juce::String (CorvelSettings::aboutNotice));
    EXPECT_EQ (dynamic_cast<juce::GroupComponent*> (childNamed (*editor, "presets"))->getText(), "PRESETS");

    // The three layer buttons share radio group 1001 and toggle on each click, so turning one on
    // turns the other two off. Only A starts on.
    const std::pair<const char*, bool> layerButtons[] = { { "LAYER A", true }, { "LAYER B", false }, { "LAYER C", false } };

    for (const auto& [name, isOn] : layerButtons)
    {
        auto* button = dynamic_cast<juce::Button*> (childNamed (*editor, name));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getToggleState(), isOn) << name;
        EXPECT_EQ (button->getRadioGroupId(), 1001) << name;
        EXPECT_TRUE (button->getClickingTogglesState()) << name;
    }

    // Chaos mode starts off.
    EXPECT_FALSE (dynamic_cast<juce::Button*> (childNamed (*editor, "CHAOS MODE"))->getToggleState());
}

TEST (EditorConstruction, TheLogoButtonShowsTheEmbeddedLogo)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    auto* logoButton = dynamic_cast<juce::ImageButton*> (childNamed (*editor, "link"));
    ASSERT_NE (logoButton, nullptr);

    // The same image serves as the normal, hover and pressed images, so the logo does not change
    // when the pointer moves over it or presses it.
    const auto logo = logoButton->getNormalImage();
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 400);
    EXPECT_EQ (logo.getHeight(), 85);
    EXPECT_TRUE (logo.hasAlphaChannel());
    EXPECT_EQ (logoButton->getOverImage(), logo);
    EXPECT_EQ (logoButton->getDownImage(), logo);

    // A picture on a clear background, in the accent colour.
    int clear = 0, accent = 0;

    // Counts every pixel of the 400 by 85 image, 34000 in all.
    for (int y = 0; y < logo.getHeight(); ++y)
    {
        for (int x = 0; x < logo.getWidth(); ++x)
        {
            const auto pixel = logo.getPixelAt (x, y);
            clear += pixel.getAlpha() == 0 ? 1 : 0;
            accent += pixel.getARGB() == 0xff00c4ffu ? 1 : 0;
        }
    }

    // More than 17000 pixels must be fully transparent, and more than 2000 must be exactly the
    // accent colour that the slider thumb also uses.
    EXPECT_GT (clear, 400 * 85 / 2);
    EXPECT_GT (accent, 2000);
}

TEST (EditorConstruction, ShowsLayerAAsStoredWithoutWritingAnyLayer)
{
    KestrelAudioProcessor processor;

    // This edit runs before the editor exists. The version and the copy taken after it are the
    // baseline that the editor must leave unchanged.
    processor.layers.edit ([] (LayerArray& layers)
    {
        auto& a = layers[0];
        a.isActive = false;   a.isMuted = true;    a.isSoloed = true;
        a.rateIndex = 7;      // no such item: the combo box shows nothing
        // Transpose 30 lies outside the slider's range of -24 to 24, and 40 steps lie outside its
        // range of 1 to 32.
        a.rootNote = 4;       a.transpose = 30;    a.scaleType = 3;
        a.numSteps = 40;      a.direction = 2;     a.octaveRange = 3;
        a.swing = 0.25f;      a.gateLength = 1.5f;
        a.rateLocked = true;  a.rootLocked = false; a.transLocked = true;
        a.scaleLocked = false; a.stepsLocked = true; a.dirLocked = false;
        a.octLocked = true;   a.gateLocked = false; a.swingLocked = true;

        // Layer B is changed too, so the final check can show that the editor wrote to no layer,
        // not only the one it shows.
        layers[1].rootNote = 9;
        layers[1].isMuted = false;
    });

    const auto before = processor.layers.getLayers();
    const auto version = processor.layers.getVersion();

    OpenEditor editor (processor);

    auto& e = *editor;
    // Each helper reads what one control shows: a button by its name, or part 1 or part 2 of a
    // row.
    const auto toggle = [&e] (const juce::String& name)  { return dynamic_cast<juce::Button*> (childNamed (e, name))->getToggleState(); };
    const auto combo = [&e] (const char* row)            { return dynamic_cast<juce::ComboBox*> (rowPart (e, row, 1))->getSelectedId(); };
    const auto slider = [&e] (const char* row)           { return dynamic_cast<juce::Slider*> (rowPart (e, row, 1))->getValue(); };
    const auto lock = [&e] (const char* row)             { return dynamic_cast<juce::Button*> (rowPart (e, row, 2))->getToggleState(); };

    EXPECT_FALSE (toggle ("Active"));
    EXPECT_TRUE (toggle ("M"));
    EXPECT_TRUE (toggle ("S"));

    // Selected IDs are the stored index plus one: root 4 shows 5, scale 3 shows 4, and direction 2
    // shows 3. A rate index of 7 would need ID 8, which no item has, so the box selects nothing
    // and reports 0.
    EXPECT_EQ (combo ("rate"), 0);
    EXPECT_EQ (combo ("root"), 5);
    EXPECT_EQ (combo ("scale"), 4);
    EXPECT_EQ (combo ("dir"), 3);

    EXPECT_DOUBLE_EQ (slider ("trans"), 24.0);   // shown within the slider's range
    // 40 steps are shown as the maximum, 32. The stored 40 and the stored transpose of 30 are
    // checked unchanged below.
    EXPECT_DOUBLE_EQ (slider ("steps"), 32.0);
    EXPECT_DOUBLE_EQ (slider ("oct"), 3.0);
    EXPECT_NEAR (slider ("swing"), 0.25, 1.0e-9);
    EXPECT_NEAR (slider ("gate"), 1.5, 1.0e-9);

    const std::pair<const char*, bool> locks[] = {
        { "rate", true }, { "root", false }, { "trans", true }, { "scale", false }, { "steps", true },
        { "dir", false }, { "oct", true }, { "gate", false }, { "swing", true }
    };

    for (const auto& [row, locked] : locks)
        EXPECT_EQ (lock (row), locked) << row;

    // Showing the layer wrote nothing: no edit ran and every value is as it was.
    EXPECT_EQ (processor.layers.getVersion(), version);

    // The clamped values and layer B's root are compared after the editor has shown layer A.
    const auto after = processor.layers.getLayers();
    EXPECT_EQ (after[0].rateIndex, 7);
    EXPECT_EQ (after[0].numSteps, 40);
    EXPECT_EQ (after[0].transpose, 30);
    EXPECT_EQ (after[1].rootNote, before[1].rootNote);
}

TEST (EditorConstruction, StartsItsRefreshTimerAndTheAboutButtonShowsThePanel)
{
    KestrelAudioProcessor processor;
    OpenEditor editor (processor);

    // The editor is itself the timer, running on a 33 ms interval, about thirty ticks a second.
    auto* timer = dynamic_cast<juce::Timer*> (&*editor);
    ASSERT_NE (timer, nullptr);
    EXPECT_TRUE (timer->isTimerRunning());
    EXPECT_EQ (timer->getTimerInterval(), 33);

    auto* overlay = childOfType<AboutOverlay> (*editor);
    auto* aboutButton = dynamic_cast<juce::Button*> (childNamed (*editor, "copyright"));
    ASSERT_NE (overlay, nullptr);
    ASSERT_NE (aboutButton, nullptr);
    ASSERT_TRUE (aboutButton->onClick != nullptr);

    aboutButton->onClick();
    EXPECT_TRUE (overlay->isVisible());
    // Showing the panel does not move it above the resize corner, which stays the last child.
    EXPECT_EQ (editor->getIndexOfChildComponent (overlay), editor->getNumChildComponents() - 2);

    aboutButton->onClick();   // a second click changes nothing
    EXPECT_TRUE (overlay->isVisible());
}
