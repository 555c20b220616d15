#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The platform's save dialog that a FileChooser has opened, found on screen by its title
    and driven as a user drives it: a name typed into its file name box, then Save or
    Cancel. Every wait turns the message loop, so the dialog's answer reaches its chooser.

    On Linux it is the framework's own dialog box, a component of this program. On Windows
    it is the system's dialog, which the framework runs on a thread of its own; it is
    reached through its windows, and the system's own controls do the rest.
*/
class SaveDialog final
{
public:
    ~SaveDialog();

    /** The save dialog of that title once it is on screen; nullptr if none opens in time. */
    static std::unique_ptr<SaveDialog> waitForDialog (const juce::String& title);

    /** Whether a dialog of that title is on screen. */
    static bool isAnyOpen (const juce::String& title);

    /** Whether this dialog is still there. */
    bool isOpen() const;

    /** Whether it asks for a file to save, not one to open. */
    bool isForSaving() const;

    /** Waits until the dialog shows that folder, as far as a test can see it: on Linux the
        folder the dialog box is in, on Windows the entries it lists, which must be the
        folder's "*.xml" files that are not hidden. */
    bool waitUntilShowing (const juce::File& folder);

    /** Types the name into the file name box, for a file in the folder shown, or in
        another folder when one is given. */
    void enterFileName (const juce::String& name, const juce::File& otherFolder = {});

    /** Presses Save once the dialog takes the typed name; false if it never does. */
    bool save();

    void cancel();

    /** Waits until the dialog has gone and its chooser has given its answer. */
    bool waitUntilClosed();

private:
    struct Window;

    explicit SaveDialog (std::unique_ptr<Window>);

    std::unique_ptr<Window> window;

    JUCE_DECLARE_NON_COPYABLE (SaveDialog)
};
