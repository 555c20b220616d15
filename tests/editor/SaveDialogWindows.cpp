// The system's save dialog, which FileChooser shows on Windows (under Wine, Wine's own
// item dialog): a window of the thread the framework runs it on, found by its title and
// driven by the messages its controls send when a user types and clicks. The dialog's
// thread handles them while this one waits, turning its own message loop.

#include "SaveDialog.h"

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <vector>

namespace
{
    /** Messages to the dialog's thread give up rather than hang a test on a dialog that
        has stopped answering. The limit only ends such a test: on a busy machine the
        thread may take seconds to answer, and a message that gives up early is lost. */
    LRESULT sendToDialog (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        DWORD_PTR result = 0;
        SendMessageTimeoutW (window, message, wParam, lParam, SMTO_ABORTIFHUNG, 30000, &result);
        return (LRESULT) result;
    }

    juce::String getText (HWND window)
    {
        wchar_t text[1024] {};
        sendToDialog (window, WM_GETTEXT, (WPARAM) std::size (text), (LPARAM) text);
        return juce::String (text);
    }

    juce::String getClassName (HWND window)
    {
        wchar_t name[256] {};
        GetClassNameW (window, name, (int) std::size (name));
        return juce::String (name);
    }

    HWND findDialog (const juce::String& title)
    {
        struct Search
        {
            juce::String title;
            HWND found = nullptr;
        } search { title };

        EnumWindows ([] (HWND window, LPARAM context) -> BOOL
        {
            auto& s = *reinterpret_cast<Search*> (context);
            DWORD process = 0;
            GetWindowThreadProcessId (window, &process);

            if (process == GetCurrentProcessId() && IsWindowVisible (window) && getText (window) == s.title)
            {
                s.found = window;
                return FALSE;
            }

            return TRUE;
        }, (LPARAM) &search);

        return search.found;
    }

    /** Every window inside the dialog, in the system's order: depth first, as created. */
    std::vector<HWND> getDescendants (HWND dialog)
    {
        std::vector<HWND> windows;

        EnumChildWindows (dialog, [] (HWND window, LPARAM context) -> BOOL
        {
            reinterpret_cast<std::vector<HWND>*> (context)->push_back (window);
            return TRUE;
        }, (LPARAM) &windows);

        return windows;
    }

    HWND findDescendant (HWND dialog, const juce::String& className)
    {
        for (auto* window : getDescendants (dialog))
            if (IsWindowVisible (window) && getClassName (window) == className)
                return window;

        return nullptr;
    }

    /** The file name box is the dialog's first edit control, on Windows and in Wine. */
    HWND findFileNameBox (HWND dialog)
    {
        return findDescendant (dialog, "Edit");
    }

    /** The names of the entries the dialog's file list shows. */
    juce::StringArray getListedNames (HWND dialog)
    {
        juce::StringArray names;

        if (auto* list = findDescendant (dialog, "SysListView32"))
        {
            const auto count = (int) sendToDialog (list, LVM_GETITEMCOUNT, 0, 0);

            for (int i = 0; i < count; ++i)
            {
                wchar_t text[512] {};
                LVITEMW item {};
                item.iSubItem = 0;
                item.pszText = text;
                item.cchTextMax = (int) std::size (text);
                sendToDialog (list, LVM_GETITEMTEXTW, (WPARAM) i, (LPARAM) &item);
                names.add (juce::String (text));
            }
        }

        return names;
    }

    /** A name as the list shows it, with or without its extension. */
    juce::String withoutXmlExtension (const juce::String& name)
    {
        return name.endsWithIgnoreCase (".xml") ? name.dropLastCharacters (4) : name;
    }

    void pressButton (HWND dialog, int id)
    {
        PostMessageW (dialog, WM_COMMAND, MAKEWPARAM (id, BN_CLICKED), (LPARAM) GetDlgItem (dialog, id));
    }
}

struct SaveDialog::Window
{
    HWND dialog = nullptr;
    juce::String typed;
};

SaveDialog::SaveDialog (std::unique_ptr<Window> w) : window (std::move (w)) {}
SaveDialog::~SaveDialog() = default;

std::unique_ptr<SaveDialog> SaveDialog::waitForDialog (const juce::String& title)
{
    HWND dialog = nullptr;

    if (! TestSupport::runMessageLoopUntil ([&] { return (dialog = findDialog (title)) != nullptr; }))
        return nullptr;

    auto w = std::make_unique<Window>();
    w->dialog = dialog;
    return std::unique_ptr<SaveDialog> (new SaveDialog (std::move (w)));
}

bool SaveDialog::isAnyOpen (const juce::String& title)
{
    return findDialog (title) != nullptr;
}

bool SaveDialog::isOpen() const
{
    return IsWindow (window->dialog) && IsWindowVisible (window->dialog);
}

bool SaveDialog::isForSaving() const
{
    // The confirming button of a save dialog says Save ("&Save" on Windows).
    return getText (GetDlgItem (window->dialog, IDOK)).removeCharacters ("&") == "Save";
}

bool SaveDialog::waitUntilShowing (const juce::File& folder)
{
    juce::StringArray expected;

    // Like Explorer, the dialog lists no hidden files; Wine marks a name that starts with
    // a dot, such as ".808 Kick.xml", as one.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
        if (! entry.isHidden())
            expected.add (entry.getFile().getFileNameWithoutExtension());

    expected.sort (true);

    // The list fills while the dialog reads the folder.
    return TestSupport::runMessageLoopUntil ([&]
    {
        auto listed = getListedNames (window->dialog);

        for (auto& name : listed)
            name = withoutXmlExtension (name);

        listed.sort (true);
        return listed == expected;
    });
}

void SaveDialog::enterFileName (const juce::String& name, const juce::File& otherFolder)
{
    // A path typed in place of a name takes the dialog to that folder, as a user types one.
    window->typed = otherFolder == juce::File() ? name
                                                : otherFolder.getFullPathName() + "\\" + name;

    if (auto* box = findFileNameBox (window->dialog))
        sendToDialog (box, WM_SETTEXT, 0, (LPARAM) window->typed.toWideCharPointer());
}

bool SaveDialog::save()
{
    auto* box = findFileNameBox (window->dialog);

    if (box == nullptr || getText (box) != window->typed)
        return false;

    pressButton (window->dialog, IDOK);
    return true;
}

void SaveDialog::cancel()
{
    pressButton (window->dialog, IDCANCEL);
}

bool SaveDialog::waitUntilClosed()
{
    // The framework's dialog thread ends, then posts the end of the chooser's modal state.
    if (! TestSupport::runMessageLoopUntil ([this]
                                            {
                                                return ! IsWindow (window->dialog)
                                                    && juce::Component::getCurrentlyModalComponent() == nullptr;
                                            }))
        return false;

    // The chooser hears of the answer from the modal state's end, posted after it.
    TestSupport::dispatchPendingMessages();
    return true;
}
