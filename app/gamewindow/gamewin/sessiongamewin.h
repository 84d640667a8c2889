#pragma once
// The game windows of the online sessions, in the form the game window needs of them: the
// window of a session (its own kernel link and engine link), the window of a game played on
// the server (a flat board, no media panes), the robot's window of such a game, the window
// that watches a game (its board area in watch mode) and the window of a tactics session
// (no book pane). The sessions themselves drive these windows through their frames.
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/gamewindow/gamewin/gamewinenginewinlink.h"
#include "app/panes/notation/gamekernelgamewinlink.h"

#include <cstdint>
#include <memory>

// The kernel link of a session window.
class SessionGameKernelGameWinLink : public GameKernelGameWinLink {
public:
    explicit SessionGameKernelGameWinLink(GameWin* window) : GameKernelGameWinLink(window) {}
};

// The engine link of a session window's engine and book panes.
class SessionGameWinEngineWinLink : public GameWinEngineWinLink {
public:
    explicit SessionGameWinEngineWinLink(ClockedGameWin* window) : GameWinEngineWinLink(window) {}
};

class SessionGameWin : public ClockedGameWin {
public:
    // A window on the parent for the frame whose engine panes speak through a session link.
    SessionGameWin(Window* parent, CGameFrameWnd* frame);

protected:
    std::unique_ptr<GameKernelGameWinLink> CreateKernelLink() override;
};

// The window of a game played on the server: the board is always flat and the game is
// neither replayed from nor recorded to media.
class PlayServerGameWin : public SessionGameWin {
public:
    using SessionGameWin::SessionGameWin;
    bool ForcePlainBoard() override { return true; }
    bool MediaPlayerAllowed() override { return false; }
    bool RecorderAllowed() override { return false; }
};

// The window of a server game that the program's robot plays.
class PlayServerRobotGameWin : public PlayServerGameWin {
public:
    using PlayServerGameWin::PlayServerGameWin;
};

// The window that watches a server game: its board area runs in watch mode.
class WatchGameWin : public SessionGameWin {
public:
    // The board-area mode of a watched game.
    static constexpr std::uint8_t kWatchBoardAreaMode = 1;

    WatchGameWin(Window* parent, CGameFrameWnd* frame);
};

// The window of an online tactics session: its positions are solved without a book pane.
class TacticGameWin : public SessionGameWin {
public:
    using SessionGameWin::SessionGameWin;
    BookInGameWindow* CreateBookPane() override { return nullptr; }
};
