/*
 * Connects a WatchSession to a board window. Actions from the server pass through the kernel,
 * which charges the clock, plays them and annotates the move time, while the user's own moves are
 * checked against the place the server has reached. A chairman's side works the other way: his
 * moves, results and clock times go out through the session. Session control is the switch both
 * directions share, and code that changes the board without sending saves it, turns it off and
 * restores it. The session holds pointers back to the kernel and a callback into the window, so
 * both withdraw them when they go.
 */
#include "app/playwindow/sessionwin/watchgamewin.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/localenginemanager.h"
#include "app/game/gamekernel/clockinputview.h"
#include "app/game/kernel/gameaction.h"
#include "app/gamewindow/gamepanes/opponentinfowin.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/play/gameclocktimes.h"
#include "app/playwindow/sessionwin/publishpgnpane.h"
#include "app/shell/cmessagebar.h"
#include "app/shell/frames/gameframewnd.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <memory>

namespace {

// The media-stream kind of a game action.
constexpr const char* kGameActionKind = "GA";

// Looks only at variations attached to main-line moves. Deeper ones hang below such a variation,
// so the first hit settles it, and an empty main line gives false.
bool HasVariations(RZGame& game) {
    for (int ply = 0; ply < game.body.mainLine.GetCount(); ++ply)
        if (game.body.mainLine.At(ply).variations != nullptr)
            return true;
    return false;
}

// The actions that end a spectator's move: a new game, a move, a move record and the edits of
// the lines.
bool EndsSpectatorMove(std::int32_t kind) {
    // The last test is a range over the enum values, so it depends on the line-editing kinds
    // staying contiguous between kDeleteVariation and kDeleteRemainingMoves.
    return kind == GameAction::kNewGame || kind == GameAction::kMove ||
           kind == GameAction::kServerMove ||
           (kind >= GameAction::kDeleteVariation && kind <= GameAction::kDeleteRemainingMoves);
}

} // namespace

// ---- the kernel ----

WatchGameKernel::WatchGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                                 const ClockTickSource& ticks, GameSession* session,
                                 std::unique_ptr<ClockTimer> timer)
    : SessionGameKernel(game, ownsGame, link, ticks, session, std::move(timer)) {
    // The cast in GetWatchSession gives null for any other kind of session, and the kernel then
    // works as a plain session kernel.
    if (WatchSession* watch = GetWatchSession()) {
        watch->SetWatchKernel(this, this);
        watch->FillGameHeader(GetGameHeader());
        // A chairman (a broadcaster among them) holds the focus from the start: what he does
        // on his board goes to every spectator.
        SetSessionControl(watch->HasFocus());
    }
}

WatchGameKernel::~WatchGameKernel() {
    // The session may already name another kernel, so it is cleared only if it still names this
    // one; otherwise the successor would be unregistered.
    if (WatchSession* watch = GetWatchSession(); watch && watch->GetWatchKernel() == this)
        watch->SetWatchKernel(nullptr, nullptr);
}

void WatchGameKernel::SetSession(GameSession* session) {
    // Must come before the base call, because GetWatchSession reads the session being left.
    // Setting the same session again keeps the registration.
    if (WatchSession* watch = GetWatchSession();
        watch && watch != session && watch->GetWatchKernel() == this)
        watch->SetWatchKernel(nullptr, nullptr);
    SessionGameKernel::SetSession(session);
}

bool WatchGameKernel::CanDiscardGame() {
    const WatchSession* watch = GetWatchSession();
    // The conditions run from left to right, so the question appears only for a chairman and never
    // while the program is being terminated.
    return !watch || !watch->IsChairman() || FeedBackManager::IsTerminationRequested() ||
           AskYesNo(GetMessageText(kMsgEndTransmission), 1);
}

bool WatchGameKernel::HandleScriptCommand(const SString& kind, const SString& text,
                                          bool fromStream) {
    const WatchSession* watch = GetWatchSession();
    if (watch && watch->IsChairman()) {
        // The command is dropped but reported as handled, so the caller gets the same answer as
        // for an executed one.
        if (!fromStream)
            return true;
        // The stream's move goes to every spectator; the board then follows it without
        // sending it again.
        if (kind == SString(kGameActionKind)) {
            GameAction action;
            action.ReadScriptText(text);
            // Sent before the board executes the action, so GetLastMove still gives the place the
            // action applies to.
            if (GetSession())
                GetSession()->SendKernelAction(action, GetLastMove(), true);
        }
        // The earlier value is kept and put back instead of a plain true, since a chairman can be
        // without control when the command arrives.
        const bool control = HasSessionControl();
        SetSessionControl(false);
        SessionGameKernel::ExecuteScriptAction(kind, text);
        SetSessionControl(control);
        return true;
    }
    SessionGameKernel::ExecuteScriptAction(kind, text);
    return true;
}

void WatchGameKernel::ExecuteScriptAction(const SString& type, const SString& text) {
    HandleScriptCommand(type, text, true);
}

namespace {

// One opener shared by all kernels. The function-local static is initialised on first use, and
// returning a reference lets the same function serve for reading and for setting.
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
    // Without a watch session or a window link there is nothing to follow, so entry counts as
    // free.
    return !link || (link->GetDisplayFlags() & kFreeMoveEntryFlag) != 0;
}

bool WatchGameKernel::Refuse() {
    // The result is false in every case, so ExecuteMove can return this call directly as its own
    // answer.
    Refresh(false, false);
    plat::MessageBeep(plat::MB_ICONWARNING);
    return false;
}

void WatchGameKernel::ArmRefresh() {
    const WatchSession* watch = GetWatchSession();
    // An armed timer is not restarted, so later moves do not push the refresh back: with moves at
    // minute 0 and minute 9, the whole game goes out at minute 10.
    if (refreshArmed || !watch || !watch->IsChairman())
        return;
    refreshArmed = true;
    refreshTimer.Start(Link(this, static_cast<Link::Function>(&WatchGameKernel::OnRefreshTimer)),
                       kRefreshMs);
}

long WatchGameKernel::OnRefreshTimer(void*) {
    // Stopping makes the timer fire once per arming. The flag is cleared even when control is
    // missing and nothing is sent, so the next user move can arm it again.
    refreshTimer.Stop();
    refreshArmed = false;
    if (HasSessionControl())
        SendWholeGame(true);
    return 0;
}

bool WatchGameKernel::ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) {
    if (userMove)
        ArmRefresh();
    // Moves that are not the user's, and every move under free entry, skip the spectator rules
    // below.
    if (!userMove || IsFreeMoveEntry())
        return SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove);
    WatchSession* watch = GetWatchSession();
    GameCursor& cursor = GetCursor();
    // HasStartData is tested before GetStart is read. The last condition refuses places before the
    // server's: with the server at tree index 12, a cursor at 11 is refused and one at 12 passes.
    // A pending spectator move or any main-line variation also blocks a new move.
    const bool allowed = watch && watch->HasStartData() && !watch->IsFinished() &&
                         (watch->GetStart().flags & GameSession::kFinishedFlag) == 0 &&
                         !spectatorPending && !HasVariations(GetGame()) &&
                         cursor.GetTreeIndex() >= watch->GetServerTreeIndex();
    if (!allowed)
        return Refuse();
    // Compared before the move is played, because playing it moves the cursor on. Only a move from
    // exactly this place gets the comment and sets the pending flag.
    const bool atServerPlace = cursor.GetTreeIndex() == watch->GetServerTreeIndex();
    if (!SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove))
        return Refuse();
    if (atServerPlace) {
        AddMoveComment(GetMessageText(kMsgSpectatorMove) + SString(":"));
        // Blocks further spectator moves until OnSessionAction receives an action that
        // EndsSpectatorMove accepts.
        spectatorPending = true;
    }
    return true;
}

bool WatchGameKernel::OnSessionAction(const GameAction& action) {
    // Has to read the flag before the next step clears it. Only a plain kMove removes the text
    // comments; the other ending actions just reset the flag.
    if (action.GetKind() == GameAction::kMove && spectatorPending)
        GetGame().body.RemoveAnnotations(kTextComments, true);
    if (EndsSpectatorMove(action.GetKind()))
        spectatorPending = false;
    const bool moved = SessionGameKernel::OnSessionAction(action);
    // The clock is started again even if the base reports no move, since BeforeSessionAction stops
    // it for the same actions. Only the time annotation depends on the move having been played.
    if (IsGameMove(action) && FollowsServerClock()) {
        if (moved)
            NoteMoveTime();
        GetClock().ply = GetCurrentPly();
        GetClock().Start(false);
    }
    return moved;
}

void WatchGameKernel::NoteMoveTime() {
    // The time the mover was charged before his move goes into the move's time annotation,
    // which the notation shows beside it, as in the players' windows.
    const int ply = GetCurrentPly() - 1;
    if (ply < 0)
        return;
    MoveNode& node = GetCursor().GetMove(ply);
    // A block is created only when the node has none, so existing annotations stay beside the new
    // time.
    if (node.annotations == nullptr)
        node.annotations = new MoveAnnoBlock;
    SetMoveTimeHundredths(*node.annotations, GetClock().GetMoveTimeAtPly(ply));
    Refresh(true, false);
}

void WatchGameKernel::BeforeSessionAction(const GameAction& action) {
    SessionGameKernel::BeforeSessionAction(action);
    if (!IsGameMove(action) || !FollowsServerClock())
        return;
    // The mover is charged the time his move record gives, else the time the turn ran here.
    ChessClock& clock = GetClock();
    clock.Stop();
    // Still the ply before the move, which is the index NoteMoveTime reads later: with 4 moves
    // played the time is recorded at ply 4, and after the move GetCurrentPly() - 1 is 4 again.
    clock.ply = GetCurrentPly();
    // A plain kMove carries no record, so the time measured here stands. A negative time in a
    // record is charged as 0.
    if (const ServerMoveRecord* move = action.GetServerMove())
        clock.SetElapsed(std::max(move->clockTime, 0));
    clock.RecordElapsed();
}

bool WatchGameKernel::IsGameMove(const GameAction& action) {
    return action.GetKind() == GameAction::kServerMove || action.GetKind() == GameAction::kMove;
}

void WatchGameKernel::SetGameAndCursor(const GameWithCursor& snapshot) {
    // The base goes first, because the clock restart reads the ply and set-up position of the new
    // game.
    SessionGameKernel::SetGameAndCursor(snapshot);
    RestartServerClock();
}

bool WatchGameKernel::FollowsServerClock() const {
    const WatchSession* watch = GetWatchSession();
    // The kernel's own result counts too, so once it has one, further moves neither charge nor
    // start the clock.
    return watch && !watch->IsChairman() && watch->IsClocked() && !watch->IsFinished() &&
           (watch->GetStart().flags & GameSession::kFinishedFlag) == 0 && GetResult() == kNoResult;
}

void WatchGameKernel::RestartServerClock() {
    if (!FollowsServerClock())
        return;
    ChessClock& clock = GetClock();
    // The side comes from the set-up position, not the current one; the ply set below then leads
    // to the present turn. Recompute needs the time control and the ply in place, and the clock
    // starts last.
    clock.Reset(GetCursor().GetSetupPosition().position->IsBlackToMove());
    clock.SetServerTimeControl(GetWatchSession()->GetClockParams());
    clock.ply = GetCurrentPly();
    clock.Recompute();
    clock.Start(false);
}

void WatchGameKernel::SetGameResult(int code) {
    WatchSession* watch = GetWatchSession();
    // Read before the base stores the new code, so only the step from no result to a result is
    // announced. Repeating a result stops the clock but sends and says nothing.
    const bool open = GetResult() == kNoResult;
    SessionGameKernel::SetGameResult(code);
    GetClock().Stop();
    if (!open || GetResult() == kNoResult || !watch)
        return;
    // The broadcaster's game ended on his board: the spectators learn its result.
    if (watch->IsChairman()) {
        if (HasSessionControl())
            watch->SendResult(GetResult());
        return;
    }
    const SString text = ResultInWords(GetResult());
    // With control off, the comment is written on this board without being passed on as the user's
    // own action.
    const bool control = HasSessionControl();
    SetSessionControl(false);
    SetMoveComment(text);
    SetSessionControl(control);
    Refresh(false, true);
    if (GameSession* session = GetSession())
        session->ShowText(text);
}

SString WatchGameKernel::ResultInWords(int code) {
    SString cause;
    GameEndDetector detector;
    // A game can end without the board showing why, for example by resignation. The detector then
    // says kGoesOn and the cause stays empty.
    const int end = detector.Check(GetCursor(), false);
    if (end != GameEndDetector::kGoesOn)
        cause = GameDocument::PlayResultRules::EndCodeText(end);
    if (code == kDraw)
        return cause.Len() > 0 ? cause : GetMessageText(kDrawTextMessage);
    // Relies on SetGameResult having checked that there is a watch session. From here on, any code
    // other than kWhiteWon is worded as a win for Black.
    const RZStartGameData& start = GetWatchSession()->GetStart();
    SString winner = code == kWhiteWon ? start.firstPlayerName : start.secondPlayerName;
    // A broadcast whose start names nobody: the colour that won.
    if (winner.Len() == 0)
        winner = GetPlainMessageText(code == kWhiteWon ? kMsgWhite : kMsgBlack);
    SString wins = GetMessageText(kMsgWins);
    wins.ReplaceAllPhrases(SString("%s"), winner);
    return cause.Len() > 0 ? cause + SString(" ") + wins : wins;
}

// ---- the window's link ----

WatchSessionWinLink::WatchSessionWinLink(WatchGameWin& window)
    : GameSessionGameWinLink(window), window_(window) {}

void WatchSessionWinLink::RefreshTitle() {
    window_.UpdateTitle();
}

void WatchSessionWinLink::SetWatchMode(bool on) {
    // The window offers only a toggle, so the states are compared first; otherwise a second
    // SetWatchMode(true) would close the clock again.
    if (window_.IsManualClockInputOpen() != on)
        window_.ToggleManualClockInput();
}

bool WatchSessionWinLink::IsWatchMode() const {
    return window_.IsManualClockInputOpen();
}

namespace {

constexpr int kWatchBoardSquares = 64;

// A square as "e4" (square = file x 8 + rank).
SString WatchSquareText(int square) {
    // For square 35, 35 / 8 = 4 gives 'e' and 35 % 8 = 3 gives '4', so the text is "e4".
    const char text[] = {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8),
                         '\0'};
    return SString(text);
}

} // namespace

SString WatchSessionWinLink::ActionMoveText(const SessionGameActionData& record) {
    Move move;
    // The bounds keep WatchSquareText on the board: square 64 would already give file 'i'.
    // ApplyMove must succeed before the move's squares are read.
    if (!record.action || !record.action->ApplyMove(move) || move.from == move.to ||
        move.from >= kWatchBoardSquares || move.to >= kWatchBoardSquares)
        return SString();
    return GetMessageText(kMsgIncomingMove) + SString(": ") + WatchSquareText(move.from) +
           SString("-") + WatchSquareText(move.to);
}

void WatchSessionWinLink::ShowActionMove(const SessionGameActionData& record) {
    const FeedBackManager* feedback = GetFeedBackManager();
    CGameFrameWnd* frame = window_.GetFrame();
    CMessageBar* bar = frame ? frame->GetMessageBar() : nullptr;
    if (!feedback || !feedback->IsOperationRunning() || !bar)
        return;
    const SString text = ActionMoveText(record);
    if (text.Len() > 0)
        bar->SetMessage(text);
}

// ---- the window ----

namespace {

// The watch kernel as the game of the manual clock input: the entered times go to the window.
// Made on the heap for one input window; deleted when it goes.
class WatchClockInputGame final : public ClockInputGame {
public:
    // Only references are kept, so the window and kernel must outlive this object. The window's
    // destructor closes the clock input first for that reason.
    WatchClockInputGame(WatchGameWin& window, GameDocument::PlayGameKernel& kernel)
        : window(window), kernel(kernel) {}
    int CursorPly() const override { return kernel.GetCurrentPly(); }
    bool CursorAtMainLineEnd() const override {
        GameCursor& cursor = kernel.GetCursor();
        // Depth 0 is the main line; inside a variation the answer is false even at its last move.
        return cursor.GetDepth() == 0 && cursor.GetPly() >= cursor.GetLineLength();
    }
    bool IsBlackToMove() const override { return kernel.IsBlackToMove(); }
    const ChessClock* GetChessClock() const override { return &kernel.GetClock(); }
    // No external clock is reported, although the entered times still arrive through
    // SetExternalClock.
    const ExternalClock* GetExternalClock() const override { return nullptr; }
    void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) override {
        window.OnManualClockTimes(white, black, blackToMove);
    }
    void ForgetToolWindow(void* input) override {
        (void)input;
        kernel.CloseClockInput();
        // Must stay the last statement, since no member may be touched afterwards. It also
        // requires the object to have been made with new.
        delete this;
    }

private:
    WatchGameWin& window;
    GameDocument::PlayGameKernel& kernel;
};

// The watching window's clock-input view: the entered times go to the window.
class WatchClockInputView final : public ClockInputView {
public:
    WatchClockInputView(WatchGameWin& window, GameDocument::PlayGameKernel& kernel)
        : window(window), kernel(kernel) {}
    ClockInputWindow* CreateClockInput(GameDocument::GameKernel&) override {
        // A new game object for each input window; nobody here keeps the pointer, as it deletes
        // itself in ForgetToolWindow.
        return ::CreateClockInput(new WatchClockInputGame(window, kernel));
    }

private:
    WatchGameWin& window;
    GameDocument::PlayGameKernel& kernel;
};

} // namespace

WatchGameWin::WatchGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session)
    : SessionGameWin(parent, frame, session, SString("WatchGame")) {
    SetBoardAreaMode(kWatchBoardAreaMode);
    ReplaceSessionLink(std::make_unique<WatchSessionWinLink>(*this));
    // The server's engine restriction closes the window's engines.
    if (WatchSession* watch = GetWatchSession())
        watch->closeEngines = [this] {
            // Looked up when the callback runs, so a window without an engine manager is fine. The
            // callback captures this window, which is why the destructor resets it.
            if (LocalEngineManager* engines = GetEngineManager())
                engines->CloseAllEngines();
        };
}

WatchGameWin::~WatchGameWin() {
    // Comes first because the input's game object refers to this window and its kernel.
    CloseManualClockInput();
    if (publishPane_) {
        // The slot holds a plain pointer, so it is emptied before the pane is destroyed.
        SetPane(nullptr, kPublishPgnSlot);
        publishPane_.reset();
    }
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
    // Flags of zero stay zero: the running-game bits are only added to a non-empty set.
    if (flags != 0 && watch && watch->HasStartData() &&
        (watch->GetStart().flags & GameSession::kFinishedFlag) == 0 && !watch->IsFinished())
        flags |= kRunningGameFlags;
    // Clearing comes after adding. For a guest in a running game, 0x4048 becomes 0x08004049 and
    // then 0x08000041, so the free-entry bit 0x40 survives.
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

void WatchGameWin::BuildTitle(SString& text) {
    WatchSession* watch = GetWatchSession();
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!watch || !kernel || !watch->IsChairman()) {
        SessionGameWin::BuildTitle(text);
        if (watch)
            text += SString(" (") + GetMessageText(kMsgWatching) + SString(")");
        return;
    }
    GameHeader& header = kernel->GetGameHeader();
    // The session's names are used only when both are empty; one known name is left alone. The
    // header is a reference, so the kernel's game itself receives them.
    if (header.whitePlayer.GetShortName().Len() == 0 &&
        header.blackPlayer.GetShortName().Len() == 0)
        watch->FillGameHeader(header);
    const SString white = header.whitePlayer.GetShortName();
    const SString black = header.blackPlayer.GetShortName();
    text = GetMessageText(kMsgTransmission) + SString(": ") + white +
           (white.Len() != 0 && black.Len() != 0 ? SString(" - ") : SString()) + black;
}

void WatchGameWin::UpdateTitle() {
    SessionGameWin::UpdateTitle();
    ShowWatchedPlayers();
}

void WatchGameWin::ShowWatchedPlayers() {
    const WatchSession* watch = GetWatchSession();
    OpponentInfoWin* pane = GetOpponentPane();
    if (!watch || !pane || !watch->HasStartData())
        return;
    const RZStartGameData& start = watch->GetStart();
    // With no names at all the pane keeps what it shows.
    if (start.firstPlayerName.Len() == 0 && start.secondPlayerName.Len() == 0)
        return;
    OpponentRecord record;
    record.name = start.firstPlayerName + SString(" - ") + start.secondPlayerName;
    if (watch->IsClocked())
        record.secondLine = watch->GetClockParams().Format();
    pane->OnOpponentInfo(&record);
}

bool WatchGameWin::CanShowManualClock() const {
    const WatchSession* watch = GetWatchSession();
    return watch && watch->IsChairman();
}

void WatchGameWin::AttachManualClockInput() {
    // The kernel owns the view, which refers back to it, so the view does not outlive its kernel.
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel())
        kernel->SetClockInputView(std::make_unique<WatchClockInputView>(*this, *kernel));
}

void WatchGameWin::OnManualClockTimes(std::int32_t white, std::int32_t black, bool blackToMove) {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel)
        return;
    kernel->SetManualClockTimes(white, black, blackToMove);
    if (WatchSession* watch = GetWatchSession())
        watch->SendClockState(white, black, blackToMove);
}

void WatchGameWin::BuildLayouts() {
    // The qualified call matters: this class's AfterCreatePanes calls BuildLayouts, so a virtual
    // call would recurse without end. The base also fills the recipes adjusted below.
    SessionGameWin::AfterCreatePanes();
    const Size usable = GetWorkAreaClientSize();
    const int w = SidePaneWidth(usable);
    const int h = usable.Height();
    const auto thousandths = [&usable](int width, int height) {
        // Sizes are stored in thousandths of the work area: 300 of 1200 pixels gives 250. The max
        // keeps an area without extent from dividing by zero.
        return Size(width * 1000 / std::max(1, usable.Width()),
                    height * 1000 / std::max(1, usable.Height()));
    };
    struct WatchPlacement {
        int slot;
        const char* key;
        int height;
        bool paneMinimum;
        std::vector<std::pair<const char*, const char*>> sides;
    };
    // The five heights share out the column: with h = 700 they are 100, 200, 100, 200 and 100. The
    // Publish PGN pane is not counted, being hidden at first.
    const std::vector<WatchPlacement> placements = {
        {kClockSlot, "Clock", h / 7, false, {{"GFS", "L"}, {"Nota", "D"}}},
        {kNotationSlot, "Nota", 2 * h / 7, false, {{"GFS", "L"}, {"Clock", "U"}}},
        {kFirstEngineSlot, "Eng0", h / 7, false, {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "U"}}},
        {kChatPane,
         "Chat",
         2 * h / 7,
         true,
         {{"GFS", "L"}, {"Nota", "U"}, {"Watchers", "D"}, {"Clock", "U"}}},
        {kObserverPane,
         "Watchers",
         h / 7,
         true,
         {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "U"}, {"Chat", "U"}}},
    };
    for (const WatchPlacement& placement : placements) {
        // The base's recipe keeps its orientation and limits; its neighbours are the watch
        // window's.
        GridLayoutRecipe& recipe = recipes[placement.slot];
        // An empty name means the slot has no recipe yet, so it gets one; a named recipe keeps its
        // own key and orientation.
        if (recipe.name.Len() == 0)
            recipe.Init(GridOrientVertical, SString(placement.key));
        // Drops the neighbours set earlier, so the Place calls below start a new list instead of
        // adding to the old one.
        recipe.neighbourCount = 0;
        recipe.size = thousandths(w, placement.height);
        if (placement.paneMinimum)
            recipe.minSize = Size(200, 120);
        for (const auto& [key, side] : placement.sides)
            recipe.Place(SString(key), SString(side));
    }
    GridLayoutRecipe& publish = recipes[kPublishPgnSlot];
    publish.Init(GridOrientHorizontal, SString("PGN"));
    publish.size = thousandths(w, 2 * h / 7);
    publish.minSize = Size(200, 120);
    publish.Place(SString("GFS"), SString("L"));
    publish.Place(SString("Nota"), SString("U"));
    publish.Place(SString("Clock"), SString("U"));
    visible[kPublishPgnSlot] = false;
    // What the side column leaves over, at full height: with 1200 pixels and a column of 300, the
    // width is 750 thousandths.
    freeSpaceSize = thousandths(usable.Width() - w, h);
}

void WatchGameWin::CreatePanes() {
    SessionGameWin::CreatePanes();
    publishPane_ = std::make_unique<PublishPgnPane>(GetBag());
    // The window keeps ownership through publishPane_; the slot gets only the pointer, which the
    // destructor takes out again.
    SetPane(publishPane_.get(), kPublishPgnSlot);
}

bool WatchGameWin::IsPublishPgnPaneShown() {
    return publishPane_ && IsPaneVisible(kPublishPgnSlot);
}

void WatchGameWin::TogglePublishPgnPane() {
    if (!publishPane_)
        return;
    if (IsPaneVisible(kPublishPgnSlot)) {
        HidePane(kPublishPgnSlot, true, true);
        return;
    }
    // Shown before it is refreshed, because RefreshPublishPgnPane does nothing for a hidden pane.
    // The refresh catches up on position changes skipped meanwhile.
    ShowPane(kPublishPgnSlot, true);
    RefreshPublishPgnPane();
}

void WatchGameWin::OnPositionChanged(GameCursor& cursor) {
    SessionGameWin::OnPositionChanged(cursor);
    RefreshPublishPgnPane();
}

void WatchGameWin::RefreshPublishPgnPane() {
    if (!IsPublishPgnPaneShown())
        return;
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // Without a kernel the pane is given a null game.
    publishPane_->ShowGame(kernel ? &kernel->GetGame() : nullptr);
}
