#pragma once
// The window that watches a server game (a WatchSession) and its kernel. While a watched game
// is followed the spectator may try one move of his own at the last position the server gave,
// as his line marked "Analysis:"; the server's next move takes its place. Moves elsewhere are
// refused with a beep. The window's display flags add the running-game bits while the game is
// not finished, and a guest's window never uses engines; the user can take control of the
// board and follow the game again.
#include "app/online/models/sessiongamekernel.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "framework/window/timer.h"

#include <cstdint>

class PublishPgnPane;
class WatchSession;

// The kernel of a watch window.
class WatchGameKernel : public SessionGameKernel {
public:
    // Makes and starts the program's one electronic-board adapter for the kernel (the
    // electronic board's code installs it); false when none started.
    using ElectronicBoardOpener = bool (*)(WatchGameKernel& kernel);

    // The comment of a spectator's move (catalog text, then ":").
    static constexpr std::int32_t kMsgSpectatorMove = 379;
    // The display-flag bit that lets the user enter any move.
    static constexpr std::uint32_t kFreeMoveEntryFlag = 0x40;
    // Annotation kinds of the text comments.
    static constexpr std::int32_t kTextComments = 2;
    // A transmitted game goes whole to the server again this long after a move.
    static constexpr unsigned long kRefreshMs = 600000;

    // A kernel of the session's window; a watch session learns of its kernel until it goes.
    WatchGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                    const ClockTickSource& ticks, GameSession* session,
                    std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());
    ~WatchGameKernel() override;

    // The kernel's watch session, or none.
    WatchSession* GetWatchSession() const;
    // Bit 0x40 of the window's display flags.
    bool IsFreeMoveEntry() const;
    bool IsSpectatorMovePending() const { return spectatorPending; }
    // The user's move: taken freely with free move entry; while following only one spectator
    // move at the server's last position (with its comment); others are refused with a beep.
    bool ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) override;
    // The server's move after a spectator's drops the spectator's comments; the clock of a
    // followed game charges the mover (the time his move record gives, else the turn's time)
    // and runs the other side's turn.
    bool OnSessionAction(const GameAction& action) override;
    // The mover's turn stops before the server's move is played.
    void BeforeSessionAction(const GameAction& action) override;
    // The whole game of the server: the clock of a followed game runs the side to move's turn.
    void SetGameAndCursor(const GameWithCursor& snapshot) override;
    // The result of a followed game stops the clock and is said in words: how it ended on the
    // board (a mate, a stalemate) and who won, as the comment of the last move and a line of
    // the window's chat.
    void SetGameResult(int code) override;
    // Whether the clock follows the server's game: a watched (not transmitted) timed game that
    // has not ended.
    bool FollowsServerClock() const;
    // The watched game is the server's, never the user's own to store among his played games
    // or to adjudicate: a spectator's window closes without asking; a chairman is asked
    // whether the transmission ends (Yes the default), and No keeps the window.
    bool CanDiscardGame() override;
    static constexpr std::int32_t kMsgEndTransmission = 1926;
    // The refresh of a transmitted game, armed by a chairman's move: the whole game goes to
    // the server while the kernel has session control.
    long OnRefreshTimer(void*);
    bool IsRefreshArmed() const { return refreshArmed; }
    // A chairman's electronic board follows his moves (through the installed opener).
    bool OpenElectronicBoard();
    static void SetElectronicBoardOpener(ElectronicBoardOpener opener);
    // A media-stream command (kind "GA" a game action): a chairman's session takes only those
    // of its stream, whose actions go to the server with the current position before the
    // board follows them; other sessions' boards follow them as any game's.
    bool HandleScriptCommand(const SString& kind, const SString& text, bool fromStream);
    void ExecuteScriptAction(const SString& type, const SString& text) override;
    // Leaving the watch session (the window closing, or the session going first) takes this
    // kernel out of the session, which then names no kernel that may be gone.
    void SetSession(GameSession* session) override;

    // Catalog texts of the result: a side wins, and the draw.
    static constexpr std::int32_t kMsgWins = 3739;
    // The colours, for a winner the start record does not name.
    static constexpr std::int32_t kMsgWhite = 62;
    static constexpr std::int32_t kMsgBlack = 63;

private:
    bool Refuse();
    void ArmRefresh();
    // The followed game's move just played keeps the time its mover was charged.
    void NoteMoveTime();
    // The session's time control, both sides' times from the start, the side to move running.
    void RestartServerClock();
    // A move of the game: a player's move record or a plain move.
    static bool IsGameMove(const GameAction& action);
    SString ResultInWords(int code);
    bool spectatorPending = false;
    bool refreshArmed = false;
    Timer refreshTimer;
};

class WatchGameWin;

// How a watch session drives its window: the title, and the manual clock a chairman's watch
// mode shows.
class WatchSessionWinLink : public GameSessionGameWinLink {
public:
    explicit WatchSessionWinLink(WatchGameWin& window);
    // The window's caption anew.
    void RefreshTitle() override;
    // Shows or hides the manual clock to match.
    void SetWatchMode(bool on) override;
    // Whether the manual clock is shown.
    bool IsWatchMode() const override;
    // While a long operation (a calculation training) covers the board, the frame's message
    // bar names the squares of the incoming move: "Last move: e2-e4".
    void ShowActionMove(const SessionGameActionData& record) override;
    // That text of a move record; empty for another action or a move that does not go from
    // one board square to another.
    static SString ActionMoveText(const SessionGameActionData& record);
    static constexpr std::int32_t kMsgIncomingMove = 3558;

private:
    WatchGameWin& window_;
};

// The window that watches a server game: its board area runs in watch mode.
class WatchGameWin : public SessionGameWin {
public:
    // The board-area mode of a watched game.
    static constexpr std::uint8_t kWatchBoardAreaMode = 1;
    // Display-flag bits added while the game runs, and those a guest never has (engines).
    static constexpr std::uint32_t kRunningGameFlags = 0x08000001;
    static constexpr std::uint32_t kGuestClearedFlags = 0x4008;
    // Catalog texts of taking control and of following again.
    static constexpr std::int32_t kMsgTookControl = 2550;
    static constexpr std::int32_t kMsgFollowsAgain = 2551;

    // The session's engine restriction closes this window's engines.
    WatchGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);
    ~WatchGameWin() override;

    // The session's watch session, or none.
    WatchSession* GetWatchSession() const;
    // The flags with the running-game bits while the game is not finished, a guest's without
    // the engine bits; then the base's.
    void SetDisplayFlags(std::uint32_t flags) override;
    // The board is the user's: every move goes, the game is no longer followed.
    void TakeControl();
    // Follows the game again: the whole game is asked for.
    void ResumeFollowing();
    // The chairman's manual clock: the times entered run the kernel's clocks and go to the
    // server as the game's clock state.
    bool CanShowManualClock() const override;
    void OnManualClockTimes(std::int32_t white, std::int32_t black, bool blackToMove);
    // The play window's placements, then the watch window's: the clock above the notation
    // beside the board, the engine panes below both, the chat below the notation and the
    // watchers below the chat.
    void AfterCreatePanes() override { BuildLayouts(); }
    void BuildLayouts();
    // A chairman's board: "Transmission: " and the players' short names (the session's when the
    // game names none); a watched game's: the game's title, then "(watching)".
    void BuildTitle(SString& text) override;
    // The caption, and the players' pane: the watched game's players (White first) and its
    // time control, not the program's opponent of a game of its own.
    void UpdateTitle() override;
    void ShowWatchedPlayers();
    static constexpr std::int32_t kMsgTransmission = 1883;

    static constexpr std::int32_t kMsgWatching = 1992;
    // The Publish PGN pane (slot 46) shown or hidden.
    static constexpr int kPublishPgnSlot = 46;
    bool IsPublishPgnPaneShown();
    void TogglePublishPgnPane();
    // The session panes, then the Publish PGN pane (hidden at first, layout key "PGN").
    void CreatePanes() override;
    PublishPgnPane* GetPublishPgnPane() const { return publishPane_.get(); }
    // The pane shows the kernel's game anew, when it is shown.
    void RefreshPublishPgnPane();
    // The base's, then the Publish PGN pane follows the game.
    void OnPositionChanged(GameCursor& cursor) override;

    // The lowest member rank the chat permission was last given (0 at first).
    std::int32_t chatRank = 0;

protected:
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;
    // The manual clock's times reach OnManualClockTimes.
    void AttachManualClockInput() override;

private:
    std::unique_ptr<PublishPgnPane> publishPane_;
};
