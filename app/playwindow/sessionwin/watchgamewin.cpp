#include "app/playwindow/sessionwin/watchgamewin.h"

WatchGameWin::WatchGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session)
    : SessionGameWin(parent, frame, session) {
    SetBoardAreaMode(kWatchBoardAreaMode);
}
