#include "editor/AboutOverlay.h"
#include "WidgetTestSupport.h"

#include "CorvelSettings.h"

using namespace TestSupport;
using namespace WidgetTestSupport;

namespace
{
    template <typename ButtonType>
    ButtonType* findButton (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<ButtonType*> (child))
                if (button->getButtonText() == text)
                    return button;

        return nullptr;
    }

    /** Records the mouse presses and releases that reach it. */
    struct Beneath final : public juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        void mouseUp (const juce::MouseEvent&) override   { ++releases; }

        int presses = 0;
        int releases = 0;
    };

    /** An editor-sized window: a component that takes clicks, with the overlay over it. */
    struct Window final : public juce::Component
    {
        Window()
        {
            addAndMakeVisible (beneath);
            addAndMakeVisible (overlay);
            setSize (1000, 600);
        }

        void resized() override
        {
            beneath.setBounds (getLocalBounds());
            overlay.setBounds (getLocalBounds());
        }

        Beneath beneath;
        AboutOverlay overlay;
    };
}

TEST (AboutOverlay, HasItsButtonAndLinksWithTheirSettings)
{
    AboutOverlay overlay;

    auto* ok = findButton<juce::TextButton> (overlay, "OK");
    auto* licence = findButton<juce::HyperlinkButton> (overlay, CorvelSettings::licenceName);
    auto* framework = findButton<juce::HyperlinkButton> (overlay, "Made with JUCE");

    ASSERT_NE (ok, nullptr);
    ASSERT_NE (licence, nullptr);
    ASSERT_NE (framework, nullptr);
    EXPECT_EQ (overlay.getNumChildComponents(), 3);

    EXPECT_EQ (juce::String (CorvelSettings::licenceName), "GPL-3.0");
    EXPECT_EQ (licence->getURL().toString (false), CorvelSettings::licenceUrl);
    EXPECT_EQ (framework->getURL().toString (false), CorvelSettings::frameworkUrl);
    EXPECT_EQ (ok->findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));
    EXPECT_EQ (framework->findColour (juce::HyperlinkButton::textColourId), juce::Colour (0x99FFFFFF));
    EXPECT_FALSE (overlay.isOpaque());
}

TEST (AboutOverlay, PlacesItsChildrenOnTheBoxOrigin)
{
    struct Case
    {
        int width, height, bx, by;
    };

    // The box origin is the integer half of the spare room, truncated.
    const Case cases[] =
    {
        { 1000, 600, 275, 160 },
        { 1001, 601, 275, 160 },
        {  999, 599, 274, 159 },
        { 1150, 700, 350, 210 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        AboutOverlay overlay;
        overlay.setSize (c.width, c.height);

        EXPECT_EQ (findButton<juce::Button> (overlay, "OK")->getBounds(),
                   juce::Rectangle<int> (c.bx + 350, c.by + 235, 80, 25));
        EXPECT_EQ (findButton<juce::Button> (overlay, CorvelSettings::licenceName)->getBounds(),
                   juce::Rectangle<int> (c.bx + 120, c.by + 135, 150, 20));
        EXPECT_EQ (findButton<juce::Button> (overlay, "Made with JUCE")->getBounds(),
                   juce::Rectangle<int> (c.bx + 20, c.by + 235, 120, 25));
    }
}

TEST (AboutOverlay, PaintsVeilBoxSignAndTexts)
{
    AboutOverlay overlay;
    overlay.setSize (1000, 600);

    // Over a white window the veil (black at 0.7) leaves 30 % of the white.
    const auto image = render (overlay, juce::Colours::white);
    const juce::Colour veil (0xFF4D4D4D);
    const juce::Colour boxFill (0xFF191919);
    const juce::Colour white (0xFFFFFFFF);
    const juce::Colour grey (0xFF808080);

    // 275 pixels either side and 160 above and below the box.
    for (auto p : { juce::Point<int> (100, 100), juce::Point<int> (273, 300), juce::Point<int> (726, 300),
                    juce::Point<int> (500, 158), juce::Point<int> (500, 441) })
        EXPECT_TRUE (isNear (image.getPixelAt (p.x, p.y), veil, 3)) << p.toString();

    for (auto p : { juce::Point<int> (275, 300), juce::Point<int> (724, 300),
                    juce::Point<int> (500, 160), juce::Point<int> (500, 439) })
        EXPECT_TRUE (isNear (image.getPixelAt (p.x, p.y), juce::Colours::black, 3)) << p.toString();

    for (auto p : { juce::Point<int> (285, 300), juce::Point<int> (710, 300), juce::Point<int> (500, 170) })
        EXPECT_TRUE (isNear (image.getPixelAt (p.x, p.y), boxFill, 1)) << p.toString();

    // The info sign: an accent disc centred at (335, 240) with a darkened "i".
    EXPECT_TRUE (isNear (image.getPixelAt (305, 240), juce::Colour (0xFF00C4FF), 1));
    EXPECT_TRUE (isNear (image.getPixelAt (335, 205), juce::Colour (0xFF00C4FF), 1));
    EXPECT_GT (countPixels (image, { 320, 210, 30, 60 }, juce::Colour (0xFF0089B2), 3), 20);

    // Title and credit line in white, the description and "Licensed under:" in grey,
    // each in its own band of the box; the trademark line at half-grey at the bottom.
    struct Band
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Colour colour;
    };

    const Band bands[] =
    {
        { "title",           { 395, 180, 310, 30 }, white },
        { "credit line",     { 395, 210, 310, 25 }, white },
        { "description",     { 395, 235, 310, 40 }, grey },
        { "licensed under",  { 395, 275, 310, 20 }, grey },
        { "trademark",       { 285, 420, 430, 20 }, boxFill.interpolatedWith (grey, 128.0f / 255.0f) },
    };

    for (const auto& band : bands)
    {
        // The text's fully covered pixels show its colour, and nothing in the band is
        // brighter: a text drawn in the wrong place or colour would break either.
        juce::Colour brightest = boxFill;
        int ink = 0;

        for (int y = band.area.getY(); y < band.area.getBottom(); ++y)
        {
            for (int x = band.area.getX(); x < band.area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (pixel.getBrightness() > brightest.getBrightness())
                    brightest = pixel;

                if (! isNear (pixel, boxFill, 4))
                    ++ink;
            }
        }

        EXPECT_TRUE (isNear (brightest, band.colour, 4)) << band.name << ": " << brightest.toDisplayString (true);
        EXPECT_GT (ink, 50) << band.name;
    }

    // The line above the licence link is a short one, starting at the box's text column.
    juce::Rectangle<int> ink;

    for (int y = 275; y < 295; ++y)
        for (int x = 380; x < 720; ++x)
            if (! isNear (image.getPixelAt (x, y), boxFill, 8))
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    EXPECT_NEAR (ink.getX(), 396, 2);
    EXPECT_NEAR (ink.getY(), 278, 3);
    EXPECT_LT (ink.getRight(), 520);
    EXPECT_LE (ink.getBottom(), 293);
}

TEST (AboutOverlay, TakesClicksOverItsWholeArea)
{
    Window window;
    window.setVisible (true);

    for (auto p : { juce::Point<int> (5, 5), juce::Point<int> (500, 200), juce::Point<int> (995, 595) })
        EXPECT_EQ (window.getComponentAt (p), &window.overlay) << p.toString();

    window.overlay.setVisible (false);
    EXPECT_EQ (window.getComponentAt (juce::Point<int> (5, 5)), &window.beneath);
}

TEST (AboutOverlay, ClicksOnTheVeilReachNothingAndOkHidesIt)
{
    SKIP_WITHOUT_DISPLAY();

    Window window;
    OnScreen screen (window);

    // On the veil, and in the box away from its buttons: nothing beneath hears them.
    for (auto p : { juce::Point<int> (100, 100), juce::Point<int> (500, 200),
                    juce::Point<int> (600, 380), juce::Point<int> (990, 590) })
    {
        screen.wait (1000);
        screen.click (p);
    }

    EXPECT_EQ (window.beneath.presses + window.beneath.releases, 0);
    EXPECT_TRUE (window.overlay.isVisible());

    screen.wait (1000);
    screen.click ({ 665, 407 });
    EXPECT_FALSE (window.overlay.isVisible());

    // Now the same click reaches the component beneath.
    screen.wait (1000);
    screen.click ({ 100, 100 });
    EXPECT_EQ (window.beneath.presses, 1);
    EXPECT_EQ (window.beneath.releases, 1);
}
