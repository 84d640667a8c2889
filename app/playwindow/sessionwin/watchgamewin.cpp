#include "app/playwindow/sessionwin/watchgamewin.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gameaction.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

namespace {

bool HasVariations(RZGame& game) {
    for (int ply = 0; ply < game.body.mainLine.GetCount(); ++ply)
        if (game.body.mainLine.At(ply).variations != nullptr)
            return true;
    return false;
}

// The actions that end a spectator's move: a new game, a move, a move record and the edits of
// the lines.
bool EndsSpectatorMove(std::int32_t kind) {
    return kind == GameAction::kNewGame || kind == GameAction::kMove ||
           kind == GameAction::kServerMove ||
           (kind >= GameAction::kDeleteVariation && kind <= GameAction::kDeleteRemainingMoves);
}

} // namespace

// ---- the kernel ----

namespace {

WatchGameKernel::ElectronicBoardOpener& BoardOpener() {
    static WatchGameKernel::ElectronicBoardOpener opener = nullptr;
    return opener;
}

} // namespace

void WatchGameKernel::SetElectronicBoardOpener(ElectronicBoardOpener opener) {
    BoardOpener() = opener;
}

bool WatchGameKernel::OpenElectronicBoard() {
    return BoardOpener() && BoardOpener()(*this);
}

WatchSession* WatchGameKernel::GetWatchSession() const {
    return dynamic_cast<WatchSession*>(GetSession());
}

bool WatchGameKernel::IsFreeMoveEntry() const {
    const WatchSession* watch = GetWatchSession();
    const GameSessionWinLink* link = watch ? watch->GetWinLink() : nullptr;
    return !link || (link->GetDisplayFlags() & kFreeMoveEntryFlag) != 0;
}

bool WatchGameKernel::Refuse() {
    Refresh(false, false);
    plat::MessageBeep(plat::MB_ICONWARNING);
    return false;
}

void WatchGameKernel::ArmRefresh() {
    const WatchSession* watch = GetWatchSession();
    if (refreshArmed || !watch || !watch->IsChairman())
        return;
    refreshArmed = true;
    refreshTimer.Start(Link(this, static_cast<Link::Function>(&WatchGameKernel::OnRefreshTimer)),
                       kRefreshMs);
}

long WatchGameKernel::OnRefreshTimer(void*) {
    refreshTimer.Stop();
    refreshArmed = false;
    if (HasSessionControl())
        SendWholeGame(true);
    return 0;
}

bool WatchGameKernel::ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) {
    if (userMove)
        ArmRefresh();
    if (!userMove || IsFreeMoveEntry())
        return SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove);
    WatchSession* watch = GetWatchSession();
    GameCursor& cursor = GetCursor();
    const bool allowed = watch && watch->HasStartData() && !watch->IsFinished() &&
                         (watch->GetStart().flags & GameSession::kFinishedFlag) == 0 &&
                         !spectatorPending && !HasVariations(GetGame()) &&
                         cursor.GetTreeIndex() >= watch->GetServerTreeIndex();
    if (!allowed)
        return Refuse();
    const bool atServerPlace = cursor.GetTreeIndex() == watch->GetServerTreeIndex();
    if (!SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove))
        return Refuse();
    if (atServerPlace) {
        AddMoveComment(GetMessageText(kMsgSpectatorMove) + SString(":"));
        spectatorPending = true;
    }
    return true;
}

bool WatchGameKernel::OnSessionAction(const GameAction& action) {
    if (action.GetKind() == GameAction::kMove && spectatorPending)
        GetGame().body.RemoveAnnotations(kTextComments, true);
    if (EndsSpectatorMove(action.GetKind()))
        spectatorPending = false;
    return SessionGameKernel::OnSessionAction(action);
}

// ---- the window ----

WatchGameWin::WatchGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session)
    : SessionGameWin(parent, frame, session) {
    SetBoardAreaMode(kWatchBoardAreaMode);
    // The server's engine restriction closes the window's engines.
    if (WatchSession* watch = GetWatchSession())
        watch->closeEngines = [this] {
            if (LocalEngineManager* engines = GetEngineManager())
                engines->CloseAllEngines();
        };
}

WatchGameWin::~WatchGameWin() {
    if (WatchSession* watch = GetWatchSession())
        watch->closeEngines = nullptr;
}

WatchSession* WatchGameWin::GetWatchSession() const {
    return dynamic_cast<WatchSession*>(GetSession());
}

std::unique_ptr<GameDocument::GameKernel>
WatchGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    return std::make_unique<WatchGameKernel>(game, ownsGame, &link, ClockTicks(), GetSession(),
                                             std::make_unique<WindowClockTimer>());
}

void WatchGameWin::SetDisplayFlags(std::uint32_t flags) {
    const WatchSession* watch = GetWatchSession();
    if (flags != 0 && watch && watch->HasStartData() &&
        (watch->GetStart().flags & GameSession::kFinishedFlag) == 0 && !watch->IsFinished())
        flags |= kRunningGameFlags;
    if (watch && watch->GetHost() && watch->GetHost()->IsGuest())
        flags &= ~kGuestClearedFlags;
    SessionGameWin::SetDisplayFlags(flags);
}

void WatchGameWin::TakeControl() {
    WatchSession* watch = GetWatchSession();
    if (!watch)
        return;
    watch->TakeControl();
    watch->ShowText(GetMessageText(kMsgTookControl) + SString("."));
}

void WatchGameWin::ResumeFollowing() {
    WatchSession* watch = GetWatchSession();
    if (!watch)
        return;
    watch->ResumeFollowing();
    watch->ShowText(GetMessageText(kMsgFollowsAgain) + SString("."));
}
