// A state may carry any int and any float in every field. The window opened on such a
// state shows, paints, generates from and exports it like any other: no overflow, no
// float turned into an int it cannot fit, nothing outside the 32 cells. Run in the
// sanitizer build as well, where undefined behaviour fails the test.

#include "InteractionTestSupport.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace EditorTestSupport;
using namespace InteractionTestSupport;
using namespace TestSupport;

namespace
{
    // The float values that no setting range holds: both infinities, a quiet NaN and the largest
    // finite float, which the cases below also use negated.
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr auto largest = std::numeric_limits<float>::max();

    // One extreme state: its label, shown by SCOPED_TRACE when a check fails, and the edit that
    // writes the extreme value into a layer.
    struct ExtremeCase
    {
        juce::String what;
        std::function<void (Layer&)> apply;
    };

    // Builds 32 cases. Each of the seven int settings gets INT_MIN and INT_MAX (14), every cell's
    // note gets both (2), each of the two float settings gets the five floats (10), every cell's
    // velocity gets them (5), and one case combines two values.
    std::vector<ExtremeCase> makeExtremeCases()
    {
        std::vector<ExtremeCase> cases;

        // Member pointers let one lambda write whichever int setting a pair names. The
        // init-capture field = field copies the binding because a lambda cannot capture a
        // structured binding before C++20.
        const std::pair<const char*, int Layer::*> intFields[] = {
            { "numSteps", &Layer::numSteps }, { "scaleType", &Layer::scaleType },
            { "rootNote", &Layer::rootNote }, { "transpose", &Layer::transpose },
            { "rateIndex", &Layer::rateIndex }, { "direction", &Layer::direction },
            { "octaveRange", &Layer::octaveRange },
        };

        for (const auto& [name, field] : intFields)
            for (const auto value : { INT_MIN, INT_MAX })
                cases.push_back ({ juce::String (name) + " " + juce::String (value),
                                   [field = field, value] (Layer& l) { l.*field = value; } });

        // Every cell is switched on with the extreme note and an ordinary velocity of 0.8, so only
        // the note is out of range.
        for (const auto value : { INT_MIN, INT_MAX })
            cases.push_back ({ "every n " + juce::String (value),
                               [value] (Layer& l) { for (auto& s : l.steps) s = { value, 0.8f, true }; } });

        const std::pair<const char*, float Layer::*> floatFields[] = {
            { "swing", &Layer::swing }, { "gateLength", &Layer::gateLength },
        };

        const float floatValues[] = { infinity, -infinity, notANumber, largest, -largest };

        for (const auto& [name, field] : floatFields)
            for (const auto value : floatValues)
                cases.push_back ({ juce::String (name) + " " + juce::String (value),
                                   [field = field, value] (Layer& l) { l.*field = value; } });

        // The mirror of the note cases: an ordinary note 5 with the extreme velocity in every
        // cell.
        for (const auto value : floatValues)
            cases.push_back ({ "every v " + juce::String (value),
                               [value] (Layer& l) { for (auto& s : l.steps) s = { 5, value, true }; } });

        // Both at once: a swing that stretches the first step without bound and shrinks
        // the next, under a gate that is not a number.
        cases.push_back ({ "swing -max, gate NaN", [] (Layer& l) { l.swing = -largest; l.gateLength = notANumber; } });
        return cases;
    }

    /** Every setting locked, so that GEN keeps the extreme value and generates from it. */
    void lockEverything (Layer& l)
    {
        // Chained assignment sets all nine lock flags from the one true.
        l.rateLocked = l.scaleLocked = l.rootLocked = l.transLocked = l.stepsLocked
            = l.dirLocked = l.octLocked = l.gateLocked = l.swingLocked = true;
    }

    // Compares the bytes, not the values: NaN never equals itself under ==, so a NaN that survived
    // unchanged would otherwise count as a change.
    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    // Covers the nine settings only: cells and lock flags are left out, since GEN draws the cells
    // anew.
    bool sameSettings (const Layer& a, const Layer& b)
    {
        return a.numSteps == b.numSteps && a.scaleType == b.scaleType && a.rootNote == b.rootNote
            && a.transpose == b.transpose && a.rateIndex == b.rateIndex && a.direction == b.direction
            && a.octaveRange == b.octaveRange && sameBits (a.swing, b.swing)
            && sameBits (a.gateLength, b.gateLength);
    }

    /** A processor restored from a real chunk whose three layers all carry the case. */
    void restoreExtremeState (KestrelAudioProcessor& processor, const ExtremeCase& c)
    {
        // The state comes from another processor through getStateInformation, so the restore takes
        // the same path as a host's chunk. The inner scope destroys that processor before the
        // restore.
        juce::MemoryBlock chunk;
        {
            KestrelAudioProcessor saved;
            // All three layers are made active and fully locked before the case's value goes in,
            // so GEN ALL below keeps the value on every layer.
            saved.layers.edit ([&c] (LayerArray& layers)
            {
                for (auto& l : layers)
                {
                    l.isActive = true;
                    lockEverything (l);
                    c.apply (l);
                }
            });
            saved.getStateInformation (chunk);
        }

        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    // The control of a row, one child after its label, cast to the type that row holds. The
    // jassert stops a debug build if the row is missing or holds another type.
    template <typename ComponentType>
    ComponentType& control (juce::Component& editor, const char* row)
    {
        auto* c = dynamic_cast<ComponentType*> (rowPart (editor, row, 1));
        jassert (c != nullptr);
        return *c;
    }

    // A combo box passes with id 0 (nothing selected) or any id up to its item count. A slider
    // passes when its value lies within its own minimum and maximum, and a NaN value fails because
    // every comparison with NaN is false.
    void expectControlsInTheirRanges (juce::Component& editor)
    {
        for (const auto* row : { "rate", "root", "scale", "dir" })
        {
            auto& combo = control<juce::ComboBox> (editor, row);
            const auto id = combo.getSelectedId();
            EXPECT_TRUE (id >= 0 && id <= combo.getNumItems()) << row << " shows id " << id;
        }

        for (const auto* row : { "trans", "steps", "oct", "gate", "swing" })
        {
            auto& slider = control<juce::Slider> (editor, row);
            const auto value = slider.getValue();
            EXPECT_TRUE (value >= slider.getMinimum() && value <= slider.getMaximum()) << row << " shows " << value;
        }
    }
}

TEST (ExtremeState, EveryValueAStateCanHoldIsShownPaintedGeneratedFromAndExported)
{
    for (const auto& c : makeExtremeCases())
    {
        SCOPED_TRACE (c.what);

        KestrelAudioProcessor processor;
        restoreExtremeState (processor, c);
        // Playback runs the extreme settings through the audio path first: step 5 needs 5 × 125 +
        // 1 = 626 samples at 1000 Hz.
        playToStep (processor, 5);

        // The settings after restore and playback, kept as the reference for GEN and for the
        // second export.
        const auto restored = processor.layers.getLayers();

        OpenEditor editor (processor);
        expectControlsInTheirRanges (*editor);
        // The snapshot must come back as wide as the editor, showing that painting the extreme
        // state completed.
        EXPECT_EQ (render (*editor).getWidth(), editor->getWidth());

        // Showing layers B and C makes the controls load each one's extreme values in turn.
        for (const auto* name : { "LAYER B", "LAYER C" })
        {
            click (*childNamed (*editor, name));
            expectControlsInTheirRanges (*editor);
            render (*editor);
        }

        // GEN on C, then GEN ALL in chaos mode: every setting is locked, so each layer
        // keeps its extreme values and only its cells are drawn anew.
        click (*childNamed (*editor, "GEN A"));
        click (*childNamed (*editor, "CHAOS MODE"));
        click (*childNamed (*editor, "GEN ALL"));

        const auto generated = processor.layers.getLayers();

        // Compared bit for bit, so a NaN or an infinity that GEN kept still matches.
        for (size_t i = 0; i < generated.size(); ++i)
            EXPECT_TRUE (sameSettings (generated[i], restored[i])) << "layer " << i;

        expectControlsInTheirRanges (*editor);
        render (*editor);

        // The export walks the extreme settings with the generated cells, and then with
        // the cells the state brought.
        EXPECT_NE (processor.exportMidiFile(), juce::File());

        // The cells the state brought go back in, so the second export walks the original cells
        // under the extreme settings.
        setLayers (processor, restored);
        const auto exported = processor.exportMidiFile();
        ASSERT_NE (exported, juce::File());

        juce::FileInputStream in (exported);
        juce::MidiFile file;
        ASSERT_TRUE (file.readFrom (in));
        ASSERT_EQ (file.getNumTracks(), 1);

        for (const auto* event : *file.getTrack (0))
        {
            const auto time = event->message.getTimeStamp();
            // Every event must fall between 0 and 16 × 960 = 15360 ticks, whatever the swing or
            // gate did to its position.
            EXPECT_TRUE (time >= 0.0 && time <= 16.0 * 960.0) << time;
        }
    }
}

// Each case puts one value straight into layer A and checks what its control shows. A combo box
// shows no item; a slider shows its nearest end. For example, numSteps INT_MAX shows 32 and
// INT_MIN shows 1, while a NaN gate shows 0.1, the same as minus infinity.
TEST (ExtremeState, ValuesWithoutAnItemShowNoneAndSlidersShowTheNearestEnd)
{
    struct Case { const char* what; std::function<void (Layer&)> apply; const char* row; double shown; };

    const Case cases[] = {
        { "rateIndex INT_MAX",  [] (Layer& l) { l.rateIndex = INT_MAX; },      "rate",  0.0 },
        { "rateIndex INT_MIN",  [] (Layer& l) { l.rateIndex = INT_MIN; },      "rate",  0.0 },
        { "rootNote INT_MAX",   [] (Layer& l) { l.rootNote = INT_MAX; },       "root",  0.0 },
        { "scaleType INT_MAX",  [] (Layer& l) { l.scaleType = INT_MAX; },      "scale", 0.0 },
        { "direction INT_MAX",  [] (Layer& l) { l.direction = INT_MAX; },      "dir",   0.0 },
        { "direction -1",       [] (Layer& l) { l.direction = -1; },           "dir",   0.0 },
        { "numSteps INT_MAX",   [] (Layer& l) { l.numSteps = INT_MAX; },       "steps", 32.0 },
        { "numSteps INT_MIN",   [] (Layer& l) { l.numSteps = INT_MIN; },       "steps", 1.0 },
        { "transpose INT_MIN",  [] (Layer& l) { l.transpose = INT_MIN; },      "trans", -24.0 },
        { "gateLength inf",     [] (Layer& l) { l.gateLength = infinity; },    "gate",  2.0 },
        { "gateLength -inf",    [] (Layer& l) { l.gateLength = -infinity; },   "gate",  0.1 },
        { "gateLength NaN",     [] (Layer& l) { l.gateLength = notANumber; },  "gate",  0.1 },
        { "swing NaN",          [] (Layer& l) { l.swing = notANumber; },       "swing", 0.0 },
        { "swing max",          [] (Layer& l) { l.swing = largest; },          "swing", 0.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        KestrelAudioProcessor processor;
        // Written through edit rather than a restored chunk, so the editor opens on the raw value.
        processor.layers.edit ([&c] (LayerArray& l) { c.apply (l[0]); });
        const auto before = processor.layers.getLayers();

        OpenEditor editor (processor);
        auto* part = rowPart (*editor, c.row, 1);

        if (auto* combo = dynamic_cast<juce::ComboBox*> (part))
        {
            EXPECT_EQ (combo->getSelectedId(), 0);
            EXPECT_EQ (combo->getText(), juce::String());
        }
        else
        {
            auto* slider = dynamic_cast<juce::Slider*> (part);
            ASSERT_NE (slider, nullptr);
            // A tolerance rather than equality, since 0.1 is not exact as a double.
            EXPECT_NEAR (slider->getValue(), c.shown, 1.0e-9);
        }

        // Shown, not written: the layer keeps what the state brought.
        dispatchPendingMessages();
        // Read after the pending messages have run, so any callback that setting the controls
        // queued has had its chance to write back.
        const auto after = processor.layers.getLayers();
        EXPECT_TRUE (sameSettings (after[0], before[0]));
    }
}
