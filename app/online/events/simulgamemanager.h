#pragma once
// SimulGameManager: the session holder of the simul master's play window. For every game start
// of the simul's boards it makes the game's PlayGameSession on a MultiGameSessionWinLink to the
// window, gives it to the lobby (which keeps its sessions and deletes a closed one once its
// close has finished), and has the window bind a board to it; it closes a board's session
// again. The window is reached through SimulBoardsWindow, so the holder builds without it.
#include "app/online/events/simul.h"
#include "app/online/models/gamesessionwinlink.h"

#include <cstdint>
#include <vector>

class LobbyManager;
class PlayGameSession;
class SessionGameKernel;

// The simul window as its sessions and their links reach it.
class SimulBoardsWindow {
public:
    virtual ~SimulBoardsWindow() = default;
    // Binds a free board to the session's game; none when no board is free.
    virtual SessionGameKernel* AssignBoard(PlayGameSession& session) = 0;
    virtual SessionGameKernel* FindKernelOfSession(const PlayGameSession& session) const = 0;
    virtual void SetBoardFlipped(const PlayGameSession&, bool) {}
    virtual void SetBoardDisplayFlags(const PlayGameSession&, std::uint32_t) {}
    // The word the window keeps for its sessions.
    virtual std::uint32_t GetDisplayFlags() const { return 0xFFFFFFFFu; }
    virtual void ShowText(const SString&) {}
    virtual void BringToTop() {}
    virtual void ActivateFrameLater() {}
    virtual void SetAttention(const PlayGameSession&, bool) {}
    virtual void CloseFrame() {}
    virtual bool CanCloseFrame() { return true; }
    virtual void RefreshWaitingList() {}
    virtual void ReconnectBoards() {}
};

// The window link of each simul game's session: it answers for the session's board.
class MultiGameSessionWinLink : public GameSessionWinLink {
public:
    MultiGameSessionWinLink(SimulBoardsWindow& window, PlayGameSession& session)
        : window_(window), session_(session) {}
    void SetFlipped(bool flipped) override { window_.SetBoardFlipped(session_, flipped); }
    void SetDisplayFlags(std::uint32_t flags) override {
        window_.SetBoardDisplayFlags(session_, flags);
    }
    std::uint32_t GetDisplayFlags() const override { return window_.GetDisplayFlags(); }
    SessionGameKernel* GetKernel() const override { return window_.FindKernelOfSession(session_); }
    void ShowText(const SString& text) override { window_.ShowText(text); }
    void BringToTop() override { window_.BringToTop(); }
    void ActivateFrameLater() override { window_.ActivateFrameLater(); }
    std::int32_t ApplyPlayDisplayFlags() override { return -1; }
    void SignalOpponent(bool on) override { window_.SetAttention(session_, on); }
    void CloseFrame(std::int32_t) override { window_.CloseFrame(); }
    bool CanCloseFrame() override { return window_.CanCloseFrame(); }

private:
    SimulBoardsWindow& window_;
    PlayGameSession& session_;
};

class SimulGameManager : public SimulWindowLink {
public:
    // The holder of the window's sessions; the lobby may be none (the sessions then stay with
    // the holder's caller).
    SimulGameManager(SimulBoardsWindow& window, LobbyManager* lobby);
    ~SimulGameManager() override;
    SimulGameManager(const SimulGameManager&) = delete;
    SimulGameManager& operator=(const SimulGameManager&) = delete;

    // --- as the simul drives it ---
    void AddGame(const RZStartGameData& start) override { StartGame(start); }
    void RefreshWaitingList() override { window.RefreshWaitingList(); }
    void ReconnectBoards() override { window.ReconnectBoards(); }

    // A board session for the game start; the session (kept by the lobby), or none without a
    // lobby to keep it.
    PlayGameSession* StartGame(const RZStartGameData& start);
    // Closes the session and forgets it.
    void RemoveSession(PlayGameSession& session);
    // The holder's sessions that the lobby still keeps: the lobby deletes a session once its
    // close has finished, also one it closed itself (the simul's games aborted as its window
    // closes), and the holder then no longer names it.
    std::vector<PlayGameSession*> GetSessions() const;

private:
    SimulBoardsWindow& window;
    LobbyManager* lobby;
    std::vector<PlayGameSession*> sessions;
};
