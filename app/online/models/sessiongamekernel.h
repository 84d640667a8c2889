#pragma once
// SessionGameKernel: the play kernel of a server session's window. While the session gives the
// user control of the shared board (the session-control flag, the kernel's recording flag),
// every game action of the user goes to the session; the session's incoming actions are applied
// on the kernel's cursor and announced through OnSessionAction.
#include "app/play/playgamekernel.h"

class GameSession;

class SessionGameKernel : public GameDocument::PlayGameKernel {
public:
    // A kernel of the session (not owned; may be none) that starts without session control;
    // the clock runs its display on the timer.
    SessionGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                      const ClockTickSource& ticks, GameSession* session,
                      std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());

    GameSession* GetSession() const { return session_; }
    // Virtual: a kernel registered with its session forgets that registration when it leaves
    // the session.
    virtual void SetSession(GameSession* session) { session_ = session; }
    void SetSessionControl(bool on) { SetRecording(on); }
    bool HasSessionControl() const { return IsRecording(); }

    // The game-action hook of every edit the kernel publishes while it has session control:
    // the action goes to the session and is sent (nothing without a session).
    void RecordAction(const GameAction& action, const Move& contextMove, bool flag) override;
    // The position report: a go-to-index action for the cursor's place, sent.
    void ReportPosition();
    // Games of this many moves (variations included) go to the session only from a system
    // operator.
    static constexpr int kMostSharedMoves = 40000;
    static bool MayShareWholeGame(int moves, bool sysop) {
        return sysop || moves < kMostSharedMoves;
    }
    // The whole game (a set-game action on the last move played) goes to the session; false
    // when the rule above keeps it back or there is no session.
    bool SendWholeGame(bool send);

    // After the session applied an incoming action: the views refresh; true when the action
    // held a move.
    virtual bool OnSessionAction(const GameAction& action);
    // Before the session applies an incoming action; nothing here.
    virtual void BeforeSessionAction(const GameAction& action) { (void)action; }

private:
    GameSession* session_;
};
