#pragma once

#include "ExternalDropTarget.h"

/** Windows: another application's window, as Explorer or a DAW shows one: a top-level
    window registered with RegisterDragDrop, whose IDropTarget accepts a file list
    (CF_HDROP) as a copy and reads the dropped paths with DragQueryFileW. The pointer
    is driven through SendInput, so the system's drag loop (DoDragDrop) sees it as it
    sees a real mouse.

    The window belongs to the thread that makes it, which must be the message thread:
    the system delivers the drag's calls to it through that thread's message loop, so
    processEvents() has nothing to do of its own.
*/
class OleDropTarget final : public ExternalDropTarget
{
public:
    OleDropTarget (int x, int y, int width, int height);
    ~OleDropTarget() override;

    bool isAvailable() const override;
    void processEvents() override;

    void movePointerTo (int screenX, int screenY) override;
    void pressButton() override;
    void releaseButton() override;

    bool wasEntered() const override;
    std::vector<std::string> getOfferedTypes() const override;
    std::vector<std::string> getDroppedFiles() const override;

private:
    struct Impl;
    Impl* impl = nullptr;   // a COM object: the system may hold it a little longer

    OleDropTarget (const OleDropTarget&) = delete;
    OleDropTarget& operator= (const OleDropTarget&) = delete;
};
