/*
 * Plays the other application's side of a drag on Windows: a plain popup window registered with
 * OLE as a drop target, whose IDropTarget callbacks record whether a drag entered, which formats
 * it offered and which files were dropped. Impl is that COM object. OleDropTarget creates it
 * holding one reference and, in its destructor, closes it and releases that reference. The pointer
 * and the left button are driven with SendInput, so the plug-in gets them as system input from a
 * device.
 */
#include "OleDropTarget.h"

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <atomic>

namespace
{
    // Registered once per process. A later Impl reuses the class, since a failed registration is
    // ignored.
    constexpr const wchar_t* windowClassName = L"CorvelTestDropTarget";

    // CF_HDROP is named by its constant. GetClipboardFormatNameW only knows registered formats and
    // returns 0 for the other predefined ones, which fall through to '#' and their number.
    std::string nameOfFormat (CLIPFORMAT format)
    {
        if (format == CF_HDROP)
            return "CF_HDROP";

        wchar_t name[256] = {};

        if (GetClipboardFormatNameW (format, name, (int) std::size (name)) > 0)
            return juce::String (name).toStdString();

        return "#" + std::to_string (format);
    }

    /** The system maps an absolute pointer coordinate c (0 to 65535 across the screen)
        to the pixel c * size / 65536, rounded down: this is the smallest c for a pixel. */
    LONG absoluteCoordinate (int pixel, int screenSize)
    {
        // Adding screenSize - 1 before dividing rounds up. For pixel 1 on a 1920-wide screen,
        // (65536 + 1919) / 1920 = 35, and 35 * 1920 / 65536 = 1.03, which rounds down to 1. The
        // value 34 would give 0.996, which is pixel 0.
        return (LONG) (((juce::int64) pixel * 65536 + screenSize - 1) / screenSize);
    }

    // SendInput puts the event into the system's input stream. dx and dy are read only with
    // MOUSEEVENTF_MOVE, and are absolute only with MOUSEEVENTF_ABSOLUTE.
    void sendMouseInput (DWORD flags, LONG dx = 0, LONG dy = 0)
    {
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dx = dx;
        input.mi.dy = dy;
        input.mi.dwFlags = flags;
        SendInput (1, &input, sizeof (INPUT));
    }

    // Describes CF_HDROP content in global memory for all indexes. It serves both to ask whether a
    // drag offers files and to fetch them.
    const FORMATETC fileListFormat { CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
}

//==============================================================================
struct OleDropTarget::Impl final : public IDropTarget
{
    Impl (int x, int y, int width, int height)
    {
        // Remembered so that close() calls OleUninitialize only after a successful OleInitialize.
        oleInitialised = SUCCEEDED (OleInitialize (nullptr));

        const auto instance = GetModuleHandleW (nullptr);

        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (WHITE_BRUSH));
        windowClass.lpszClassName = windowClassName;
        RegisterClassW (&windowClass);   // fails harmlessly when an earlier test registered it

        // A visible popup with no frame, so its screen rectangle is exactly the one given and
        // drags can reach it at once.
        window = CreateWindowExW (0, windowClassName, L"Drop target", WS_POPUP | WS_VISIBLE,
                                  x, y, width, height, nullptr, nullptr, instance, nullptr);

        // registered stays false when the window could not be made, and isAvailable reports that.
        if (window != nullptr)
            registered = SUCCEEDED (RegisterDragDrop (window, this));
    }

    /** Takes the window off the screen and out of drag and drop; the object itself goes
        with the last reference to it. */
    void close()
    {
        // A test that stopped half-way must not leave the button held for the next one.
        if (buttonHeld)
            sendMouseInput (MOUSEEVENTF_LEFTUP);

        // Revoked while the window still exists, and OLE is uninitialised only after both the
        // revoke and the destroy.
        if (registered)
            RevokeDragDrop (window);

        if (window != nullptr)
            DestroyWindow (window);

        if (oleInitialised)
            OleUninitialize();
    }

    //==============================================================================
    HRESULT STDMETHODCALLTYPE QueryInterface (REFIID id, void** result) override
    {
        if (result == nullptr)
            return E_POINTER;

        // Only IUnknown and IDropTarget are answered. COM requires the added reference for the
        // pointer handed out.
        if (id == IID_IUnknown || id == IID_IDropTarget)
        {
            AddRef();
            *result = static_cast<IDropTarget*> (this);
            return S_OK;
        }

        *result = nullptr;
        return E_NOINTERFACE;
    }

    // Starts at 1, the reference OleDropTarget holds.
    ULONG STDMETHODCALLTYPE AddRef() override    { return ++referenceCount; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        // The decremented count is kept in a local, so nothing reads a member after delete this.
        const auto remaining = --referenceCount;

        if (remaining == 0)
            delete this;

        return remaining;
    }

    //==============================================================================
    HRESULT STDMETHODCALLTYPE DragEnter (IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        // entered is never cleared, so wasEntered reports any drag that has ever entered.
        entered = true;
        offeredTypes = typesOfferedBy (data);
        // Asked once, at entry, and kept for every DragOver and the Drop that follow.
        offersFiles = data != nullptr && data->QueryGetData (const_cast<FORMATETC*> (&fileListFormat)) == S_OK;
        return answer (effect);
    }

    HRESULT STDMETHODCALLTYPE DragOver (DWORD, POINTL, DWORD* effect) override
    {
        return answer (effect);
    }

    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        // Only offersFiles is reset. The record of offered types stays for the test to read.
        offersFiles = false;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Drop (IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        // The files are read whether or not the drop is accepted. Data without CF_HDROP gives an
        // empty list.
        droppedFiles = filesIn (data);
        return answer (effect);
    }

    //==============================================================================
    /** A file list is taken as a copy, as a file manager takes it; anything else not. */
    HRESULT answer (DWORD* effect) const
    {
        // On entry *effect holds the effects the source allows, and on return the one chosen.
        // Allowing COPY|MOVE gives COPY, while MOVE alone gives NONE.
        if (effect == nullptr)
            return E_INVALIDARG;

        *effect = (offersFiles && (*effect & DROPEFFECT_COPY) != 0) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

    static std::vector<std::string> typesOfferedBy (IDataObject* data)
    {
        std::vector<std::string> types;
        IEnumFORMATETC* formats = nullptr;

        if (data == nullptr || FAILED (data->EnumFormatEtc (DATADIR_GET, &formats)) || formats == nullptr)
            return types;

        FORMATETC format {};
        ULONG fetched = 0;

        while (formats->Next (1, &format, &fetched) == S_OK && fetched == 1)
        {
            types.push_back (nameOfFormat (format.cfFormat));

            // Each FORMATETC's target-device block belongs to the caller and is freed with
            // CoTaskMemFree.
            if (format.ptd != nullptr)
                CoTaskMemFree (format.ptd);
        }

        formats->Release();
        return types;
    }

    static std::vector<std::string> filesIn (IDataObject* data)
    {
        std::vector<std::string> files;
        STGMEDIUM medium {};

        if (data == nullptr || FAILED (data->GetData (const_cast<FORMATETC*> (&fileListFormat), &medium)))
            return files;

        if (medium.tymed == TYMED_HGLOBAL)
        {
            const auto drop = static_cast<HDROP> (medium.hGlobal);
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            const auto count = DragQueryFileW (drop, 0xFFFFFFFF, nullptr, 0);

            for (UINT i = 0; i < count; ++i)
            {
                // With no buffer, the call returns the length without the terminating null. So one
                // more character is allocated, then trimmed off.
                const auto length = DragQueryFileW (drop, i, nullptr, 0);
                std::wstring path (length + 1, L'\0');
                DragQueryFileW (drop, i, path.data(), length + 1);
                path.resize (length);
                files.push_back (juce::String (path.c_str()).toStdString());
            }
        }

        // Runs for every medium GetData returned, including ones that are not global memory and
        // were not read.
        ReleaseStgMedium (&medium);
        return files;
    }

    //==============================================================================
    std::atomic<ULONG> referenceCount { 1 };

    bool oleInitialised = false;
    HWND window = nullptr;
    bool registered = false;

    // Set by pressButton and cleared by releaseButton, so close() can let go of a button a test
    // left held.
    bool buttonHeld = false;
    bool entered = false;
    bool offersFiles = false;
    std::vector<std::string> offeredTypes;
    std::vector<std::string> droppedFiles;
};

//==============================================================================
bool waitForExternalDragsToEnd()
{
    // One more drag, queued behind the others on the framework's drag thread, ends after
    // all of them; with no mouse button held it ends as soon as it starts. The first one
    // of a process also makes that thread.
    const auto ended = std::make_shared<bool> (false);
    // The text and the null source component only let the drag start. What matters is the
    // callback.
    juce::DragAndDropContainer::performExternalDragDropOfText ("-", nullptr, [ended] { *ended = true; });
    // False if the loop gives up before the queued drag ends.
    return TestSupport::runMessageLoopUntil ([ended] { return *ended; });
}

std::unique_ptr<ExternalDropTarget> ExternalDropTarget::create (int x, int y, int width, int height)
{
    return std::make_unique<OleDropTarget> (x, y, width, height);
}

OleDropTarget::OleDropTarget (int x, int y, int width, int height)
    : impl (new Impl (x, y, width, height))
{
}

OleDropTarget::~OleDropTarget()
{
    // close() revokes the registration first, which drops OLE's own reference. Release then drops
    // this object's reference.
    impl->close();
    impl->Release();
}

bool OleDropTarget::isAvailable() const    { return impl->registered; }

// Left empty: the state this target reports is written by the IDropTarget callbacks themselves.
void OleDropTarget::processEvents()
{
}

void OleDropTarget::movePointerTo (int screenX, int screenY)
{
    // The pixel is scaled against the primary screen's size.
    sendMouseInput (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                    absoluteCoordinate (screenX, GetSystemMetrics (SM_CXSCREEN)),
                    absoluteCoordinate (screenY, GetSystemMetrics (SM_CYSCREEN)));
}

void OleDropTarget::pressButton()
{
    sendMouseInput (MOUSEEVENTF_LEFTDOWN);
    impl->buttonHeld = true;
}

void OleDropTarget::releaseButton()
{
    sendMouseInput (MOUSEEVENTF_LEFTUP);
    impl->buttonHeld = false;
}

// These three accessors return copies, so a caller keeps a snapshot while later callbacks
// overwrite the record.
bool OleDropTarget::wasEntered() const                           { return impl->entered; }
std::vector<std::string> OleDropTarget::getOfferedTypes() const  { return impl->offeredTypes; }
std::vector<std::string> OleDropTarget::getDroppedFiles() const  { return impl->droppedFiles; }
