#pragma once

#include <memory>
#include <string>
#include <vector>

/** Another application on the X display, for testing file drags out of the plug-in: a
    plain window, on an X connection of its own, that takes file drops by the XDND
    protocol the way a file manager or a DAW's track does, and a pointer driven through
    the X server's test extension, so the plug-in gets the windowing system's own mouse
    events (the platform's file drag follows only those).

    It loads libX11 and libXtst at run time; isAvailable() is false when they, a display
    or the test extension are missing. Call processEvents() often while the plug-in's
    message loop runs: the drop protocol needs answers from both sides.
*/
class XdndDropTarget final
{
public:
    XdndDropTarget (int x, int y, int width, int height);
    ~XdndDropTarget();

    bool isAvailable() const noexcept;

    /** Answers whatever the drag source has sent this window so far. */
    void processEvents();

    void movePointerTo (int screenX, int screenY);
    void pressButton();
    void releaseButton();

    /** True once a drag has entered this window. */
    bool wasEntered() const noexcept;

    /** The types the drag offered, by name, as it entered. */
    std::vector<std::string> getOfferedTypes() const;

    /** The local paths of the files dropped here (from the "text/uri-list" data); empty
        until a drop has been received in full. */
    std::vector<std::string> getDroppedFiles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    XdndDropTarget (const XdndDropTarget&) = delete;
    XdndDropTarget& operator= (const XdndDropTarget&) = delete;
};
