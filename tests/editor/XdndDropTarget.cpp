#include "XdndDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Only for the X types and constants: every function is looked up at run time, so the
// test program needs neither library to build or to start.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
    constexpr long xdndVersion = 5;

    /** "file:///a%20b/c.mid" -> "/a b/c.mid"; anything but a local file gives "". */
    std::string localPathOf (const juce::String& uri)
    {
        const auto trimmed = uri.trim();

        if (! trimmed.startsWithIgnoreCase ("file://"))
            return {};

        return juce::URL::removeEscapeChars (trimmed.fromFirstOccurrenceOf ("file://", false, true)).toStdString();
    }
}

struct XdndDropTarget::Impl
{
    // libX11
    using OpenDisplay        = Display* (*) (const char*);
    using CloseDisplay       = int (*) (Display*);
    using DefaultRootWindow  = Window (*) (Display*);
    using CreateSimpleWindow = Window (*) (Display*, Window, int, int, unsigned int, unsigned int,
                                           unsigned int, unsigned long, unsigned long);
    using MapRaised          = int (*) (Display*, Window);
    using DestroyWindow      = int (*) (Display*, Window);
    using ChangeProperty     = int (*) (Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    using DeleteProperty     = int (*) (Display*, Window, Atom);
    using InternAtom         = Atom (*) (Display*, const char*, Bool);
    using GetAtomName        = char* (*) (Display*, Atom);
    using Pending            = int (*) (Display*);
    using NextEvent          = int (*) (Display*, XEvent*);
    using SendEvent          = Status (*) (Display*, Window, Bool, long, XEvent*);
    using ConvertSelection   = int (*) (Display*, Atom, Atom, Atom, Window, Time);
    using GetWindowProperty  = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                        unsigned long*, unsigned long*, unsigned char**);
    using Free               = int (*) (void*);
    using Sync               = int (*) (Display*, Bool);
    using SetInputFocus      = int (*) (Display*, Window, int, Time);
    using KeysymToKeycode    = KeyCode (*) (Display*, KeySym);

    // libXtst
    using QueryTest  = Bool (*) (Display*, int*, int*, int*, int*);
    using FakeMotion = int (*) (Display*, int, int, int, unsigned long);
    using FakeButton = int (*) (Display*, unsigned int, Bool, unsigned long);
    using FakeKey    = int (*) (Display*, unsigned int, Bool, unsigned long);

    Impl (int x, int y, int width, int height)
    {
        if (! x11.open ("libX11.so.6") || ! xtst.open ("libXtst.so.6") || ! loadFunctions())
            return;

        display = openDisplay (nullptr);

        if (display == nullptr)
            return;

        int eventBase, errorBase, major, minor;

        if (! queryTest (display, &eventBase, &errorBase, &major, &minor))
        {
            closeDisplay (display);
            display = nullptr;
            return;
        }

        const auto root = defaultRootWindow (display);

        // A bare test display may carry the drop-target mark on its desktop, put there
        // only to create the atom; a drag would then always end on the desktop.
        deleteProperty (display, root, atom ("XdndAware"));

        window = createSimpleWindow (display, root, x, y, (unsigned int) width, (unsigned int) height, 0, 0, 0);

        const long version = xdndVersion;
        changeProperty (display, window, atom ("XdndAware"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*> (&version), 1);
        mapRaised (display, window);
        sync (display, False);
    }

    ~Impl()
    {
        if (display == nullptr)
            return;

        // A test that stopped half-way must not leave the button held for the next one.
        if (buttonHeld)
            fakeButton (display, 1, False, CurrentTime);

        // The plug-in's last messages to this window may still wait in its connection or
        // in the server, and the server gives a closed connection's window ids to the next
        // one: the next test's window would get them. A round trip on the plug-in's
        // connection (the framework asks the server where the pointer is) puts every
        // message it sent before through the server while this window is still here.
        juce::Desktop::getMousePosition();

        destroyWindow (display, window);
        closeDisplay (display);
    }

    bool loadFunctions()
    {
        const auto load = [] (juce::DynamicLibrary& library, auto& function, const char* name)
        {
            function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (library.getFunction (name));
            return function != nullptr;
        };

        return load (x11, openDisplay, "XOpenDisplay") && load (x11, closeDisplay, "XCloseDisplay")
            && load (x11, defaultRootWindow, "XDefaultRootWindow")
            && load (x11, createSimpleWindow, "XCreateSimpleWindow") && load (x11, mapRaised, "XMapRaised")
            && load (x11, destroyWindow, "XDestroyWindow") && load (x11, changeProperty, "XChangeProperty")
            && load (x11, deleteProperty, "XDeleteProperty") && load (x11, internAtom, "XInternAtom")
            && load (x11, getAtomName, "XGetAtomName") && load (x11, pending, "XPending")
            && load (x11, nextEvent, "XNextEvent") && load (x11, sendEvent, "XSendEvent")
            && load (x11, convertSelection, "XConvertSelection")
            && load (x11, getWindowProperty, "XGetWindowProperty") && load (x11, xFree, "XFree")
            && load (x11, sync, "XSync") && load (x11, setInputFocus, "XSetInputFocus")
            && load (x11, keysymToKeycode, "XKeysymToKeycode")
            && load (xtst, queryTest, "XTestQueryExtension") && load (xtst, fakeMotion, "XTestFakeMotionEvent")
            && load (xtst, fakeButton, "XTestFakeButtonEvent") && load (xtst, fakeKey, "XTestFakeKeyEvent");
    }

    Atom atom (const char* name)    { return internAtom (display, name, False); }

    std::string atomName (Atom a)
    {
        if (a == None)
            return {};

        auto* name = getAtomName (display, a);
        std::string result (name != nullptr ? name : "");

        if (name != nullptr)
            xFree (name);

        return result;
    }

    void sendToSource (Atom messageType, long l1, long l4)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = source;
        event.xclient.message_type = messageType;
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) window;
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[4] = l4;
        sendEvent (display, source, False, NoEventMask, &event);

        // Through the server before the test goes on: a test that ends closes the source
        // window, and an answer the server took only after that would fail on it.
        sync (display, False);
    }

    void handleClientMessage (const XClientMessageEvent& message)
    {
        if (message.message_type == atom ("XdndEnter"))
        {
            source = (Window) message.data.l[0];
            offeredTypes.clear();

            // More than three types would be listed on the source window; the plug-in
            // offers one, so the three slots of the message are read.
            for (int i = 2; i < 5; ++i)
                if (message.data.l[i] != None)
                    offeredTypes.push_back (atomName ((Atom) message.data.l[i]));
        }
        else if (source == None)
        {
            // A message of a drag that never entered this window: one the plug-in sent to
            // an earlier test's window of the same id, which the server gave this one.
        }
        else if (message.message_type == atom ("XdndPosition"))
        {
            // Accept, as a copy, and ask for every further position. Only now is the drag
            // in: a release before this answer would find the source not yet told that it
            // may drop here, and it would leave instead.
            sendToSource (atom ("XdndStatus"), 1 | 2, (long) atom ("XdndActionCopy"));
            entered = true;
        }
        else if (message.message_type == atom ("XdndDrop"))
        {
            convertSelection (display, atom ("XdndSelection"), atom ("text/uri-list"),
                              atom ("XDND_DROP_DATA"), window, (Time) message.data.l[2]);
        }
    }

    void handleSelection (const XSelectionEvent& selection)
    {
        if (selection.property == None)
            return;

        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;

        if (getWindowProperty (display, window, selection.property, 0, 1 << 20, True, AnyPropertyType,
                               &type, &format, &count, &remaining, &data) == Success && data != nullptr)
        {
            juce::StringArray uris;
            uris.addLines (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) count));
            xFree (data);

            for (const auto& uri : uris)
                if (const auto path = localPathOf (uri); ! path.empty())
                    droppedFiles.push_back (path);
        }

        sendToSource (atom ("XdndFinished"), 1, (long) atom ("XdndActionCopy"));
    }

    void processEvents()
    {
        while (pending (display) > 0)
        {
            XEvent event;
            nextEvent (display, &event);

            if (event.type == ClientMessage)
                handleClientMessage (event.xclient);
            else if (event.type == SelectionNotify)
                handleSelection (event.xselection);
        }
    }

    void settle()    { sync (display, False); }

    juce::DynamicLibrary x11, xtst;

    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    DefaultRootWindow defaultRootWindow = nullptr;
    CreateSimpleWindow createSimpleWindow = nullptr;
    MapRaised mapRaised = nullptr;
    DestroyWindow destroyWindow = nullptr;
    ChangeProperty changeProperty = nullptr;
    DeleteProperty deleteProperty = nullptr;
    InternAtom internAtom = nullptr;
    GetAtomName getAtomName = nullptr;
    Pending pending = nullptr;
    NextEvent nextEvent = nullptr;
    SendEvent sendEvent = nullptr;
    ConvertSelection convertSelection = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    Free xFree = nullptr;
    Sync sync = nullptr;
    SetInputFocus setInputFocus = nullptr;
    KeysymToKeycode keysymToKeycode = nullptr;
    QueryTest queryTest = nullptr;
    FakeMotion fakeMotion = nullptr;
    FakeButton fakeButton = nullptr;
    FakeKey fakeKey = nullptr;

    Display* display = nullptr;
    Window window = None;
    Window source = None;

    bool buttonHeld = false;
    bool entered = false;
    std::vector<std::string> offeredTypes;
    std::vector<std::string> droppedFiles;
};

//==============================================================================
bool waitForExternalDragsToEnd()
{
    return true;
}

std::unique_ptr<ExternalDropTarget> ExternalDropTarget::create (int x, int y, int width, int height)
{
    return std::make_unique<XdndDropTarget> (x, y, width, height);
}

XdndDropTarget::XdndDropTarget (int x, int y, int width, int height)
    : impl (std::make_unique<Impl> (x, y, width, height))
{
}

XdndDropTarget::~XdndDropTarget() = default;

bool XdndDropTarget::isAvailable() const    { return impl->display != nullptr; }

void XdndDropTarget::processEvents()    { impl->processEvents(); }

void XdndDropTarget::movePointerTo (int screenX, int screenY)
{
    impl->fakeMotion (impl->display, -1, screenX, screenY, CurrentTime);
    impl->settle();
}

void XdndDropTarget::pressButton()
{
    impl->fakeButton (impl->display, 1, True, CurrentTime);
    impl->buttonHeld = true;
    impl->settle();
}

void XdndDropTarget::releaseButton()
{
    impl->fakeButton (impl->display, 1, False, CurrentTime);
    impl->buttonHeld = false;
    impl->settle();
}

void XdndDropTarget::takeKeyboardFocus()
{
    impl->setInputFocus (impl->display, impl->window, RevertToParent, CurrentTime);
    impl->settle();
}

void XdndDropTarget::typeKey (unsigned long keySymbol)
{
    const auto keyCode = impl->keysymToKeycode (impl->display, keySymbol);
    impl->fakeKey (impl->display, keyCode, True, CurrentTime);
    impl->fakeKey (impl->display, keyCode, False, CurrentTime);
    impl->settle();
}

bool XdndDropTarget::wasEntered() const                          { return impl->entered; }
std::vector<std::string> XdndDropTarget::getOfferedTypes() const  { return impl->offeredTypes; }
std::vector<std::string> XdndDropTarget::getDroppedFiles() const  { return impl->droppedFiles; }
