// The mute/solo and lock buttons, painted into images through the framework's own
// graphics and read back pixel by pixel.

#include "editor/LockButton.h"
#include "editor/TinyButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    // The buttons' own painting, with the hover and press flags of the test's choosing.
    template <typename ButtonType>
    juce::Image paint (ButtonType& button, bool highlighted, bool down)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        button.paintButton (g, highlighted, down);
        return image;
    }

    bool near (juce::Colour actual, juce::uint32 expected, int tolerance = 3)
    {
        const juce::Colour e (expected);
        return std::abs (actual.getAlpha() - e.getAlpha()) <= tolerance
            && std::abs (actual.getRed() - e.getRed()) <= tolerance
            && std::abs (actual.getGreen() - e.getGreen()) <= tolerance
            && std::abs (actual.getBlue() - e.getBlue()) <= tolerance;
    }

    bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    juce::String hex (juce::Colour c)   { return c.toDisplayString (true); }

    // The letter's pixels: those in the middle of the box that differ from the fill.
    const juce::Rectangle<int> letterArea { 5, 6, 11, 14 };
}

//==============================================================================
TEST (TinyButton, IsAToggleNamedAfterItsLetter)
{
    TinyButton mute (0), solo (1), other (7);

    EXPECT_EQ (mute.getName(), "M");
    EXPECT_EQ (mute.getButtonText(), "M");
    EXPECT_EQ (solo.getName(), "S");
    EXPECT_EQ (other.getButtonText(), "S");
    EXPECT_TRUE (mute.getClickingTogglesState());
    EXPECT_TRUE (solo.getClickingTogglesState());
}

TEST (TinyButton, FillAndLetterColoursFollowKindAndState)
{
    struct Case { int kind; bool on; juce::uint32 fill, letter; };
    const Case cases[] = { { 0, true,  0xccff0000, 0xff000000 },    // mute: red at alpha 204
                           { 1, true,  0xccffff00, 0xff000000 },    // solo: yellow at alpha 204
                           { 5, true,  0xccffff00, 0xff000000 },    // any kind but 0 is solo
                           { 0, false, 0xff323232, 0xff808080 },
                           { 1, false, 0xff323232, 0xff808080 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("kind ") + juce::String (c.kind) + (c.on ? " on" : " off"));

        TinyButton button (c.kind);
        button.setSize (21, 26);   // its size in the window at the design size
        button.setToggleState (c.on, juce::dontSendNotification);

        const auto image = paint (button, false, false);

        // The rounded box is inset by 2: the fill shows just inside it, nothing outside.
        for (const auto& p : { juce::Point<int> (3, 13), juce::Point<int> (17, 13), juce::Point<int> (10, 3) })
            EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), c.fill)) << hex (image.getPixelAt (p.x, p.y));

        EXPECT_EQ (image.getPixelAt (0, 13).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (10, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (20, 25).getAlpha(), 0);

        // The letter is drawn in its colour: its most strongly covered pixel is that colour.
        const juce::Colour letter (c.letter), fill (c.fill);
        float strongest = 0.0f;
        juce::Colour strongestPixel;

        for (int y = letterArea.getY(); y < letterArea.getBottom(); ++y)
        {
            for (int x = letterArea.getX(); x < letterArea.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                const auto distance = std::abs (pixel.getPerceivedBrightness() - fill.getPerceivedBrightness());

                if (distance > strongest)
                {
                    strongest = distance;
                    strongestPixel = pixel;
                }
            }
        }

        EXPECT_GT (strongest, 0.1f) << "no letter drawn";
        EXPECT_TRUE (near (strongestPixel, c.letter, 24)) << hex (strongestPixel) << " for " << hex (letter);
    }
}

TEST (TinyButton, MuteAndSoloShowDifferentLetters)
{
    TinyButton mute (0), solo (1);

    for (auto* button : { &mute, &solo })
        button->setSize (21, 26);

    const auto m = paint (mute, false, false);
    const auto s = paint (solo, false, false);

    int differing = 0;

    for (int y = letterArea.getY(); y < letterArea.getBottom(); ++y)
        for (int x = letterArea.getX(); x < letterArea.getRight(); ++x)
            differing += m.getPixelAt (x, y) != s.getPixelAt (x, y) ? 1 : 0;

    EXPECT_GT (differing, 10);
}

TEST (TinyButton, HoverOutlinesTheBoxInTheLetterColourAndPressingAddsNothing)
{
    struct Case { bool on; juce::uint32 letter; };

    for (const auto& c : { Case { true, 0xff000000 }, Case { false, 0xff808080 } })
    {
        TinyButton button (0);
        button.setSize (21, 26);
        button.setToggleState (c.on, juce::dontSendNotification);

        const auto plain = paint (button, false, false);
        const auto hovered = paint (button, true, false);

        // A 1-px line on the box edge at x = 2 covers half of pixel column 1.
        const auto outline = hovered.getPixelAt (1, 13);
        EXPECT_NEAR (outline.getAlpha(), 128, 16);
        EXPECT_TRUE (near (outline.withAlpha ((juce::uint8) 255), c.letter, 4)) << hex (outline);
        EXPECT_EQ (plain.getPixelAt (1, 13).getAlpha(), 0);

        EXPECT_TRUE (sameImage (paint (button, false, true), plain));
        EXPECT_TRUE (sameImage (paint (button, true, true), hovered));
    }
}

//==============================================================================
TEST (LockButton, IsAToggleNamedLock)
{
    LockButton lock;

    EXPECT_EQ (lock.getName(), "Lock");
    EXPECT_EQ (lock.getButtonText(), "Lock");
    EXPECT_TRUE (lock.getClickingTogglesState());
}

TEST (LockButton, BodyAndShackleLoweredWhenOnRaisedWhenOff)
{
    // At 40 x 40: body (2, 18, 36, 20); shackle s = 14, the left half of an ellipse of
    // radii 10.8 and 7 centred at (20, 13.8) when on and (20, 9.6) when off.
    constexpr juce::uint32 accent = 0xff00c4ff, grey = 0xff888888, none = 0;

    struct Case { int x, y; juce::uint32 whenOn, whenOff; const char* what; };
    const Case cases[] = {
        { 20, 28, accent, grey, "body middle" },
        { 20, 18, accent, grey, "body top row" },
        { 36, 36, accent, grey, "body bottom right" },
        { 20, 17, none,   none, "above the body" },
        { 18, 6,  accent, none, "top of the lowered shackle" },
        { 18, 2,  none,   grey, "top of the raised shackle" },
        { 9,  15, accent, none, "left of the lowered shackle" },
        { 30, 13, none,   none, "right of the shackle: only its left half is drawn" },
        { 30, 8,  none,   none, "right of the raised shackle" },
    };

    LockButton lock;
    lock.setSize (40, 40);

    for (const auto isOn : { true, false })
    {
        lock.setToggleState (isOn, juce::dontSendNotification);
        const auto image = paint (lock, false, false);

        for (const auto& c : cases)
        {
            const auto pixel = image.getPixelAt (c.x, c.y);
            const auto expected = isOn ? c.whenOn : c.whenOff;

            if (expected == none)
                EXPECT_LT (pixel.getAlpha(), 8) << c.what << (isOn ? " (on) " : " (off) ") << hex (pixel);
            else
                EXPECT_TRUE (near (pixel, expected)) << c.what << (isOn ? " (on) " : " (off) ") << hex (pixel);
        }
    }
}

TEST (LockButton, HoverAndPressChangeNothing)
{
    LockButton lock;
    lock.setSize (20, 20);

    for (const auto isOn : { true, false })
    {
        lock.setToggleState (isOn, juce::dontSendNotification);
        const auto plain = paint (lock, false, false);

        EXPECT_TRUE (sameImage (paint (lock, true, false), plain));
        EXPECT_TRUE (sameImage (paint (lock, true, true), plain));
    }
}

TEST (LockButton, ALowButtonHasNoBody)
{
    // Below 20/3 px high the body's top strip (40 % of the whole height) swallows the
    // inset box: only the shackle is drawn, and it never reaches right of the centre.
    LockButton lock;
    lock.setSize (20, 6);

    const auto image = lock.createComponentSnapshot (lock.getLocalBounds());
    int shackle = 0;

    for (int y = 0; y < 6; ++y)
    {
        for (int x = 0; x < 20; ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            shackle += alpha > 0 ? 1 : 0;

            if (x < 4 || x > 11)
            {
                EXPECT_EQ (alpha, 0) << x << ", " << y;
            }
        }
    }

    EXPECT_GT (shackle, 0);
}
