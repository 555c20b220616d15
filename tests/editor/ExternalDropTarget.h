#pragma once

#include <memory>
#include <string>
#include <vector>

/** Another application on the same desktop, for testing file drags out of the plug-in: a
    plain window that takes file drops by the platform's own drag-and-drop protocol, the
    way a file manager or a DAW's track does, and a system pointer driven so that the
    plug-in gets the windowing system's own mouse events (the platform's file drag follows
    only those).

    Each platform has its own: XdndDropTarget on X11, OleDropTarget on Windows; the build
    picks one, and create() makes it. Call processEvents() often while the plug-in's
    message loop runs: a drop may need answers from both sides.
*/
class ExternalDropTarget
{
public:
    /** This platform's drop target, its window covering that area of the screen. */
    static std::unique_ptr<ExternalDropTarget> create (int x, int y, int width, int height);

    virtual ~ExternalDropTarget() = default;

    /** False when what it needs (a display, a library, an extension) is missing. */
    virtual bool isAvailable() const = 0;

    /** Answers whatever the drag source has sent this window so far. */
    virtual void processEvents() = 0;

    virtual void movePointerTo (int screenX, int screenY) = 0;
    virtual void pressButton() = 0;
    virtual void releaseButton() = 0;

    /** True once a drag has entered this window and has been told that it may drop here. */
    virtual bool wasEntered() const = 0;

    /** The types the drag offered, by the platform's names for them, as it entered. */
    virtual std::vector<std::string> getOfferedTypes() const = 0;

    /** The local paths of the files dropped here; empty until a drop has been received
        in full. */
    virtual std::vector<std::string> getDroppedFiles() const = 0;
};

/** Waits until every external drag that the framework has started in this process has
    ended; false if one is still running after a few seconds.

    On Windows the framework runs the system's drag loop for each external drag on a
    thread of its own, one drag after another, and waits for a running one as it shuts
    down; a test that started one must let it end. On X11 the drags live on the message
    thread and end with the mouse button's release, so there is nothing to wait for.
*/
bool waitForExternalDragsToEnd();
