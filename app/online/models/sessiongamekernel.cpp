/*
 * Passes a play kernel's actions on to its game session. Recorded actions, position reports and
 * whole games all leave through SendKernelAction, and without a session nothing is sent.
 */
#include "app/online/models/sessiongamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessionhost.h"

SessionGameKernel::SessionGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                                     const ClockTickSource& ticks, GameSession* session,
                                     std::unique_ptr<ClockTimer> timer)
    : PlayGameKernel(game, ownsGame, link, ticks, std::move(timer)), session_(session) {
    // Session control is the base kernel's recording flag, so the kernel starts out passing no
    // edits on.
    SetSessionControl(false);
}

void SessionGameKernel::RecordAction(const GameAction& action, const Move& contextMove, bool flag) {
    (void)flag;
    if (session_)
        session_->SendKernelAction(action, contextMove, true);
}

void SessionGameKernel::ReportPosition() {
    if (session_)
        session_->SendKernelAction(GameAction::MakeGotoIndex(GetCursor().GetTreeIndex()),
                                   GetLastMove(), true);
}

bool SessionGameKernel::OnSessionAction(const GameAction& action) {
    Refresh(action.ChangesGame(), true);
    // The move is filled in only to learn whether the action holds one; it is dropped afterwards.
    Move move;
    return action.ApplyMove(move);
}

bool SessionGameKernel::SendWholeGame(bool send) {
    if (!session_)
        return false;
    // Without a host the user does not count as a system operator, so the limit applies: 39999
    // moves pass, 40000 are kept back.
    const SessionHost* host = session_->GetHost();
    const int moves = GetGame().body.mainLine.CountNodes(0);
    if (!MayShareWholeGame(moves, host && host->IsSysop()))
        return false;
    session_->SendKernelAction(GameAction::MakeSetGame(GetCursor()), GetLastMove(), send);
    return true;
}
