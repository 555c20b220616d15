#pragma once

#include "ExternalDropTarget.h"

/** X11: another application on the X display: a plain window, on an X connection of its
    own, that takes file drops by the XDND protocol the way a file manager or a DAW's
    track does, and a pointer and keyboard driven through the X server's test extension,
    so the plug-in gets the windowing system's own mouse, key and focus events.

    It loads libX11 and libXtst at run time; isAvailable() is false when they, a display
    or the test extension are missing. The drop protocol needs answers from this side,
    which processEvents() gives.
*/
class XdndDropTarget final : public ExternalDropTarget
{
public:
    XdndDropTarget (int x, int y, int width, int height);
    ~XdndDropTarget() override;

    bool isAvailable() const override;
    void processEvents() override;

    void movePointerTo (int screenX, int screenY) override;
    void pressButton() override;
    void releaseButton() override;

    /** Its window takes the keyboard focus from whichever window holds it, as another
        application does when the user turns to it. */
    void takeKeyboardFocus();

    /** Presses and releases the key of an X key symbol (XK_Return, say); the server gives
        both to the window that holds the keyboard focus. */
    void typeKey (unsigned long keySymbol);

    bool wasEntered() const override;
    std::vector<std::string> getOfferedTypes() const override;

    /** From the "text/uri-list" data. */
    std::vector<std::string> getDroppedFiles() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    XdndDropTarget (const XdndDropTarget&) = delete;
    XdndDropTarget& operator= (const XdndDropTarget&) = delete;
};
