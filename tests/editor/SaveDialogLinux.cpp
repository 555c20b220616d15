// The framework's own dialog box, which FileChooser shows on Linux when no desktop
// dialog program is installed: a modal component of this program, driven through its
// file browser and its buttons.

#include "SaveDialog.h"

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Searches depth first, checking each child before its own children, and returns the first
    // component of that type that matches; with no predicate any component of the type matches,
    // and nullptr comes back when none does.
    template <typename ComponentType>
    ComponentType* findDescendant (juce::Component& parent, std::function<bool (ComponentType&)> matches = nullptr)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<ComponentType*> (child))
                if (matches == nullptr || matches (*typed))
                    return typed;

            if (auto* found = findDescendant<ComponentType> (*child, matches))
                return found;
        }

        return nullptr;
    }

    // Only the foremost modal component is looked at, so a dialog box of that title that is open
    // but lies under another modal component is not found.
    juce::FileChooserDialogBox* findDialogBox (const juce::String& title)
    {
        auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        return box != nullptr && box->getName() == title ? box : nullptr;
    }
}

struct SaveDialog::Window
{
    // The SafePointer turns null once the box is deleted, so the methods below then return nullptr
    // or false instead of reaching a freed component.
    juce::Component::SafePointer<juce::FileChooserDialogBox> box;

    juce::FileBrowserComponent* getBrowser() const
    {
        return box != nullptr ? findDescendant<juce::FileBrowserComponent> (*box) : nullptr;
    }

    juce::Button* getButton (const juce::String& text) const
    {
        // The button is matched by its exact text, so the caller's "Save" or "Cancel" must equal
        // the dialog's label.
        return box != nullptr ? findDescendant<juce::TextButton> (*box, [text] (juce::TextButton& b) { return b.getButtonText() == text; })
                              : nullptr;
    }
};

SaveDialog::SaveDialog (std::unique_ptr<Window> w) : window (std::move (w)) {}
SaveDialog::~SaveDialog() = default;

std::unique_ptr<SaveDialog> SaveDialog::waitForDialog (const juce::String& title)
{
    // The box is looked up again after the wait, since the lambda keeps no pointer.
    if (! TestSupport::runMessageLoopUntil ([&title] { return findDialogBox (title) != nullptr; }))
        return nullptr;

    auto w = std::make_unique<Window>();
    w->box = findDialogBox (title);
    return std::unique_ptr<SaveDialog> (new SaveDialog (std::move (w)));
}

bool SaveDialog::isAnyOpen (const juce::String& title)
{
    return findDialogBox (title) != nullptr;
}

bool SaveDialog::isOpen() const
{
    // With false, the box still counts as open while it is anywhere in the modal stack, not only
    // when it is foremost.
    return window->box != nullptr && window->box->isCurrentlyModal (false);
}

bool SaveDialog::isForSaving() const
{
    auto* browser = window->getBrowser();
    return browser != nullptr && browser->isSaveMode();
}

bool SaveDialog::waitUntilShowing (const juce::File& folder)
{
    auto* browser = window->getBrowser();
    // Compares the browser's root with the folder given, in a single check with no message loop
    // turned.
    return browser != nullptr && browser->getRoot() == folder;
}

void SaveDialog::enterFileName (const juce::String& name, const juce::File& otherFolder)
{
    if (auto* browser = window->getBrowser())
    {
        // A default File means no other folder is given; the root is changed before the name is
        // set, so the name is taken within the new folder.
        if (otherFolder != juce::File())
            browser->setRoot (otherFolder);

        browser->setFileName (name);
    }
}

bool SaveDialog::save()
{
    // The dialog enables its Save button once the typed name has reached it.
    auto* button = window->getButton ("Save");

    if (button == nullptr || ! TestSupport::runMessageLoopUntil ([button] { return button->isEnabled(); }))
        return false;

    button->triggerClick();
    return true;
}

void SaveDialog::cancel()
{
    if (auto* button = window->getButton ("Cancel"))
        button->triggerClick();
}

bool SaveDialog::waitUntilClosed()
{
    // Waits until no component at all is modal, not only this box.
    if (! TestSupport::runMessageLoopUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }))
        return false;

    // The chooser hears of the answer from the modal state's end, posted after it.
    TestSupport::dispatchPendingMessages();
    return true;
}
