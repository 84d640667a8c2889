#pragma once
// Drag and drop between windows of the process and from other programs: windows register a
// drop target; a modal drag loop follows the pointer, asks the target under it for the effect
// it would perform and hands it the data object when the button is released. Files dropped
// from elsewhere arrive as a CF_HDROP list.
#include "platform/system/messagequeue.h"
#include "platform/window/clipboard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Drop effects: what the target does with the data.
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000u;

// Results of DoDragDrop: the data was dropped on a target, or the drag was cancelled.
constexpr long DRAGDROP_S_DROP = 0x00040100;
constexpr long DRAGDROP_S_CANCEL = 0x00040101;

// What a window does with drags over it; positions are in screen pixels.
class IDropTarget {
public:
    virtual ~IDropTarget() = default;
    // The pointer entered the window with the data; answers the effect the drop would have.
    virtual DWORD DragEnter(DataObject& data, DWORD keyState, POINT screen, DWORD allowed) = 0;
    // The pointer moved over the window; answers the effect the drop would have.
    virtual DWORD DragOver(DWORD keyState, POINT screen, DWORD allowed) = 0;
    // The pointer left the window, or the drag ended elsewhere.
    virtual void DragLeave() = 0;
    // The data was released over the window with the last effect; answers the effect it
    // performed (DROPEFFECT_NONE: not performed).
    virtual DWORD Drop(DataObject& data, DWORD keyState, POINT screen, DWORD effect) = 0;
};

// Makes the target receive drags over the window (not owned); false for null arguments or
// when the window has a target already.
BOOL RegisterDragDrop(HWND window, IDropTarget* target);
// Stops drags over the window; false when it had no target.
BOOL RevokeDragDrop(HWND window);

// One look at the pointer during a drag.
struct DragPointer {
    POINT screen;          // where the pointer is
    HWND window = nullptr; // the window under it (null: none of ours)
    bool buttonDown = true;
    bool escape = false; // the user cancelled the drag
};
// Where the drag loop takes the pointer from; empty: the real pointer, with the window under
// it found through SetDragWindowFinder.
void SetDragInput(std::function<DragPointer()> input);
// Finds the window under a screen point for the real pointer (set by the window layer).
void SetDragWindowFinder(std::function<HWND(POINT)> finder);

// Runs the modal drag loop with the data until the button is released or the drag cancelled;
// stores the effect the target performed (DROPEFFECT_NONE when none) and answers
// DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
long DoDragDrop(std::shared_ptr<DataObject> data, DWORD allowed, DWORD* effect);

// Data dropped on the window from another program at the screen point (the window layer hands
// Qt's drops here): the window's target sees the enter and, unless it answers
// DROPEFFECT_NONE, the drop. Answers the effect performed.
DWORD DropDataOnWindow(HWND window, POINT screen, DataObject& data);
// Files dropped on the window from another program: DropDataOnWindow with a CF_HDROP list.
DWORD DropFilesOnWindow(HWND window, POINT screen, const std::vector<std::string>& paths);

// The drag image of an image list: shown at a screen point, moved, hidden and ended. The
// layer keeps its state; nothing is drawn.
BOOL ImageList_DragEnter(HWND lock, int x, int y);
// Moves the drag image.
BOOL ImageList_DragMove(int x, int y);
// Shows or hides the drag image.
BOOL ImageList_DragShowNolock(BOOL show);
// Ends the image drag.
void ImageList_EndDrag();
// Whether the drag image is shown, and where.
bool IsDragImageShown(POINT* position);

} // namespace plat
