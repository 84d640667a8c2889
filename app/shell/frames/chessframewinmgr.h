#pragma once
// ChessFrameWinMgr: the chess layer of the frame-window manager. It knows game frames (finds,
// counts and opens them) and where a small window goes beside the board of the active frame.
#include "app/shell/rzframewinmgr.h"
#include "framework/draw/geometry.h"

#include <functional>

class CGameFrameWnd;
class GameSession;
class GameWin;
class MultiBroadcastFrameWnd;
class MultiGameFrameWnd;
class MultiWatchFrameWnd;
class PlayServerFrameWnd;
class RZGame;
class SessionGameFrameWnd;
class TableFrameWnd;
class TacticFrameWnd;
class WatchGameFrameWnd;
class Simul;
namespace GameDocument {
class MiniGameKernel;
}

class ChessFrameWinMgr : public RZFrameWinMgr {
public:
    // Flags of KeepOnScreen: keep the left edge, the right edge, the bottom edge on screen.
    static constexpr int kKeepLeft = 1;
    static constexpr int kKeepRight = 2;
    static constexpr int kKeepBottom = 4;
    // Gap between a board and a window placed beside it.
    static constexpr int kBesideGap = 10;

    // Becomes the chess layer's manager (GetChessFrameWinMgr) unless one exists.
    ChessFrameWinMgr();
    ~ChessFrameWinMgr() override;

    // A new play frame (none at this layer).
    virtual CGameFrameWnd* NewPlayFrame() { return nullptr; }
    // A new game frame: a play frame.
    virtual CGameFrameWnd* NewGameFrame() { return NewPlayFrame(); }
    // A new table frame (none at this layer).
    virtual TableFrameWnd* NewTableFrame() { return nullptr; }
    // The frame whose game window asked for the database list last, else a new game frame,
    // gets a copy of the game and the focus; the main title becomes the edition's name.
    virtual CGameFrameWnd* ShowGame(const RZGame& game);
    // A new game frame whose game window opens the game file of the path; null when no frame
    // could be made (a file that does not load leaves the frame empty).
    virtual CGameFrameWnd* OpenGameFile(const SString& path);
    // A new frame watching the session; null when the frame list is full.
    virtual WatchGameFrameWnd* OpenWatchGameFrame(GameSession* session);
    // A new session frame of its own for a session shared by invitation, with the session
    // frame's menu, panes and layouts; null when the frame list is full.
    SessionGameFrameWnd* OpenSharedSessionFrame(GameSession* session);
    // The last many-boards watch frame comes to the front and takes a board for the session
    // when it has room (null when it has none); without one a new frame opens for it.
    virtual MultiWatchFrameWnd* OpenMultiWatchFrame(GameSession& session);

    // A new frame playing, or solving tactics in, the session; null when the list is full.
    PlayServerFrameWnd* OpenPlayServerFrame(GameSession* session);
    TacticFrameWnd* OpenTacticFrame(GameSession* session);
    // A new many-boards frame of the broadcast session; null when the list is full.
    MultiBroadcastFrameWnd* OpenMultiBroadcastFrame(GameSession& session);
    // A new simul frame for the simul the user gives, shown maximised; null when the list is
    // full.
    MultiGameFrameWnd* OpenSimulFrame(Simul& simul);
    // The last many-boards watch frame that is not a broadcast's; null without one.
    MultiWatchFrameWnd* FindMultiWatchFrame() const;

    // The game window that asked for the database list last (null: none); a game window
    // clears it when it goes.
    GameWin* GetListRequestWindow() const { return listRequestWindow; }
    void SetListRequestWindow(GameWin* window) { listRequestWindow = window; }
    // The listed game frame that holds that window; null without one.
    CGameFrameWnd* GetListRequestingGameFrame() const;
    // The game window of the first listed game frame whose kernel is the given one.
    GameWin* GetGameWinOfKernel(const GameDocument::MiniGameKernel* kernel) const;
    // The last game frame whose position is standard chess; null without one.
    CGameFrameWnd* FindLastClassicalGameFrame() const;
    // The first watch frame whose session is live; null without one.
    WatchGameFrameWnd* FindActiveWatchFrame() const;

    // An open game frame; null without one.
    CGameFrameWnd* FindGameFrame() const;
    // How many game frames are listed.
    int CountGameFrames() const;
    // The game frame activated last; null without one.
    CGameFrameWnd* GetLastGameFrame() const;
    // The n-th game frame from the end of the list (1 is the last); null with fewer.
    CGameFrameWnd* GetNthLastGameFrame(int n) const;
    // The first listed game frame that shows the game of that number of the database path.
    CGameFrameWnd* FindGameFrameOfGame(const SString& databasePath, int gameNumber) const;

    // Where the board of the active game frame stands on the screen; false without one. The
    // play window installs it while it lives.
    using BoardFinder = std::function<bool(plat::RECT& board)>;
    static void SetGameBoardFinder(BoardFinder finder);
    // Where a popup of the size goes beside the active frame's board (the many-boards window
    // of a many-boards frame, else the game board the finder names); (0, 0) without a board.
    Point GetPopupPosition(const Size& popup) const;
    // Moves the window beside the board, keeping its size and z-order; false (the window stays
    // where it is) without a board.
    bool PlacePopup(plat::HWND window) const;
    // The point beside the board (its screen rectangle) on the screen of the size: right of
    // the board when there is more room there, else left of it, kept on the screen.
    static Point PopupPositionBeside(const CRectangle& board, const Size& popup,
                                     const Size& screen);
    // Moves the point so that a window of the size stays within the limit on the sides the
    // flags name; above the top is always corrected.
    static Point KeepOnScreen(Point point, const Size& size, const Size& limit, int flags);

private:
    // The screen rectangle of the active frame's board; false without one.
    bool FindActiveBoard(plat::RECT& board) const;

    GameWin* listRequestWindow = nullptr;
};

// The chess layer's manager; null when none exists.
ChessFrameWinMgr* GetChessFrameWinMgr();
