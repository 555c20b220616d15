#include "AboutOverlay.h"

#include "EditorFont.h"

#include "CorvelSettings.h"

namespace
{
    constexpr int boxWidth = 450;
    constexpr int boxHeight = 280;

    /** Calls visit on every component inside parent, at any depth, but for skip and
        everything inside it. */
    template <typename Visitor>
    void forEachComponentInside (juce::Component& parent, const juce::Component& skip, Visitor&& visit)
    {
        for (auto* child : parent.getChildren())
        {
            if (child == &skip)
                continue;

            visit (*child);
            forEachComponentInside (*child, skip, visit);
        }
    }
}

AboutOverlay::AboutOverlay()
{
    // Tab and Shift+Tab walk round the panel's own buttons and never onto the controls it
    // covers, where an arrow key or Return would change what the user cannot see.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    // While the panel is shown nothing beneath wants the focus, so a window that becomes
    // active finds the panel itself, which hands the focus on to OK. A click on the veil
    // leaves the focus where it is, as it leaves everything else.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);

    okButton.setButtonText ("OK");
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    okButton.onClick = [this] { onOkClicked(); };
    okButton.setExplicitFocusOrder (1);   // the focus starts on OK, as in any dialog box
    addAndMakeVisible (okButton);

    licenseLink.setButtonText (CorvelSettings::licenceName);
    licenseLink.setURL (juce::URL (CorvelSettings::licenceUrl));
    addAndMakeVisible (licenseLink);

    juceLink.setButtonText ("Made with JUCE");
    juceLink.setURL (juce::URL (CorvelSettings::frameworkUrl));
    juceLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0x99FFFFFF));
    addAndMakeVisible (juceLink);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    // The box is centred on floating coordinates; the texts snap to whole pixels.
    const auto x0 = (float) (getWidth() - boxWidth) * 0.5f;
    const auto y0 = (float) (getHeight() - boxHeight) * 0.5f;
    const juce::Rectangle<float> box (x0, y0, (float) boxWidth, (float) boxHeight);

    const auto textArea = [x0, y0] (float dx, float dy, int w, int h)
    {
        return juce::Rectangle<int> (juce::roundToInt (x0 + dx), juce::roundToInt (y0 + dy), w, h);
    };

    g.fillAll (juce::Colour (0xB2000000));

    g.setColour (juce::Colour (0xFF191919));
    g.fillRoundedRectangle (box, 10.0f);

    g.setColour (juce::Colour (0xFF000000));
    g.drawRoundedRectangle (box, 10.0f, 2.0f);

    g.setColour (juce::Colour (0xFF00C4FF));
    g.fillEllipse (x0 + 20.0f, y0 + 40.0f, 80.0f, 80.0f);

    g.setColour (juce::Colour (0x4C000000));
    g.setFont (EditorFont::make (50.0f, juce::Font::bold));
    g.drawText ("i", textArea (20.0f, 40.0f, 80, 80), juce::Justification::centred, true);

    g.setColour (juce::Colours::white);
    g.setFont (EditorFont::make (20.0f, juce::Font::bold));
    g.drawText ("About Corvel", textArea (120.0f, 20.0f, 310, 30), juce::Justification::topLeft, true);

    g.setFont (EditorFont::make (15.0f, juce::Font::plain));
    g.drawText (CorvelSettings::creditLine, textArea (120.0f, 50.0f, 310, 25),
                juce::Justification::topLeft, true);

    g.setColour (juce::Colour (0xFF808080));
    g.setFont (EditorFont::make (13.0f, juce::Font::plain));
    g.drawFittedText ("A poly-rhythmic multi-layer sequencer.\nVersion 1.0",
                      textArea (120.0f, 75.0f, 310, 40), juce::Justification::topLeft, 2);

    // Heads the licence link, which resized() places right below this line.
    g.drawText ("Licensed under:", textArea (120.0f, 115.0f, 310, 20),
                juce::Justification::topLeft, true);

    g.setColour (juce::Colour (0x80808080));
    g.setFont (g.getCurrentFont().withHeight (10.0f));
    g.drawFittedText ("VST is a registered trademark of Steinberg Media Technologies GmbH.",
                      textArea (10.0f, 260.0f, 430, 20), juce::Justification::centred, 1);
}

void AboutOverlay::resized()
{
    // Integer halves: with an odd margin the painted box lies half a pixel further on.
    const auto bx = (getWidth() - boxWidth) / 2;
    const auto by = (getHeight() - boxHeight) / 2;

    okButton.setBounds (bx + 350, by + 235, 80, 25);
    licenseLink.setBounds (bx + 120, by + 135, 150, 20);
    juceLink.setBounds (bx + 20, by + 235, 120, 25);
}

void AboutOverlay::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // A component hands a wheel event it does not use on to its parent, and the editor
    // steps the combo box under the pointer: an edit hidden under the panel, yet heard.
    // The panel's own buttons pass theirs up to here, where it ends.
}

void AboutOverlay::visibilityChanged()
{
    if (isVisible())
        keepTheKeyboardFromCoveredControls();
    else
        giveTheKeyboardBackToCoveredControls();
}

void AboutOverlay::focusGained (FocusChangeType)
{
    // The focus starts on OK, as in any dialog box.
    okButton.grabKeyboardFocus();
}

void AboutOverlay::keepTheKeyboardFromCoveredControls()
{
    auto* covered = getParentComponent();

    if (covered == nullptr)
        return;

    // A control that does not want the keyboard focus is passed over by every road the
    // framework has to give it: Tab, and the window that becomes active again and hands
    // the focus back to the control that held it last. Nothing is left to undo later, so
    // no key can reach a control beneath even for a moment.
    forEachComponentInside (*covered, *this, [this] (juce::Component& c)
    {
        if (c.getWantsKeyboardFocus())
        {
            c.setWantsKeyboardFocus (false);
            coveredFocusTakers.emplace_back (&c);
        }
    });

    // One of them may hold the focus as the panel opens. The panel takes it; a window
    // that is not active cannot give it, and then the control is made to let go of it.
    auto* focused = getCurrentlyFocusedComponent();

    if (covered->isParentOf (focused) && ! isParentOf (focused))
    {
        if (isShowing())
            grabKeyboardFocus();

        if (getCurrentlyFocusedComponent() == focused)
            focused->giveAwayKeyboardFocus();
    }
}

void AboutOverlay::giveTheKeyboardBackToCoveredControls()
{
    for (auto& c : coveredFocusTakers)
        if (c != nullptr)
            c->setWantsKeyboardFocus (true);

    coveredFocusTakers.clear();
}

void AboutOverlay::onOkClicked()
{
    // The only way out: clicks on the veil and other keys leave the panel where it is.
    // Return on the focused OK is OK's own click.
    setVisible (false);

    if (onClose != nullptr)
        onClose();
}
