/*
 * Sets up session windows by giving ClockedGameWin their own engine and kernel links.
 */
#include "app/gamewindow/gamewin/sessiongamewin.h"

SessionGameWin::SessionGameWin(Window* parent, CGameFrameWnd* frame)
    : ClockedGameWin(parent, frame) {
    CreateEnginePaneSet(std::make_unique<SessionGameWinEngineWinLink>(this));
}

// A call made while a base constructor runs would not reach this override.
std::unique_ptr<GameKernelGameWinLink> SessionGameWin::CreateKernelLink() {
    return std::make_unique<SessionGameKernelGameWinLink>(this);
}

WatchGameWin::WatchGameWin(Window* parent, CGameFrameWnd* frame) : SessionGameWin(parent, frame) {
    // The engine pane set already exists here, since the SessionGameWin constructor has finished.
    SetBoardAreaMode(kWatchBoardAreaMode);
}
