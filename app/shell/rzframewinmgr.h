#pragma once
// The frame-window manager: the one object that knows the program's top-level frames, which
// of them is active, and whether the application is ready or busy.
#include "platform/system/messagequeue.h"

#include <vector>

class RZFrameWinMgr {
public:
    // Becomes the global manager (GetFrameWinMgr) unless one exists.
    RZFrameWinMgr();
    // Stops being the global manager.
    ~RZFrameWinMgr();
    RZFrameWinMgr(const RZFrameWinMgr&) = delete;
    RZFrameWinMgr& operator=(const RZFrameWinMgr&) = delete;

    // Stores the ready flag here and in the feedback manager; answers it. While it is false
    // only commands that may run while the program is busy are enabled.
    bool SetReady(bool on);
    // The application-wide ready flag.
    bool IsReady() const { return ready; }
    // The window of the active frame, the owner of message boxes; null without a frame.
    plat::HWND GetActiveFrameHandle() const { return activeFrameHandle; }
    // The window of the active frame; null without a frame.
    plat::HWND GetCurrentFrame() const { return activeFrameHandle; }
    // Records the window of the frame that was activated last (null when none is active) here
    // and as the feedback manager's question owner.
    void SetActiveFrameHandle(plat::HWND handle);

    // Adds a frame window to the frames the manager shows and closes together.
    void AddFrame(plat::HWND frame);
    // Removes a frame window (when it is destroyed).
    void RemoveFrame(plat::HWND frame);
    // Registers a dialog that is open (true) or closed (false); frames do not close while one
    // is open.
    void RegisterDialog(bool open);
    // Records a dialog opened (true) or closed (false) over the parent window (null: none):
    // the parent is listed once per dialog open over it.
    void DialogOpened(plat::HWND parent, bool open);
    // The windows with open dialogs, one entry per open dialog.
    const std::vector<plat::HWND>& GetDialogParents() const { return dialogParents; }
    // True when no dialog is open (every frame of this least form agrees to close).
    bool CanCloseAll() const { return openDialogs == 0; }
    // Shows every frame.
    void ShowAllFrames();

private:
    std::vector<plat::HWND> frames;
    std::vector<plat::HWND> dialogParents;
    int openDialogs = 0;
    bool ready = true;
    plat::HWND activeFrameHandle = nullptr;
};

// The program's frame-window manager, or null before it exists.
RZFrameWinMgr* GetFrameWinMgr();
