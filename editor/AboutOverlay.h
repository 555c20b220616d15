#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The About panel: a dark veil over the whole editor with a centred box of credits,
    links and an OK button. It swallows clicks that miss its buttons and every turn of
    the wheel, and while it is shown the controls it covers cannot take the keyboard
    focus, so nothing beneath it reacts to a key; only OK hides it. */
class AboutOverlay final : public juce::Component
{
public:
    AboutOverlay();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    void focusGained (FocusChangeType cause) override;

    /** Called once OK has hidden the panel, to put the keyboard focus back where the
        window wants it. */
    std::function<void()> onClose;

private:
    void onOkClicked();
    void keepTheKeyboardFromCoveredControls();
    void giveTheKeyboardBackToCoveredControls();

    juce::TextButton okButton;
    juce::HyperlinkButton licenseLink;
    juce::HyperlinkButton juceLink;

    // The controls beneath that wanted the keyboard focus when the panel was shown.
    std::vector<juce::Component::SafePointer<juce::Component>> coveredFocusTakers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
