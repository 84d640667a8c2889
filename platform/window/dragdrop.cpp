/*
 * Tracks drags over the process's windows and hands dropped data to the target registered for a
 * window. One state object, made on first use, holds the registered targets, the source of pointer
 * looks, the window finder and the drag image. DoDragDrop takes one look per round, tells the old
 * target of a leave and the new one of an enter, and ends in a drop or a cancel. Drops from other
 * programs skip the loop: DropFilesOnWindow wraps the paths and DropDataOnWindow plays enter and
 * drop at once.
 */
#include "platform/window/dragdrop.h"

#include "platform/window/guiapp.h"

#include <QCursor>
#include <QGuiApplication>

#include <chrono>
#include <thread>
#include <unordered_map>

namespace plat {

namespace {

// The key state of a drag: the left mouse button held.
constexpr DWORD DragKeyState = 0x0001;

// How often the real pointer is looked at during a drag.
constexpr std::chrono::milliseconds PointerPollInterval{10};

struct DragState {
    std::unordered_map<HWND, IDropTarget*> targets;
    std::function<DragPointer()> input;
    std::function<HWND(POINT)> windowFinder;
    bool imageShown = false;
    POINT imagePosition;
};

DragState& State() {
    static DragState state;
    return state;
}

IDropTarget* TargetOf(HWND window) {
    auto found = State().targets.find(window);
    return found == State().targets.end() ? nullptr : found->second;
}

// The real pointer, after letting Qt deliver what waits.
DragPointer RealPointer() {
    // Events are delivered before the pointer is read, so the position and buttons are the newest
    // ones; the sleep keeps the modal loop from using a whole processor.
    EnsureGuiApplication();
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(PointerPollInterval);
    const QPoint at = QCursor::pos();
    DragPointer pointer;
    pointer.screen = {at.x(), at.y()};
    pointer.buttonDown = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    if (State().windowFinder)
        pointer.window = State().windowFinder(pointer.screen);
    return pointer;
}

DragPointer NextPointer() {
    return State().input ? State().input() : RealPointer();
}

} // namespace

BOOL RegisterDragDrop(HWND window, IDropTarget* target) {
    // Null windows are refused here, so TargetOf(nullptr) finds nothing and the loop can use null
    // for a pointer over no window.
    if (window == nullptr || target == nullptr || TargetOf(window) != nullptr)
        return false;
    State().targets[window] = target;
    return true;
}

BOOL RevokeDragDrop(HWND window) {
    return State().targets.erase(window) != 0;
}

void SetDragInput(std::function<DragPointer()> input) {
    State().input = std::move(input);
}

void SetDragWindowFinder(std::function<HWND(POINT)> finder) {
    State().windowFinder = std::move(finder);
}

long DoDragDrop(std::shared_ptr<DataObject> data, DWORD allowed, DWORD* effect) {
    HWND over = nullptr;
    DWORD lastEffect = DROPEFFECT_NONE;
    *effect = DROPEFFECT_NONE;
    for (;;) {
        const DragPointer pointer = NextPointer();
        // Looked up afresh each round, since events delivered during the look may have registered
        // or revoked a target.
        IDropTarget* target = TargetOf(pointer.window);
        if (pointer.window != over) {
            if (IDropTarget* left = TargetOf(over))
                left->DragLeave();
            over = pointer.window;
            lastEffect =
                target ? target->DragEnter(*data, DragKeyState, pointer.screen, allowed) & allowed
                       : DROPEFFECT_NONE;
        } else if (target != nullptr) {
            lastEffect = target->DragOver(DragKeyState, pointer.screen, allowed) & allowed;
        }
        // The target has heard an enter or a move in this same round, so a cancel is followed by
        // its leave.
        if (pointer.escape) {
            if (target != nullptr)
                target->DragLeave();
            return DRAGDROP_S_CANCEL;
        }
        if (pointer.buttonDown)
            continue;
        if (target == nullptr)
            return DRAGDROP_S_CANCEL;
        // A target that last answered no effect gets a leave in place of the drop.
        if (lastEffect == DROPEFFECT_NONE) {
            target->DragLeave();
            return DRAGDROP_S_CANCEL;
        }
        *effect = target->Drop(*data, 0, pointer.screen, lastEffect) & allowed;
        return DRAGDROP_S_DROP;
    }
}

DWORD DropDataOnWindow(HWND window, POINT screen, DataObject& data) {
    IDropTarget* target = TargetOf(window);
    if (target == nullptr)
        return DROPEFFECT_NONE;
    // The mask is 1 | 2 | 4 = 7, so an answer of 0x80000001 (scroll and copy) becomes a plain
    // copy.
    const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    const DWORD effect = target->DragEnter(data, DragKeyState, screen, allowed) & allowed;
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return DROPEFFECT_NONE;
    }
    return target->Drop(data, 0, screen, effect) & allowed;
}

DWORD DropFilesOnWindow(HWND window, POINT screen, const std::vector<std::string>& paths) {
    DataObject files;
    files.SetFileNames(paths);
    return DropDataOnWindow(window, screen, files);
}

BOOL ImageList_DragEnter(HWND, int x, int y) {
    State().imageShown = true;
    State().imagePosition = {x, y};
    return true;
}

BOOL ImageList_DragMove(int x, int y) {
    State().imagePosition = {x, y};
    return true;
}

BOOL ImageList_DragShowNolock(BOOL show) {
    State().imageShown = show != 0;
    return true;
}

void ImageList_EndDrag() {
    State().imageShown = false;
}

bool IsDragImageShown(POINT* position) {
    if (position != nullptr)
        *position = State().imagePosition;
    return State().imageShown;
}

} // namespace plat
