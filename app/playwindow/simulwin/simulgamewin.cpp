/*
 * Runs one player's simultaneous games in a single window, with a grid of boards beside a chat
 * pane. Board slots are indexes into boards_: an index moves from free_ to active_ when
 * AssignBoard gives it a session, and ReleaseBoard moves it back, while sessions_ maps a session
 * to its index. Kernels report starts, moves and results through their link to the window, which
 * then updates indicators and captions, passes to the next board and counts results in the simul.
 * Kernels must exist before the panes, and the simul starts once each kernel has its board window.
 * In a walking simul the user stands at one board, and passing selects the next.
 */
#include "app/playwindow/simulwin/simulgamewin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/clocks/windows/stringchessclockwindow.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/online/chatstreamdata.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/simul.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/onlinewin/chatwin/receiversdroplist.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/shell/frames/sessionframes.h"
#include "app/shell/rzframewnd.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"
#include "framework/window/sound.h"
#include "platform/controls/menu.h"

#include <algorithm>

namespace {

// The default layout's chat width, in thousandths of the window.
constexpr int kSimulChatShare = 333;
// Shares are taken out of this total: with 333 for the chat, 1000 - 333 = 667 is left as free
// space for the main pane.
constexpr int kSimulWholeShare = 1000;
// The clock text of a board whose game waits for its start, and its colour.
constexpr int kSimulWaitColour = 12;
// The chat lines the window writes: normal weight, the system's colour code.
constexpr std::int16_t kSimulTextWeight = 400;
constexpr std::int16_t kSimulTextColour = 14;
// The rating category of the blitz games, which the player information names.
constexpr int kSimulBlitzCategory = 2;

// A null kernel counts as not open, so callers may pass the result of a failed lookup.
bool IsGameOpen(const SimulBoardKernel* kernel) {
    return kernel && kernel->GetResult() == GameDocument::PlayGameKernel::kNoResult;
}

} // namespace

// ---- the kernel's link ----

GameKernelSession* SimulGameWinLink::GetSession() {
    // The session is looked up on each call and not kept here. Once ReleaseBoard has erased it
    // from sessions_, this answers null.
    return window_.FindSessionOfKernel(kernel_);
}

ClockDisplay* SimulGameWinLink::GetClock() {
    MultiBoardArea* area = window_.GetBoardArea();
    // A clock belongs to a board window, so there is none before the area exists, or while the
    // kernel has no board attached.
    if (!area || !kernel_ || !kernel_->GetBoard())
        return nullptr;
    return area->GetClockOfBoard(dynamic_cast<const BoardWindow2D*>(kernel_->GetBoard()));
}

void SimulGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    // Goes through the window and not straight to the kernel, so that the flags stored for the
    // slot, the kernel and the board area change together.
    window_.SetBoardDisplayFlags(kernel_, flags);
}

std::uint32_t SimulGameWinLink::GetDisplayFlags(std::uint32_t& flags) {
    flags = SimulGameWin::kBoardFlags;
    return flags;
}

void SimulGameWinLink::BringToTop() {
    window_.BringToTop();
}

void SimulGameWinLink::GameStarted() {
    window_.OnGameStarted(kernel_);
}

void SimulGameWinLink::GameFinished() {
    // The clock stops before the window is told, because OnGameOver returns early while the window
    // closes and would leave it running.
    if (kernel_)
        kernel_->StopClock();
    window_.OnGameOver(kernel_);
}

void SimulGameWinLink::MoveMade() {
    window_.OnMoveMade(kernel_);
}

void SimulGameWinLink::SelectBoard() {
    window_.SelectBoardOfKernel(kernel_);
}

// ---- the board kernel ----

SimulBoardKernel::SimulBoardKernel(RZGame* game, SimulGameWinLink& link,
                                   const ClockTickSource& ticks, PlayGameSession* session)
    : PlayServerGameKernel(game, false, &link, ticks, session,
                           std::make_unique<WindowClockTimer>()),
      link_(link) {}

void SimulBoardKernel::BeginRunning() {
    PlayServerGameKernel::BeginRunning();
    // The base class goes first, so the window hears of the start after the kernel has done its
    // own work. The move and result handlers below keep the same order.
    link_.GameStarted();
}

void SimulBoardKernel::AfterUserMove(const Move& move) {
    PlayServerGameKernel::AfterUserMove(move);
    link_.MoveMade();
}

void SimulBoardKernel::OnOpponentMovePlayed(const Move& move) {
    PlayServerGameKernel::OnOpponentMovePlayed(move);
    link_.MoveMade();
}

void SimulBoardKernel::OnResultChanged() {
    PlayServerGameKernel::OnResultChanged();
    const int result = GetResult();
    // Values from kBlackWon up to but not including kNoResult are final results. A second final
    // result on the same kernel is ignored, otherwise OnGameOver would count the game twice in the
    // simul.
    if (overTold_ || result < kBlackWon || result >= kNoResult)
        return;
    // Set before the call, so that a result change raised while the window handles the end cannot
    // report again. MakeKernel builds a new kernel for the next game, so the flag is not reset
    // here.
    overTold_ = true;
    link_.GameFinished();
}

// ---- the chat pane ----

SimulChatWin::SimulChatWin(Window* parent, SimulGameWin& window)
    : ChessChatWin(parent, GetMessageText(kMsgTitle), true, 1), window_(window) {}

LobbyManager* SimulChatWin::GetLobbyManager() {
    return window_.GetLobbyManager();
}

void SimulChatWin::RefreshReceivers() {
    // Partner id 0 stands for nobody and gives an empty recipient list. ShowPlayerInfo sets the id
    // and ReleaseBoard clears it when that opponent's board goes.
    const std::int32_t partner = window_.GetChatPartner();
    SetRecipients(partner != 0 ? std::vector<std::int32_t>{partner} : std::vector<std::int32_t>{});
    if (ReceiversWinEx* chooser = GetChooser())
        chooser->GetDropList().SelectKind(ReceiversItem::kChannel);
    RefreshChooserEntry();
}

void SimulChatWin::AddReceiver(const SString& name) {
    if (ReceiversWinEx* chooser = GetChooser())
        chooser->GetDropList().AddItem(ReceiversItem(name, ReceiversItem::kPerson));
}

void SimulChatWin::StyleIncoming(ClientChatData& line) {
    ChessChatWin::StyleIncoming(line);
    line.colour = kLineColour;
    line.weight = kLineWeight;
    // Lines to exactly one recipient, or with an addressed flag, keep the line colour. A line with
    // 3 recipients and no such flag turns to the plain colour, and the same line with the flag
    // does not.
    if (line.recipientCount != 1 && (line.flags & kAddressedFlags) == 0)
        line.colour = kPlainColour;
}

// ---- the window ----

SimulGameWin::SimulGameWin(Window* parent, Simul& simul)
    : GridParentWindow(parent, kGridStyle, SString("MultiGame")), simul_(simul) {
    constexpr std::size_t kFirstBoards = 16;
    active_.reserve(kFirstBoards);
    free_.reserve(kFirstBoards);
    // Kept for OnBoardCreated, which treats a simul with a single invited player differently when
    // it picks the first display flags.
    invited_ = simul.GetPlayers().GetCount();
    manager_ = std::make_unique<SimulGameManager>(*this, GetLobbyManager());
    simul.SetWindowLink(manager_.get());
    // The timer only gets its handler and period here. It is started when the simul starts, and
    // again by RestartBoard.
    restartTimer_.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&SimulGameWin::CheckMustRestart)));
    restartTimer_.ChangeTimeout(kRestartMs);
    // The ticker needs its window before tick_ starts, since its handler uses the pointer without
    // a check.
    ticker_.window = this;
    tick_.Start(Link(&ticker_, static_cast<Link::Function>(&Ticker::OnTick)), kTickMs);
}

SimulGameWin::~SimulGameWin() {
    // From here on OnGameOver does nothing, so a game that ends during the teardown neither passes
    // to another board nor counts.
    closing_ = true;
    tick_.Stop();
    restartTimer_.Stop();
    // The sessions outlive the window in the lobby: they let go of it first.
    for (PlayGameSession* session : manager_->GetSessions())
        session->SetWinLink(nullptr);
    // The simul may hold another link by now; it is cleared only if it is still this window's
    // manager.
    if (simul_.GetWindowLink() == manager_.get())
        simul_.SetWindowLink(nullptr);
    // Kernels let go of their boards first, because the area destroys the board windows below
    // while the kernels still exist.
    for (Board& board : boards_)
        if (board.kernel)
            board.kernel->DetachBoard();
    chat_.reset();
    // unique_ptr clears its pointer before it deletes, so a destroy notice from the dying area
    // finds area_ null in KernelOfBoard and ends there.
    area_.reset();
    for (Board& board : boards_)
        board.kernel.reset();
}

long SimulGameWin::Ticker::OnTick(void*) {
    window->OnTick();
    return 0;
}

void SimulGameWin::OnTick() {
    // The map's keys are const pointers so that const lookups can use them. The sessions
    // themselves are not const, hence the cast.
    for (const auto& [session, index] : sessions_)
        const_cast<PlayGameSession*>(session)->OnTimerTick();
}

LobbyManager* SimulGameWin::GetLobbyManager() const {
    return simul_.GetLobby() ? simul_.GetLobby()->GetLobbyManager() : nullptr;
}

// ---- creation ----

void SimulGameWin::InitPanes() {
    // The kernels come before the panes: CreatePanes sizes the area by the number of kernels, and
    // OnBoardCreated needs a kernel to attach each new board to.
    CreateBoards();
    GridParentWindow::InitPanes();
}

void SimulGameWin::CreateBoards() {
    // A simul with 0 or a negative number of boards still gets one.
    const int count = std::max<std::int32_t>(simul_.boards, 1);
    boards_.resize(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        boards_[index].link = std::make_unique<SimulGameWinLink>(*this);
        MakeKernel(index, nullptr);
    }
    // Free boards are taken from the end: the first game takes the first cell.
    for (int index = count - 1; index >= 0; --index)
        free_.push_back(index);
}

// Puts a fresh game and kernel into the slot, bound to the given session or to none. The board
// window and the link stay, so the slot keeps its place on screen from game to game. Pointers to
// the old kernel are dead afterwards.
void SimulGameWin::MakeKernel(int index, PlayGameSession* session) {
    Board& board = boards_[index];
    BoardView* view = board.kernel ? board.kernel->GetBoard() : nullptr;
    // The old kernel must leave the view before it is destroyed, and it goes before the game is
    // replaced, because it was built on a plain pointer to that game.
    if (board.kernel)
        board.kernel->DetachBoard();
    board.kernel.reset();
    board.game = std::make_unique<RZGame>();
    board.kernel =
        std::make_unique<SimulBoardKernel>(board.game.get(), *board.link, ticks_, session);
    // The link outlives the kernels of its slot, so it has to be pointed at the new one; its calls
    // would otherwise name the destroyed kernel.
    board.link->SetKernel(board.kernel.get());
    if (view)
        board.kernel->SetBoard(view);
}

void SimulGameWin::CreatePanes() {
    auto options = std::make_unique<MultiBoardOptions>();
    options->withIndicator = true;
    options->maxCaptionWidth = kCaptionWidth;
    options->ownerFlag = false;
    area_ = std::make_unique<MultiBoardArea>(
        this, Link(this, static_cast<Link::Function>(&SimulGameWin::OnBoardCreated)),
        Link(this, static_cast<Link::Function>(&SimulGameWin::OnBoardDestroyed)),
        Link(this, static_cast<Link::Function>(&SimulGameWin::OnBoardSelected)),
        Link(this, static_cast<Link::Function>(&SimulGameWin::OnBoardRightClick)),
        std::move(options));
    // area_ is already assigned when the cells are made, because OnBoardCreated asks it for the
    // index of a board and can attach nothing without it.
    area_->ResetCells(GetKernelCount());
    // In a walking simul a click does not choose the board; the user gets to another one by
    // passing.
    area_->SetSelectOnClick(!IsWalking());
    if (IsWalking())
        area_->HideClocks();
    chat_ = std::make_unique<SimulChatWin>(this, *this);
    chat_->CreateChildren();
    SetPane(chat_.get(), kChatPane);
}

void SimulGameWin::AfterCreatePanes() {
    // Only the chat has a recipe to lay out. The board area is the main pane and takes the free
    // space set at the end.
    visible.fill(false);
    visible[kChatPane] = true;
    BuildDefaultLayout();
    GridLayoutRecipe& chat = recipes[kChatPane];
    chat.Init(GridOrientVertical, SString("Chat"));
    chat.Begin(GridOrientVertical, Size(kSimulChatShare, kSimulWholeShare));
    chat.Place(SString("GFS"), SString("L"));
    chat.minSize = Size(100, 80);
    freeSpaceSize = Size(kSimulWholeShare - kSimulChatShare, kSimulWholeShare);
}

void SimulGameWin::AfterApplyLayout() {
    UpdateTitle();
    if (area_)
        area_->ShowCells();
}

Window* SimulGameWin::GetMainPane() {
    return area_.get();
}

void SimulGameWin::UpdateTitle() {
    // title_ is set even when there is no frame window yet; only the caption needs the handle.
    title_ = SString("Simul of ") + simul_.title;
    if (RZFrameWnd* frame = FindParentFrameWnd(this); frame && frame->GetHwnd())
        plat::SetWindowText(frame->GetHwnd(), title_.GetStr());
}

// ---- kernels, boards and sessions ----

SimulBoardKernel* SimulGameWin::GetKernel(int index) const {
    // Indexes outside the slots give null, so the -1 of a failed IndexOfKernel or IndexOfBoard can
    // be passed in unchecked.
    return index >= 0 && index < GetKernelCount() ? boards_[index].kernel.get() : nullptr;
}

// A null kernel ends the loop at once and gives -1, the same answer as a kernel that sits in no
// slot, such as one MakeKernel has replaced.
int SimulGameWin::IndexOfKernel(const SimulBoardKernel* kernel) const {
    for (int index = 0; kernel && index < GetKernelCount(); ++index)
        if (boards_[index].kernel.get() == kernel)
            return index;
    return -1;
}

bool SimulGameWin::IsActive(const SimulBoardKernel* kernel) const {
    // A slot is active from TakeFreeKernel until ReleaseBoard, so a finished game still counts as
    // active until its board is closed.
    const int index = IndexOfKernel(kernel);
    return index >= 0 && std::find(active_.begin(), active_.end(), index) != active_.end();
}

bool SimulGameWin::IsWalking() const {
    return simul_.IsWalking();
}

bool SimulGameWin::IsWaitingListOn() const {
    return simul_.mode == Simul::ModeWaitingList;
}

SimulBoardKernel* SimulGameWin::GetSelectedKernel() const {
    return area_ ? KernelOfBoard(area_->GetSelectedBoard()) : nullptr;
}

SimulBoardKernel* SimulGameWin::KernelOfBoard(const BoardWindow2D* board) const {
    if (!board || !area_)
        return nullptr;
    return GetKernel(area_->IndexOfBoard(board));
}

PlayGameSession* SimulGameWin::FindSessionOfKernel(const SimulBoardKernel* kernel) const {
    // Searches sessions_ backwards, from index to session. An unknown or null kernel has index -1,
    // under which no session is filed, so the answer is null. Many methods here rely on this as
    // their null check for the kernel.
    const int index = IndexOfKernel(kernel);
    for (const auto& [session, each] : sessions_)
        if (each == index)
            return const_cast<PlayGameSession*>(session);
    return nullptr;
}

SessionGameKernel* SimulGameWin::FindKernelOfSession(const PlayGameSession& session) const {
    const auto found = sessions_.find(&session);
    return found == sessions_.end() ? nullptr : GetKernel(found->second);
}

bool SimulGameWin::IsUserToMove(const SimulBoardKernel* kernel) const {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!kernel || !session)
        return false;
    // Without a position White is taken to be on move, as at the start of a game. Example: the
    // user has Black and White has just moved, so whiteToMove is false, IsUserWhite is false, and
    // the two match: it is the user's turn.
    const Position* position = const_cast<SimulBoardKernel*>(kernel)->GetCursor().position;
    const bool whiteToMove = !position || !position->IsBlackToMove();
    return whiteToMove == session->IsUserWhite();
}

void SimulGameWin::SetCellShown(SimulBoardKernel* kernel, bool shown) {
    if (!area_)
        return;
    if (MultiBoardItemWin* cell = area_->GetCell(IndexOfKernel(kernel)))
        cell->SetShownInGrid(shown);
}

void SimulGameWin::SelectKernel(SimulBoardKernel* kernel) {
    if (area_ && kernel)
        area_->SelectCell(IndexOfKernel(kernel));
}

// Moves a slot from free_ to active_ and returns its index, or -1 when all boards are taken. An
// index belongs in one of the two lists at a time.
int SimulGameWin::TakeFreeKernel() {
    if (free_.empty())
        return -1;
    const int index = free_.back();
    free_.pop_back();
    active_.push_back(index);
    return index;
}

SessionGameKernel* SimulGameWin::AssignBoard(PlayGameSession& session) {
    const int index = TakeFreeKernel();
    if (index < 0)
        return nullptr;
    // Filed before the kernel is made, because the calls below, OnGameStarted among them, find the
    // session through this map.
    sessions_[&session] = index;
    // The slot's idle kernel is replaced, so the kernel pointer must be read after this call.
    MakeKernel(index, &session);
    SimulBoardKernel* kernel = boards_[index].kernel.get();
    kernel->Refresh(true, true);
    session.OnBoardReady(true);
    kernel->BindToSession();
    SetBoardDisplayFlags(kernel, kBoardFlags);
    SetCellShown(kernel, true);
    if (area_) {
        area_->ArrangeContent();
        // With Black the user gets the board turned round.
        area_->SetFlipped(kernel, session.IsUserBlack());
        const SString opponent = session.GetOpponentName();
        area_->SetCaption(kernel, opponent, opponent);
    }
    kernel->SetUserWhite(session.IsUserWhite());
    // A session that already runs is announced to the window here; the others show a waiting text
    // in place of the clock.
    if (session.IsRunning())
        OnGameStarted(kernel);
    else
        kernel->ShowClockText(SString("WAIT"));
    // The first game to get a board becomes the selected one, which gives Pass and the player
    // information a place to begin.
    if (area_ && !area_->GetSelectedBoard())
        SelectKernel(kernel);
    if (session.GetStart().modeFlag != 0) {
        // A continued game: the participant announces his reconnection once he hears of it.
        session.SendRequest(PlayGameSession::kSimulReconnect);
        // This null does not mean that no board was free: the slot stays active and the session
        // stays in sessions_.
        return nullptr;
    }
    return kernel;
}

std::uint32_t SimulGameWin::GetBoardFlags(const SimulBoardKernel* kernel) const {
    const int index = IndexOfKernel(kernel);
    return index >= 0 ? boards_[index].flags : 0;
}

void SimulGameWin::SetBoardDisplayFlags(SimulBoardKernel* kernel, std::uint32_t flags) {
    const int index = IndexOfKernel(kernel);
    // Also catches a null kernel, which has index -1, before the pointer is used below.
    if (index < 0)
        return;
    // The flags are stored per slot and not in the kernel, so they survive MakeKernel and can be
    // applied again when a board window is created.
    boards_[index].flags = flags;
    kernel->SetNotationDisplayFlags(flags);
    ApplyBoardFlags(index);
}

void SimulGameWin::ApplyBoardFlags(int index) {
    if (area_)
        area_->SetBoardDisplayFlags(index, boards_[index].flags);
}

void SimulGameWin::SetBoardFlipped(const PlayGameSession& session, bool flipped) {
    if (area_)
        area_->SetFlipped(FindKernelOfSession(session), flipped);
}

void SimulGameWin::SetBoardDisplayFlags(const PlayGameSession& session, std::uint32_t flags) {
    // The cast holds because the slots contain nothing but SimulBoardKernel objects. A session
    // without a board gives null, which the other overload ignores.
    SetBoardDisplayFlags(static_cast<SimulBoardKernel*>(FindKernelOfSession(session)), flags);
}

void SimulGameWin::ShowText(const SString& text) {
    if (chat_)
        chat_->AddLine(text, kSimulTextWeight, kSimulTextColour);
}

void SimulGameWin::BringToTop() {
    if (RZFrameWnd* frame = FindParentFrameWnd(this); frame && frame->GetHwnd())
        plat::SetFocus(frame->GetHwnd());
}

void SimulGameWin::ActivateFrameLater() {
    BringToTop();
}

void SimulGameWin::SetAttention(const PlayGameSession& session, bool on) {
    if (area_)
        area_->SetAttention(FindKernelOfSession(session), on);
}

void SimulGameWin::CloseFrame() {
    if (RZFrameWnd* frame = FindParentFrameWnd(this); frame && frame->GetHwnd())
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

bool SimulGameWin::CanCloseFrame() {
    RZFrameWnd* frame = FindParentFrameWnd(this);
    return !frame || frame->CanClose();
}

void SimulGameWin::SetInfoText(const SString& text) {
    if (RZFrameWnd* frame = FindParentFrameWnd(this))
        frame->SetInfoText(text);
}

// ---- turns and moves ----

void SimulGameWin::OnGameStarted(SimulBoardKernel* kernel) {
    // The session must already be filed in sessions_; without it there is no opponent to name or
    // to send a deadline to.
    PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!session)
        return;
    // The master stands at the board (its assignment selected it when none was): when the
    // participant has White there, his first move is due within the deadline.
    if (IsWalking() && area_ && (!area_->GetSelectedBoard() || GetSelectedKernel() == kernel)) {
        SelectKernel(kernel);
        if (session->IsUserBlack())
            SendDeadline(*session, kFewBoardsDeadline);
    }
    if (chat_)
        chat_->AddReceiver(session->GetOpponentName());
}

void SimulGameWin::OnMoveMade(SimulBoardKernel* kernel) {
    if (!kernel || !area_)
        return;
    // Read after the move, so it tells who has to answer it: false after the user's own move, true
    // after the opponent's.
    const bool userToMove = IsUserToMove(kernel);
    area_->SetIndicator(kernel, userToMove);
    // The first half-move shows that the game has begun, so the mark that CheckMustRestart may
    // have set is taken away.
    if (kernel->GetCurrentPly() == 1)
        area_->SetMustRestart(kernel, false);
    // After an opponent's move the view stays where it is. Only the user's own move leads on to
    // another board.
    if (userToMove)
        return;
    if (IsWalking())
        Pass(kernel);
    else if (area_->IsMaximized())
        MaximizeNext();
}

SimulBoardKernel* SimulGameWin::NextBoard(SimulBoardKernel* kernel) const {
    const int from = IndexOfKernel(kernel);
    if (from < 0)
        return kernel;
    const int count = GetKernelCount();
    // Walks the slots in a circle and ends at the start slot itself. With 4 boards and from = 2
    // the order is 3, 0, 1, 2. Slots without an active game, or whose session no longer allows an
    // abort offer, are skipped; if none fits, the given kernel comes back.
    for (int step = 1; step <= count; ++step) {
        SimulBoardKernel* next = GetKernel((from + step) % count);
        const PlayGameSession* session = FindSessionOfKernel(next);
        if (IsActive(next) && session && session->MayOfferAbort())
            return next;
    }
    return kernel;
}

SimulBoardKernel* SimulGameWin::NextBoardToMove(SimulBoardKernel* kernel) const {
    SimulBoardKernel* next = NextBoard(kernel);
    while (next && next != kernel && !IsUserToMove(next)) {
        SimulBoardKernel* after = NextBoard(next);
        // NextBoard hands back its argument when it finds no other board, and going on from there
        // would repeat the same step.
        if (after == next)
            break;
        next = after;
    }
    return next;
}

void SimulGameWin::SendDeadline(PlayGameSession& session, std::int32_t seconds) {
    SessionRequest request(PlayGameSession::kMoveDeadline, session.GetId(), session.GetOwnId());
    // The seconds travel in the request's extra field, and the message goes to the opponent, whose
    // move is due.
    request.extra = seconds;
    SocketsMessage message = request.ToMessage();
    session.SendMessageWithValue(message, session.GetOpponentId());
}

// Leaves the given board for the next one still in play. If there is no other, NextBoard returns
// the same board and it stays selected.
void SimulGameWin::Pass(SimulBoardKernel* kernel) {
    if (!kernel)
        return;
    SimulBoardKernel* next = NextBoard(kernel);
    for (int index : active_) {
        SimulBoardKernel* each = GetKernel(index);
        // In a walking simul only the board passed to keeps its display flags. Going from board 0
        // to 1 with 0, 1 and 2 active, board 1 gets kBoardFlags while 0 and 2 get 0. Otherwise the
        // active boards all get the full flags.
        SetBoardDisplayFlags(each, each == next || !IsWalking() ? kBoardFlags : 0);
    }
    SelectKernel(next);
    // A deadline is for the opponent, so none is sent when the user is on move at the new board.
    if (IsUserToMove(next))
        return;
    if (PlayGameSession* session = FindSessionOfKernel(next); session && IsWalking())
        SendDeadline(*session, GetDeadlineSeconds());
}

bool SimulGameWin::MayPass() const {
    if (!IsWalking())
        return false;
    SimulBoardKernel* kernel = GetSelectedKernel();
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    // The user may not walk away from a running game in which it is his turn. A board with no
    // session, or with a game that does not run, can be left freely.
    return !(session && session->IsRunning() && IsUserToMove(kernel));
}

bool SimulGameWin::MayClaimWinOnPass() const {
    const PlayGameSession* session = FindSessionOfKernel(GetSelectedKernel());
    // MayPass already rules out a running game with the user on move, so the claim is open only
    // while the opponent has to move.
    return MayPass() && session && session->MayOfferAbort();
}

bool SimulGameWin::ClaimWinOnPass() {
    PlayGameSession* session = FindSessionOfKernel(GetSelectedKernel());
    if (!session)
        return false;
    // Only sends the request; neither the result nor the selection changes here.
    session->SendRequest(PlayGameSession::kDeadlineClaim);
    return true;
}

bool SimulGameWin::MaximizeNext() {
    SimulBoardKernel* next = NextBoardToMove(GetSelectedKernel());
    // With no board selected the search starts from null and returns null, which ends here with a
    // beep.
    if (!next || !area_) {
        Sound::Beep(SoundDefault);
        return false;
    }
    area_->SetMaximizedFlag(true);
    SelectKernel(next);
    area_->ArrangeContent();
    return true;
}

void SimulGameWin::SelectBoardOfKernel(SimulBoardKernel* kernel) {
    // A kernel's wish to be selected is ignored in a walking simul, where it would move the user
    // without a pass.
    if (!IsWalking())
        SelectKernel(kernel);
}

bool SimulGameWin::ToggleMaximized() {
    // Moves entered in advance on the selected board are dropped before its size changes.
    if (SimulBoardKernel* kernel = GetSelectedKernel())
        kernel->ClearPremoves();
    if (area_)
        area_->ToggleMaximized();
    return true;
}

bool SimulGameWin::CanMaximize() const {
    // With a single active game there is no other board to make room from, so the command is not
    // offered.
    return GetActiveCount() > 1 && area_ && area_->GetSelectedBoard();
}

void SimulGameWin::OnGameOver(SimulBoardKernel* kernel) {
    // MayClose sets closing_ while it resigns the games, so those endings change no caption, pass
    // nowhere and are not counted here.
    if (closing_ || !kernel)
        return;
    if (IsWalking())
        Pass(kernel);
    if (area_) {
        const SString finished = GetMessageText(kMsgFinished);
        area_->SetCaption(kernel, finished, finished);
        area_->SetIndicator(kernel, false);
    }
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    // The session's colour goes first; the kernel's own serves when the session is already gone.
    const bool masterWhite = session ? session->IsUserWhite() : kernel->IsUserWhite();
    // The kernel numbers results as the game header does; the simul counts White's win as 0.
    std::int32_t result = Simul::kNotPlayed;
    if (kernel->GetResult() == GameDocument::PlayGameKernel::kWhiteWon)
        result = Simul::kWhiteWins;
    else if (kernel->GetResult() == GameDocument::PlayGameKernel::kDraw)
        result = Simul::kDraw;
    else if (kernel->GetResult() == GameDocument::PlayGameKernel::kBlackWon)
        result = Simul::kBlackWins;
    // The result is given from White's side together with the user's colour. If the user has Black
    // and White won, the call is CountResult(false, kWhiteWins). Other results stay kNotPlayed.
    simul_.CountResult(masterWhite, result);
}

long SimulGameWin::CheckMustRestart(void*) {
    for (int index : active_) {
        SimulBoardKernel* kernel = GetKernel(index);
        const PlayGameSession* session = FindSessionOfKernel(kernel);
        // Marks games that have a board but neither run nor are finished when the timer fires,
        // that is, those still waiting to begin. The first half-move clears the mark.
        if (area_ && session && !session->IsRunning() && !session->IsFinished())
            area_->SetMustRestart(kernel, true);
    }
    return 0;
}

// ---- closing and refilling boards ----

void SimulGameWin::ReleaseBoard(SimulBoardKernel* kernel) {
    // The counterpart of AssignBoard: it frees the slot, gives it an idle kernel and closes the
    // session. The board window itself stays.
    const int index = IndexOfKernel(kernel);
    if (index < 0)
        return;
    // Looked up first, because the lookup needs both the old kernel in its slot and the entry in
    // sessions_, and both go below.
    PlayGameSession* session = FindSessionOfKernel(kernel);
    if (session) {
        if (session->GetOpponentId() == chatPartner_)
            chatPartner_ = 0;
        sessions_.erase(session);
        // The kernel lets go of the session before the session closes.
        MakeKernel(index, nullptr);
        // The session loses its link to this window before the manager removes it, and is not used
        // after that.
        session->SetWinLink(nullptr);
        manager_->RemoveSession(*session);
    }
    active_.erase(std::remove(active_.begin(), active_.end(), index), active_.end());
    // Pushed at the end, so this slot is the next one taken: after board 2 is closed, the next
    // game starts on board 2.
    free_.push_back(index);
}

void SimulGameWin::CloseBoard(BoardWindow2D* board) {
    SimulBoardKernel* kernel = KernelOfBoard(board);
    if (!kernel)
        return;
    // Passing comes before the release, while the board still has its kernel and place in the
    // circle from which the next one is found.
    if (area_ && board == area_->GetSelectedBoard())
        Pass(kernel);
    ReleaseBoard(kernel);
    // ReleaseBoard has replaced the kernel of a board with a session, so the old pointer must not
    // be used again. The board window is unchanged and leads to the new kernel.
    kernel = GetKernel(area_ ? area_->IndexOfBoard(board) : -1);
    SetCellShown(kernel, false);
    if (area_) {
        area_->SetCaption(kernel, SString(), SString());
        area_->SetIndicator(kernel, false);
        area_->ArrangeContent();
    }
    // The next game is started by a posted call, after this board has been fully closed and the
    // code that called CloseBoard has returned.
    if (IsWaitingListOn() && !simul_.GetWaitingList().empty())
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostMemberCall(
                this, static_cast<Link::Function>(&SimulGameWin::OnStartFromWaitingList), nullptr);
}

long SimulGameWin::OnStartFromWaitingList(void*) {
    StartFromWaitingList();
    return 0;
}

std::int32_t SimulGameWin::StartFromWaitingList() {
    if (free_.empty())
        return 0;
    // Names the slot that TakeFreeKernel will pop next, so the simul and AssignBoard agree on the
    // board.
    return simul_.StartNextFromWaitingList(free_.back());
}

bool SimulGameWin::MayCloseBoard(const BoardWindow2D* board) const {
    const PlayGameSession* session = FindSessionOfKernel(KernelOfBoard(board));
    // The last active board cannot be closed this way; that takes closing the window.
    return session && session->MayCloseQuietly() && GetActiveCount() > 1;
}

SString SimulGameWin::GetCloseBoardText() const {
    if (IsWaitingListOn() && !simul_.GetWaitingList().empty())
        return SString("Start new game from waiting list");
    return GetMessageText(kMsgCloseBoard);
}

long SimulGameWin::AskCloseBoard(void* board) {
    auto* closed = static_cast<BoardWindow2D*>(board);
    SimulBoardKernel* kernel = KernelOfBoard(closed);
    // The call arrives later than the menu choice, so the board is looked up afresh. If it has
    // lost its session meanwhile, nothing happens.
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!session)
        return 0;
    // With players waiting, the menu text already announced a new game, so the board closes
    // without a question. AskYesNo is not reached then.
    if ((IsWaitingListOn() && !simul_.GetWaitingList().empty()) ||
        AskYesNo(SString("Close Board: ") + session->GetOpponentName(), 0))
        CloseBoard(closed);
    return 0;
}

bool SimulGameWin::CloseFinishedBoards() {
    // Closing moves no other board: the walk goes over a copy of the active boards.
    const std::vector<int> boards = active_;
    for (int index : boards) {
        SimulBoardKernel* kernel = GetKernel(index);
        const PlayGameSession* session = FindSessionOfKernel(kernel);
        // A session that no longer allows an abort offer is taken as finished here, the same test
        // by which NextBoard skips a board.
        if (session && !session->MayOfferAbort() && kernel->GetBoard())
            CloseBoard(dynamic_cast<BoardWindow2D*>(kernel->GetBoard()));
    }
    return true;
}

bool SimulGameWin::RestartBoard(SimulBoardKernel* kernel) {
    PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!session || !AskOkCancel(SString("Restart game against ") + session->GetOpponentName()))
        return false;
    // A copy and not a reference, because CloseBoard below releases the session that holds the
    // data.
    const RZStartGameData start = session->GetStart();
    simul_.Relaunch(start);
    if (kernel->GetBoard())
        CloseBoard(dynamic_cast<BoardWindow2D*>(kernel->GetBoard()));
    // Starts the waiting period again, so that the relaunched game has time to begin before it is
    // marked.
    restartTimer_.Start();
    return true;
}

bool SimulGameWin::Reconnect() {
    LobbyManager* lobby = GetLobbyManager();
    return lobby && lobby->GetConnectionOrRetry() != nullptr;
}

void SimulGameWin::ReportBoards() {
    for (int index : active_) {
        const PlayGameSession* session = FindSessionOfKernel(GetKernel(index));
        if (!session)
            continue;
        const RZStartGameData& start = session->GetStart();
        simul_.StartBoard(start.firstPlayerName, start.secondPlayerName, true, index);
    }
}

// ---- the board commands ----

bool SimulGameWin::HasOpponentDrawOffer(const SimulBoardKernel* kernel) const {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    return session && session->HasOpponentDrawOffer();
}

bool SimulGameWin::OfferOrAcceptDraw(SimulBoardKernel* kernel) {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!kernel || !session)
        return true;
    const SString question =
        SString(HasOpponentDrawOffer(kernel) ? "Accept draw offer from " : "Offer draw to ") +
        session->GetOpponentName();
    // One kernel call serves both cases: with an offer pending it accepts, otherwise it makes one.
    // The answer true only says that the command was dealt with, also after a refusal.
    if (AskOkCancel(question))
        kernel->OfferDraw();
    return true;
}

bool SimulGameWin::ResignBoard(SimulBoardKernel* kernel) {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!kernel || !session ||
        !AskOkCancel(SString("Resign the game against ") + session->GetOpponentName()))
        return false;
    kernel->Resign();
    return true;
}

bool SimulGameWin::OfferAbortBoard(SimulBoardKernel* kernel) {
    PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!session)
        return false;
    session->OfferAbort();
    return true;
}

bool SimulGameWin::MayOfferAbortBoard(const SimulBoardKernel* kernel) const {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    return session && session->MayOfferAbort();
}

bool SimulGameWin::IsPlayable(const SimulBoardKernel* kernel) const {
    const PlayGameSession* session = FindSessionOfKernel(kernel);
    // Needs a running session, no result yet and at least one half-move played. The menu enables
    // draw and resignation by this; before the first move only the abort offer can be open.
    return session && session->IsRunning() && IsGameOpen(kernel) && kernel->GetCurrentPly() >= 1;
}

// ---- closing the window ----

bool SimulGameWin::MayClose() {
    // Set for the length of the questions, so that the resignations below do not run through
    // OnGameOver. It is cleared again at the end because the user may keep the window open.
    closing_ = true;
    std::vector<PlayGameSession*> open;
    for (int index : active_) {
        SimulBoardKernel* kernel = GetKernel(index);
        // A played game worth keeping goes to the played games without a question.
        if (kernel->IsModified() && kernel->IsGameWorthSaving())
            kernel->SaveGameToDatabase();
        if (PlayGameSession* session = FindSessionOfKernel(kernel))
            open.push_back(session);
    }
    const auto quiet = [](PlayGameSession* each) { return each->MayCloseQuietly(); };
    const auto abortable = [](PlayGameSession* each) { return each->MayAbortAtOnce(); };
    bool answer = true;
    // A program told to end asks nothing: its games go as Yes to the questions takes them.
    const bool ending = FeedBackManager::IsTerminationRequested();
    // If each session may close quietly, no question is asked and the answer is yes.
    if (!std::all_of(open.begin(), open.end(), quiet)) {
        // Aborting is offered only if it is possible at once in all open games. Refusing it leads
        // to the resign question, and only a second No keeps the window open. One game that cannot
        // be aborted leads straight to resigning.
        if (std::all_of(open.begin(), open.end(), abortable) &&
            (ending || AskYesNo(SString("Abort all games"), 0))) {
            for (PlayGameSession* session : open)
                session->OfferAbort();
        } else if (ending || AskYesNo(SString("Resign all games"), 0)) {
            for (int index : active_) {
                SimulBoardKernel* kernel = GetKernel(index);
                PlayGameSession* session = FindSessionOfKernel(kernel);
                if (session && session->IsRunning() && IsGameOpen(kernel)) {
                    kernel->Resign();
                    // The session is handed a request in the server's name saying that the
                    // opponent has gone, so it need not wait for one from outside.
                    session->TakeRequest(SessionRequest(PlayGameSession::kOpponentGone,
                                                        session->GetId(),
                                                        PlayGameSession::kServerId));
                }
            }
        } else {
            answer = false;
        }
    }
    closing_ = false;
    // Remembered for CanClosePanes, which would otherwise put the same questions a second time.
    closeAgreed_ = answer;
    return answer;
}

bool SimulGameWin::CanClosePanes() {
    std::vector<PlayGameSession*> open;
    for (int index : active_)
        if (PlayGameSession* session = FindSessionOfKernel(GetKernel(index)))
            open.push_back(session);
    const auto quiet = [](PlayGameSession* each) { return each->MayCloseQuietly(); };
    // The frame asks this before its close question: games that still run are aborted or
    // resigned here, once the master agreed.
    if (!std::all_of(open.begin(), open.end(), quiet) && !closeAgreed_ && !MayClose())
        return false;
    // Each session left on an active board sends its leave message, including those that could
    // close quietly.
    for (PlayGameSession* session : open)
        session->SendLeave();
    return GridParentWindow::CanClosePanes();
}

void SimulGameWin::SaveLayout(const DirEntry& path) {
    // Saving the layout also serves as the last step of closing: the sessions are closed here and
    // the simul hears that its window has gone. With closing_ set, a game that ends meanwhile is
    // no longer handled by OnGameOver.
    closing_ = true;
    for (int index : active_)
        if (PlayGameSession* session = FindSessionOfKernel(GetKernel(index)))
            session->Close();
    GridParentWindow::SaveLayout(path);
    if (simul_.GetWindowLink() == manager_.get())
        simul_.OnWindowClosed();
}

// ---- the board area's links and the menu ----

long SimulGameWin::OnBoardCreated(void* created) {
    auto* board = static_cast<BoardWindow2D*>(created);
    // A null board tells that the boards as a whole are going, so the kernels all let go of
    // theirs.
    if (!board) {
        for (Board& each : boards_)
            if (each.kernel)
                each.kernel->DetachBoard();
        return 0;
    }
    const int index = area_ ? area_->IndexOfBoard(board) : -1;
    SimulBoardKernel* kernel = GetKernel(index);
    if (!kernel)
        return 0;
    kernel->SetBoard(board);
    // Picks the first flags. In a walking simul a board that is not selected starts with 0, unless
    // it is active with flags already set or only one player was invited. Example: 5 invited,
    // board 3 still free gives 0. Outside a walking simul an active board with 0 gets the full
    // flags.
    if (IsWalking() && board != area_->GetSelectedBoard() && invited_ != 1 &&
        !(IsActive(kernel) && boards_[index].flags != 0))
        boards_[index].flags = 0;
    else if (boards_[index].flags == 0 && IsActive(kernel) && !IsWalking())
        boards_[index].flags = kBoardFlags;
    ApplyBoardFlags(index);
    if (!IsActive(kernel))
        kernel->Refresh(true, true);
    bool all = true;
    for (const Board& each : boards_)
        all = all && each.kernel && each.kernel->GetBoard();
    // The simul starts when the last kernel has received its board, since AssignBoard may then be
    // called for any slot. started_ keeps boards that are created again later from starting it
    // twice.
    if (all && !started_) {
        started_ = true;
        for (const Board& each : boards_)
            if (MultiBoardItemWin* cell = area_->GetCell(IndexOfKernel(each.kernel.get())))
                if (!IsActive(each.kernel.get()))
                    cell->SetShownInGrid(false);
        area_->ArrangeContent();
        simul_.StartSimul();
        restartTimer_.Start();
    }
    return 0;
}

long SimulGameWin::OnBoardDestroyed(void* destroyed) {
    // Only the tie to the window is cut; the kernel and its game live on and can take a new board.
    if (SimulBoardKernel* kernel = KernelOfBoard(static_cast<BoardWindow2D*>(destroyed)))
        kernel->DetachBoard();
    return 0;
}

long SimulGameWin::OnBoardSelected(void* board) {
    ShowPlayerInfo(KernelOfBoard(static_cast<BoardWindow2D*>(board)));
    return 0;
}

void SimulGameWin::ShowPlayerInfo(SimulBoardKernel* kernel) {
    PlayGameSession* session = FindSessionOfKernel(kernel);
    if (!session)
        return;
    RZPlayer opponent;
    session->GetOpponentPlayer(opponent);
    SString text = opponent.GetShortName();
    const LobbyManager* lobby = GetLobbyManager();
    // The rating is added when the lobby knows the player, for example as "  (Blitz Elo=1850)"
    // after the name. Without a lobby or an entry the name stands alone.
    if (const PlayerItem* player = lobby ? lobby->FindPlayer(session->GetOpponentId()) : nullptr)
        text += SString("  (Blitz Elo=") + player->GetRatingText(kSimulBlitzCategory) + ")";
    SetInfoText(text);
    // The player shown is also the chat partner, so the recipients have to be refreshed after the
    // id is set.
    chatPartner_ = session->GetOpponentId();
    if (chat_)
        chat_->RefreshReceivers();
}

long SimulGameWin::OnBoardRightClick(void* event) {
    const auto* mouse = static_cast<const MouseEvent*>(event);
    if (!mouse || !area_)
        return 0;
    // The click may hit the board or the cell around it; if it hits neither, the selected board is
    // meant.
    auto* board = dynamic_cast<BoardWindow2D*>(mouse->GetPClickWin());
    if (!board)
        if (auto* cell = dynamic_cast<MultiBoardItemWin*>(mouse->GetPClickWin()))
            board = cell->GetBoard();
    if (!board)
        board = area_->GetSelectedBoard();
    SimulBoardKernel* kernel = KernelOfBoard(board);
    if (!kernel)
        return 0;
    if (!IsWalking())
        SelectKernel(kernel);
    ShowPlayerInfo(kernel);
    // A right click first takes back a move entered in advance.
    if (kernel->ClearPremoves())
        return 0;
    std::unique_ptr<RZPopupMenu> menu = BuildBoardMenu(board);
    // Must be stored before the menu opens, because OnContextCommand receives only a command
    // number and takes the board from here.
    menuBoard_ = board;
    menu->TrackAt(board, *mouse);
    return 0;
}

std::unique_ptr<RZPopupMenu> SimulGameWin::BuildBoardMenu(BoardWindow2D* board) {
    auto menu = std::make_unique<RZPopupMenu>();
    SimulBoardKernel* kernel = KernelOfBoard(board);
    const auto add = [&menu](unsigned id, const SString& text, bool enabled) {
        menu->AppendItem(id, text);
        // Flags are set by position, so this greys the item just appended, the last in the menu.
        if (!enabled)
            menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    };
    const bool maximized = area_ && area_->IsMaximized();
    add(kMaximizeCommand, GetMessageText(maximized ? kMsgRestore : kMsgMaximize) + "\tF6",
        CanMaximize());
    add(kCloseBoardCommand, GetCloseBoardText(), MayCloseBoard(board));
    menu->AddSeparator();
    if (MayPass() || MayClaimWinOnPass()) {
        if (MayPass())
            add(kPassCommand, GetMessageText(kMsgPass), true);
        if (MayClaimWinOnPass())
            add(kClaimWinCommand, GetMessageText(kMsgClaimWin), true);
        menu->AddSeparator();
    }
    add(kOfferDrawCommand,
        GetMessageText(HasOpponentDrawOffer(kernel) ? kMsgAcceptDraw : kMsgOfferDraw),
        IsPlayable(kernel));
    add(kResignCommand, GetMessageText(kMsgResign), IsPlayable(kernel));
    add(kOfferAbortCommand, GetMessageText(kMsgOfferAbort), MayOfferAbortBoard(kernel));
    menu->AddSeparator();
    add(kRestartCommand, GetMessageText(kMsgRestart), true);
    return menu;
}

bool SimulGameWin::OnContextCommand(unsigned command) {
    // The board is remembered and not the kernel, because a kernel is replaced when its slot
    // changes games. A board no longer known gives null, and the commands below cope with that.
    SimulBoardKernel* kernel = KernelOfBoard(menuBoard_);
    switch (command) {
    case kOfferDrawCommand:
        return OfferOrAcceptDraw(kernel);
    case kResignCommand:
        return ResignBoard(kernel);
    case kOfferAbortCommand:
        return OfferAbortBoard(kernel);
    case kMaximizeCommand:
        return ToggleMaximized();
    case kCloseBoardCommand:
        // Posted, so that the question and the closing run after the menu has finished with the
        // board.
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostMemberCall(this, static_cast<Link::Function>(&SimulGameWin::AskCloseBoard),
                                   menuBoard_);
        return true;
    case kPassCommand:
        // Passing starts from the selected board, where the user stands, and not from the one
        // clicked.
        if (IsWalking())
            Pass(GetSelectedKernel());
        return true;
    case kClaimWinCommand:
        return ClaimWinOnPass();
    case kRestartCommand:
        return RestartBoard(kernel);
    default:
        return false;
    }
}

bool SimulGameWin::ProcessMenuCommand(unsigned long command) {
    // A command answered with false above goes on to the base class.
    return OnContextCommand(unsigned(command)) || GridParentWindow::ProcessMenuCommand(command);
}
