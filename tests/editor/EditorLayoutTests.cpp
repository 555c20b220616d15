// The window's layout at the design size and at sizes where the scaled measures
// truncate differently, its label fonts, and when the window size is remembered.

#include "EditorTestSupport.h"

#include <climits>

using namespace EditorTestSupport;

namespace
{
    using Box = juce::Rectangle<int>;

    // How a test finds a child: by its component name, or as the control (offset 1) or
    // lock (offset 2) that follows a parameter row's label.
    struct ChildRef
    {
        // The component name that childNamed looks up, or the label name of a parameter row. The
        // names "list" and "overlay" are matched by type in find, not by name.
        const char* name;
        // Zero selects the named child itself. Any other value is passed to rowPart with the row's
        // name.
        int offset = 0;
    };

    // Resolves a table entry to a live child of the editor. The two type-matched names are checked
    // first, so a component named "list" or "overlay" is never looked up by name.
    juce::Component* find (juce::Component& editor, ChildRef ref)
    {
        // The pointer is wrapped in juce::String so that the characters are compared. A bare const
        // char* == would compare addresses and could miss an equal literal stored elsewhere.
        if (juce::String (ref.name) == "list")
            return childOfType<juce::ListBox> (editor);

        if (juce::String (ref.name) == "overlay")
            return childOfType<AboutOverlay> (editor);

        // Offset 0 (the default) finds the component named ref.name. Offsets 1 and 2 reach the
        // control and the lock that rowPart finds after that label.
        return ref.offset == 0 ? childNamed (editor, ref.name) : rowPart (editor, ref.name, ref.offset);
    }

    // One child and its expected bounds at each of the four window sizes. The test picks a column
    // through a pointer to member, so adding a size means adding a member here and a row to its
    // sizes table.
    struct LayoutCase
    {
        ChildRef child;
        // Each Box is x, y, width, height in the editor's coordinates. GEN ALL and GEN A stay 76
        // wide at every size, while MidiDrag's width changes from 96 to 336.
        Box at1150x650, at1000x600, at1219x650, at1920x1080;
    };

    // The 1000 x 600 column checks the truncation of every scaled measure (s = 0.8695652);
    // 1219 x 650 the single-precision products (50 x 1.0599999f gives 52, 300 x it 317);
    // 1920 x 1080 the largest window and the capped label and button widths.
    const LayoutCase layoutCases[] = {
        { { "link" },          { 10, 10, 200, 70 },     { 8, 8, 175, 60 },      { 10, 10, 213, 74 },     { 16, 16, 335, 116 } },
        { { "copyright" },     { 10, 80, 200, 25 },     { 8, 68, 175, 21 },     { 10, 84, 213, 26 },     { 16, 132, 335, 41 } },
        { { "presets" },       { 10, 125, 200, 515 },   { 8, 109, 175, 483 },   { 10, 130, 213, 510 },   { 16, 193, 335, 871 } },
        { { "SAVE NEW" },      { 22, 587, 86, 26 },     { 20, 543, 73, 22 },    { 22, 586, 92, 27 },     { 28, 991, 153, 46 } },
        { { "REFRESH" },       { 112, 587, 86, 26 },    { 97, 543, 73, 22 },    { 118, 586, 92, 27 },    { 185, 991, 153, 46 } },
        { { "list" },          { 20, 150, 180, 400 },   { 18, 134, 155, 376 },  { 20, 155, 193, 393 },   { 26, 218, 315, 716 } },
        { { "LAYER A" },       { 237, 7, 76, 26 },      { 205, 6, 65, 22 },     { 250, 7, 80, 27 },      { 393, 10, 129, 46 } },
        { { "LAYER B" },       { 317, 7, 76, 26 },      { 274, 6, 65, 22 },     { 334, 7, 80, 27 },      { 526, 10, 129, 46 } },
        { { "LAYER C" },       { 397, 7, 76, 26 },      { 343, 6, 65, 22 },     { 418, 7, 80, 27 },      { 659, 10, 129, 46 } },
        { { "M" },             { 477, 7, 21, 26 },      { 412, 6, 17, 22 },     { 502, 7, 22, 27 },      { 792, 10, 37, 46 } },
        { { "S" },             { 502, 7, 21, 26 },      { 433, 6, 17, 22 },     { 528, 7, 22, 27 },      { 833, 10, 37, 46 } },
        { { "Active" },        { 530, 5, 70, 30 },      { 457, 4, 59, 26 },     { 557, 5, 74, 31 },      { 877, 8, 123, 50 } },

        { { "rate" },          { 235, 40, 50, 30 },     { 203, 35, 43, 26 },    { 248, 41, 52, 32 },     { 391, 63, 83, 51 } },
        { { "rate", 1 },       { 287, 42, 289, 26 },    { 248, 37, 252, 22 },   { 302, 43, 308, 28 },    { 476, 65, 486, 47 } },
        { { "rate", 2 },       { 580, 45, 20, 20 },     { 504, 39, 17, 17 },    { 614, 46, 21, 21 },     { 968, 72, 33, 33 } },
        { { "root" },          { 235, 70, 50, 30 },     { 203, 61, 43, 26 },    { 248, 73, 52, 32 },     { 391, 114, 83, 51 } },
        { { "root", 1 },       { 287, 72, 289, 26 },    { 248, 63, 252, 22 },   { 302, 75, 308, 28 },    { 476, 116, 486, 47 } },
        { { "root", 2 },       { 580, 75, 20, 20 },     { 504, 65, 17, 17 },    { 614, 78, 21, 21 },     { 968, 123, 33, 33 } },
        { { "trans" },         { 235, 100, 50, 30 },    { 203, 87, 43, 26 },    { 248, 105, 52, 32 },    { 391, 165, 83, 51 } },
        { { "trans", 1 },      { 287, 102, 289, 26 },   { 248, 89, 252, 22 },   { 302, 107, 308, 28 },   { 476, 167, 486, 47 } },
        { { "trans", 2 },      { 580, 105, 20, 20 },    { 504, 91, 17, 17 },    { 614, 110, 21, 21 },    { 968, 174, 33, 33 } },
        { { "scale" },         { 235, 130, 50, 30 },    { 203, 113, 43, 26 },   { 248, 137, 52, 32 },    { 391, 216, 83, 51 } },
        { { "scale", 1 },      { 287, 132, 289, 26 },   { 248, 115, 252, 22 },  { 302, 139, 308, 28 },   { 476, 218, 486, 47 } },
        { { "scale", 2 },      { 580, 135, 20, 20 },    { 504, 117, 17, 17 },   { 614, 142, 21, 21 },    { 968, 225, 33, 33 } },
        { { "steps" },         { 235, 160, 50, 30 },    { 203, 139, 43, 26 },   { 248, 169, 52, 32 },    { 391, 267, 83, 51 } },
        { { "steps", 1 },      { 287, 162, 289, 26 },   { 248, 141, 252, 22 },  { 302, 171, 308, 28 },   { 476, 269, 486, 47 } },
        { { "steps", 2 },      { 580, 165, 20, 20 },    { 504, 143, 17, 17 },   { 614, 174, 21, 21 },    { 968, 276, 33, 33 } },
        { { "dir" },           { 235, 190, 50, 30 },    { 203, 165, 43, 26 },   { 248, 201, 52, 32 },    { 391, 318, 83, 51 } },
        { { "dir", 1 },        { 287, 192, 289, 26 },   { 248, 167, 252, 22 },  { 302, 203, 308, 28 },   { 476, 320, 486, 47 } },
        { { "dir", 2 },        { 580, 195, 20, 20 },    { 504, 169, 17, 17 },   { 614, 206, 21, 21 },    { 968, 327, 33, 33 } },
        { { "oct" },           { 235, 220, 50, 30 },    { 203, 191, 43, 26 },   { 248, 233, 52, 32 },    { 391, 369, 83, 51 } },
        { { "oct", 1 },        { 287, 222, 289, 26 },   { 248, 193, 252, 22 },  { 302, 235, 308, 28 },   { 476, 371, 486, 47 } },
        { { "oct", 2 },        { 580, 225, 20, 20 },    { 504, 195, 17, 17 },   { 614, 238, 21, 21 },    { 968, 378, 33, 33 } },

        { { "gate" },          { 693, 52, 90, 20 },     { 602, 46, 78, 17 },    { 734, 55, 95, 21 },     { 1156, 85, 150, 33 } },
        { { "gate", 1 },       { 693, 72, 65, 60 },     { 602, 63, 57, 52 },    { 734, 76, 69, 63 },     { 1156, 118, 109, 100 } },
        { { "gate", 2 },       { 760, 92, 20, 20 },     { 661, 80, 17, 17 },    { 805, 97, 21, 21 },     { 1269, 151, 33, 33 } },
        { { "swing" },         { 964, 52, 90, 20 },     { 838, 46, 78, 17 },    { 1022, 55, 95, 21 },    { 1610, 85, 150, 33 } },
        { { "swing", 1 },      { 964, 72, 65, 60 },     { 838, 63, 57, 52 },    { 1022, 76, 69, 63 },    { 1610, 118, 109, 100 } },
        { { "swing", 2 },      { 1031, 92, 20, 20 },    { 897, 80, 17, 17 },    { 1093, 97, 21, 21 },    { 1723, 151, 33, 33 } },
        { { "CHAOS MODE" },    { 804, 150, 140, 20 },   { 699, 130, 121, 17 },  { 852, 158, 148, 21 },   { 1342, 250, 233, 33 } },
        { { "GEN ALL" },       { 726, 202, 76, 26 },    { 631, 176, 76, 22 },   { 769, 214, 76, 27 },    { 1210, 336, 76, 46 } },
        { { "GEN A" },         { 806, 202, 76, 26 },    { 711, 176, 76, 22 },   { 849, 214, 76, 27 },    { 1290, 336, 76, 46 } },
        { { "MidiDrag" },      { 886, 202, 136, 26 },   { 791, 176, 96, 22 },   { 929, 214, 153, 27 },   { 1370, 336, 336, 46 } },
        { { "overlay" },       { 0, 0, 1150, 650 },     { 0, 0, 1000, 600 },    { 0, 0, 1219, 650 },     { 0, 0, 1920, 1080 } },
    };

    // Builds the failure-message name. For example, { "rate", 2 } gives "rate lock" and { "rate",
    // 1 } gives "rate control". Offset 0 or any other value adds nothing.
    juce::String describe (ChildRef ref)
    {
        return juce::String (ref.name) + (ref.offset == 1 ? " control" : ref.offset == 2 ? " lock" : "");
    }

    // processor is declared before editor, so it is constructed first and is still alive when
    // editor is built from it. Members are destroyed in reverse order, so the editor goes first.
    class EditorLayout : public ::testing::Test
    {
    protected:
        KestrelAudioProcessor processor;
        OpenEditor editor { processor };
    };
}

// The same fixture is resized through every size, so each size's layout follows whatever the
// previous size left behind. The last entry repeats 1150 x 650 to show that shrinking and growing
// leave no trace.
TEST_F (EditorLayout, EveryChildHasItsBoundsAtEachSize)
{
    // expected points at the LayoutCase member holding this size's column, so c.*size.expected
    // reads that Box from each table row.
    struct Size { int width, height; Box LayoutCase::* expected; };
    const Size sizes[] = { { 1150, 650, &LayoutCase::at1150x650 },
                           { 1000, 600, &LayoutCase::at1000x600 },
                           { 1219, 650, &LayoutCase::at1219x650 },
                           { 1920, 1080, &LayoutCase::at1920x1080 },
                           { 1150, 650, &LayoutCase::at1150x650 } };   // and back again

    for (const auto& size : sizes)
    {
        // Bounds are checked right after setSize with no message loop run, so the layout must
        // already be applied when setSize returns.
        editor->setSize (size.width, size.height);

        for (const auto& c : layoutCases)
        {
            auto* child = find (*editor, c.child);
            // The ASSERT ends the test at the first child that is not found, so the next line
            // never calls getBounds on null.
            ASSERT_NE (child, nullptr) << describe (c.child);
            EXPECT_EQ (child->getBounds(), c.*size.expected)
                << describe (c.child) << " at " << size.width << " x " << size.height;
        }
    }
}

// Every case keeps the height at 650, so here the expected text-box sizes vary with the width
// alone.
TEST_F (EditorLayout, IncrementSlidersShowTheirTextBoxLeftOfTheButtonsAtTheScaledSize)
{
    struct Case { int width, boxWidth, boxHeight; };

    // The expected sizes are the 1150-wide sizes scaled by width and truncated. 60 x 1000/1150 =
    // 52.17 gives 52, 20 x 0.8696 = 17.39 gives 17, 60 x 1920/1150 = 100.17 gives 100, and 20 x
    // 1.6696 = 33.39 gives 33.
    for (const auto& c : { Case { 1150, 60, 20 }, Case { 1000, 52, 17 }, Case { 1920, 100, 33 } })
    {
        editor->setSize (c.width, 650);

        // Only these three rows are checked. Their control (offset 1) must be a juce::Slider, or
        // the ASSERT below stops the test.
        for (const auto* row : { "trans", "steps", "oct" })
        {
            auto* slider = dynamic_cast<juce::Slider*> (rowPart (*editor, row, 1));
            ASSERT_NE (slider, nullptr) << row;
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxLeft) << row;
            EXPECT_TRUE (slider->isTextBoxEditable()) << row;
            EXPECT_EQ (slider->getTextBoxWidth(), c.boxWidth) << row << " at " << c.width;
            EXPECT_EQ (slider->getTextBoxHeight(), c.boxHeight) << row << " at " << c.width;
        }
    }
}

// The expected height is 14 x width / 1150, held between 12 and 18. At 985 that is 11.99, raised
// to 12. At 1479 it is 18.005, lowered to 18. At 1920 it is 23.4, also 18.
TEST_F (EditorLayout, LabelFontsFollowTheScaleWithinTwelveToEighteenPixels)
{
    struct Case { int width; float height; };
    // The first case lies inside the limits, so it checks the unclamped product itself, about
    // 12.17.
    const Case cases[] = { { 1000, 14.0f * (1000.0f / 1150.0f) },   // 12.173913
                           { 985, 12.0f },                          // s x 14 just below 12
                           { 1150, 14.0f },
                           { 1479, 18.0f },
                           { 1920, 18.0f } };

    for (const auto& c : cases)
    {
        editor->setSize (c.width, 650);

        for (const auto* name : { "rate", "root", "trans", "scale", "steps", "dir", "oct", "gate", "swing" })
        {
            auto* label = dynamic_cast<juce::Label*> (childNamed (*editor, name));
            ASSERT_NE (label, nullptr) << name;
            // EXPECT_FLOAT_EQ allows a difference of a few units in the last place. A product
            // computed in a different order can still pass, but a clamp or rounding to whole
            // pixels would not.
            EXPECT_FLOAT_EQ (label->getFont().getHeight(), c.height) << name << " at " << c.width;
            EXPECT_TRUE (label->getFont().isBold()) << name;
        }
    }
}

// A size is stored only when both sides are above 100. Exactly 100 on either side is rejected, as
// the first three cases show.
TEST_F (EditorLayout, OnlySizesAboveOneHundredInBothDirectionsAreRemembered)
{
    struct Case { int width, height; bool remembered; };
    const Case cases[] = { { 100, 100, false },
                           { 101, 100, false },
                           { 100, 101, false },
                           { 101, 101, true },
                           { 1333, 777, true } };

    for (const auto& c : cases)
    {
        // Each case starts from 555 x 444, so a rejected size shows as those values rather than as
        // whatever the previous case stored.
        processor.uiWidth = 555;
        processor.uiHeight = 444;

        editor->setSize (c.width, c.height);

        // The stored size is read with load(). It must equal the new size when remembered, or stay
        // at 555 when not.
        EXPECT_EQ (processor.uiWidth.load(), c.remembered ? c.width : 555) << c.width << " x " << c.height;
        EXPECT_EQ (processor.uiHeight.load(), c.remembered ? c.height : 444) << c.width << " x " << c.height;
    }
}

// Each case builds its own processor and editor, because the stored size is read while the editor
// is being built.
TEST (EditorOpening, OpensWithinItsLimitsAndLeavesTheStoredSizeAsItWas)
{
    // The resize limits first squeeze the empty window to 1000 x 600; neither that nor
    // the size set afterwards may be written back while the window is being built. A
    // stored size comes from the host's chunk and may be anything: the window opens at
    // the nearest size its limits allow, and the processor keeps what it read.
    struct Case { int width, height, openWidth, openHeight; };

    // Each side is clamped on its own to 1000..1920 and 600..1080. So 1500 x 100000 opens at 1500
    // x 1080, and INT_MIN on both sides opens at the minimum 1000 x 600.
    const Case cases[] = {
        { 1400, 800, 1400, 800 },
        { 1000, 600, 1000, 600 },
        { 1920, 1080, 1920, 1080 },
        { 800, 500, 1000, 600 },
        { 2500, 1400, 1920, 1080 },
        { 1500, 100000, 1500, 1080 },
        { 10000000, 700, 1920, 700 },
        { INT_MAX, INT_MAX, 1920, 1080 },
        { INT_MIN, INT_MIN, 1000, 600 },
    };

    for (const auto& c : cases)
    {
        // The trace adds the stored size to every failure message inside this iteration.
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        KestrelAudioProcessor processor;
        processor.uiWidth = c.width;
        processor.uiHeight = c.height;

        // The editor is built here with the stored size already set. Its construction is what the
        // checks below observe.
        OpenEditor editor (processor);

        EXPECT_EQ (editor->getWidth(), c.openWidth);
        EXPECT_EQ (editor->getHeight(), c.openHeight);
        // Even out-of-range values such as INT_MAX must come back unchanged, so neither the
        // clamped opening size nor the limits are written back.
        EXPECT_EQ (processor.uiWidth.load(), c.width);
        EXPECT_EQ (processor.uiHeight.load(), c.height);

        // The limits hold for later resizes by the user or the host.
        auto* constrainer = editor->getConstrainer();
        // ASSERT stops this case before the limit checks would call through a null constrainer.
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), 1000);
        EXPECT_EQ (constrainer->getMinimumHeight(), 600);
        EXPECT_EQ (constrainer->getMaximumWidth(), 1920);
        EXPECT_EQ (constrainer->getMaximumHeight(), 1080);
        EXPECT_TRUE (editor->isResizable());
    }
}
