#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The About panel: a dark veil over the whole editor with a centred box of credits,
    links and an OK button. It swallows clicks that miss its buttons and every turn of
    the wheel, and keeps the keyboard focus among its own buttons, so nothing beneath it
    reacts while it is shown; only OK hides it. */
class AboutOverlay final : public juce::Component,
                           private juce::FocusChangeListener
{
public:
    AboutOverlay();
    ~AboutOverlay() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void onOkClicked();

    juce::TextButton okButton;
    juce::HyperlinkButton licenseLink;
    juce::HyperlinkButton juceLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
