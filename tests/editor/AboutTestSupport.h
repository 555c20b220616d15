#pragma once

#include "EditorTestSupport.h"

#include "tests/support/MessageLoop.h"

#include <functional>

/** Helpers for the tests of the About panel inside the editor. */
namespace AboutTestSupport
{
    inline juce::Button* findOkButton (AboutOverlay& overlay)
    {
        for (auto* child : overlay.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getButtonText() == "OK")
                    return button;

        return nullptr;
    }

    /** What every control beneath the panel shows: combo boxes, buttons, sliders and the
        list's selection, one line each. */
    inline juce::StringArray shownByControls (juce::Component& editor, const AboutOverlay& overlay)
    {
        juce::StringArray shown;

        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (&c == &overlay)
                return;

            const auto id = c.getName() + " " + juce::String::toHexString ((juce::pointer_sized_int) &c);

            if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                shown.add (id + " item " + juce::String (box->getSelectedId()));
            else if (auto* button = dynamic_cast<juce::Button*> (&c))
                shown.add (id + " on " + juce::String ((int) button->getToggleState()));
            else if (auto* slider = dynamic_cast<juce::Slider*> (&c))
                shown.add (id + " value " + juce::String (slider->getValue()));
            else if (auto* list = dynamic_cast<juce::ListBox*> (&c))
                shown.add (id + " row " + juce::String (list->getSelectedRow()));

            for (auto* child : c.getChildren())
                visit (*child);
        };

        visit (editor);
        return shown;
    }

    /** A control of the window by name: a direct child ("GEN ALL"), or the control of the
        parameter row of that name ("rate"), which follows the row's label. */
    inline juce::Component* controlNamed (juce::Component& editor, const juce::String& name)
    {
        auto* child = EditorTestSupport::childNamed (editor, name);
        return dynamic_cast<juce::Label*> (child) != nullptr ? EditorTestSupport::rowPart (editor, name, 1) : child;
    }

    /** A window at its smallest size with the About panel, the button that shows it, the
        panel's OK, and one control of the window that the panel covers. */
    struct PanelOverControl
    {
        explicit PanelOverControl (const juce::String& controlName)
        {
            editor->setSize (1000, 600);
            control = controlNamed (*editor, controlName);
        }

        bool isComplete() const
        {
            return overlay != nullptr && about != nullptr && ok != nullptr && control != nullptr;
        }

        /** Gives the control the keyboard focus, which the window can take once the display
            has put it on screen; says whether it took. */
        bool focusTheControl() const
        {
            return TestSupport::runMessageLoopUntil ([this]
            {
                control->grabKeyboardFocus();
                return control->hasKeyboardFocus (false);
            });
        }

        KestrelAudioProcessor processor;
        EditorTestSupport::OpenEditor editor { processor };
        AboutOverlay* overlay = EditorTestSupport::childOfType<AboutOverlay> (*editor);
        juce::Component* about = EditorTestSupport::childNamed (*editor, "copyright");
        juce::Button* ok = overlay != nullptr ? findOkButton (*overlay) : nullptr;
        juce::Component* control = nullptr;
    };
}
