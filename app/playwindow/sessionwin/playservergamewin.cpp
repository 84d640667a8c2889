/*
 * Ties a server game's session, its kernel and its window together. The constructor hands the
 * session a link through which it sets display flags, writes chat lines and lights tool bar
 * buttons. Once the panes exist, AfterPanesCreated adds the tool bar, turns the board, asks for
 * the opponent's profile and lastly reports the board ready, which starts the session's part. User
 * decisions go the other way: closing aborts through the session or resigns through the kernel.
 * The session may be absent or of another kind, so its users test the pointer first.
 */
#include "app/playwindow/sessionwin/playservergamewin.h"

#include "app/core/feedback/feedbackmanager.h"

#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/eboard/dgtboard.h"
#include "app/gamewindow/gamepanes/opponentinfowin.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/gamereport.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/servergame/playservergamekernel.h"
#include "app/playwindow/activity/moveactivitymeter.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/playserverchatwin.h"
#include "app/playwindow/sessionwin/playserverrobotframewnd.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/playservertoolbar.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "app/toolkit/widgets/rzrebar.h"

// ---- the frame ----

namespace {

// False means that no frame opened, either because there is no frame manager or because making the
// frame failed. The robot test must come first, since the general branch below would accept such a
// session too.
bool OpenPlayServerFrame(PlayGameSession& session) {
    // The robot's games open the robot's frame.
    if (dynamic_cast<RobotGameSession*>(&session))
        return PlayServerRobotFrameWnd::Create(&session) != nullptr;
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    return frames && frames->OpenPlayServerFrame(&session) != nullptr;
}

// The frame manager's count of activation switches, which the game report carries.
std::int32_t ReadFrameSwitches() {
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    return frames ? frames->GetDeactivationCount() : 0;
}

void ResetFrameSwitches() {
    if (RZFrameWinMgr* frames = GetFrameWinMgr())
        frames->SetDeactivationCount(0);
}

} // namespace

// Only stores functions in static hooks and opens nothing itself, so it has to run before the
// first played session wants its frame.
void InstallPlayServerFrameOpener() {
    PlayGameSession::SetFrameOpener(&OpenPlayServerFrame);
    // The played games measure the mouse and report the program's frame switches.
    ActivityMonitor::SetMaker(&MoveActivityMeter::Make);
    GameReport::SetFrameSwitchCounter({&ReadFrameSwitches, &ResetFrameSwitches});
    // Their reports carry the score of the game's thinking times.
    GameReport::SetCheatingScorer(&CheatingAnalyzer::ScoreTimesOnly);
}

// ---- the link ----

namespace {

// The session chat's lines of the game: normal weight, the system's colour code.
constexpr std::int16_t kTextWeight = 400;
constexpr std::int16_t kTextColour = 14;

} // namespace

void GameSessionPlayServerGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    window_.SetDisplayFlags(flags);
}

std::uint32_t GameSessionPlayServerGameWinLink::GetDisplayFlags() const {
    return window_.GetDisplayFlags();
}

SessionGameKernel* GameSessionPlayServerGameWinLink::GetKernel() const {
    return window_.GetSessionKernel();
}

std::int32_t GameSessionPlayServerGameWinLink::ApplyPlayDisplayFlags() {
    return static_cast<std::int32_t>(window_.ApplyPlayDisplayFlags());
}

// Without the panes or a chat pane the line is dropped, not kept for later.
void GameSessionPlayServerGameWinLink::ShowText(const SString& text) {
    ObserverPaneSet* panes = window_.GetObserverPanes();
    if (SessionChatWin* chat = panes ? panes->GetChatPane() : nullptr)
        chat->AddLine(text, kTextWeight, kTextColour);
}

void GameSessionPlayServerGameWinLink::OnNextGame() {
    ObserverPaneSet* panes = window_.GetObserverPanes();
    // A dynamic_cast of null gives null, so this one test covers missing panes, a missing chat
    // pane and a chat pane of another kind.
    if (auto* chat = dynamic_cast<PlayServerChatWin*>(panes ? panes->GetChatPane() : nullptr))
        chat->NameOpponent();
    window_.AskOpponentProfile();
}

void GameSessionPlayServerGameWinLink::SignalOpponent(bool on) {
    window_.SignalOpponent(on);
}

void GameSessionPlayServerGameWinLink::SignalClock(bool on) {
    window_.SignalClock(on);
}

// ---- the window ----

PlayServerGameWin::PlayServerGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session)
    : SessionGameWin(parent, frame, session, SString("PlayServer")) {
    if (PlayGameSession* play = GetPlaySession()) {
        playLink_ = std::make_unique<GameSessionPlayServerGameWinLink>(*this);
        // The session holds a plain pointer to a link that this window owns; the destructor takes
        // it back before the link is freed.
        play->SetPlayWindowLink(playLink_.get());
        SetDisplayFlags(play->GetPlayDisplayFlags());
    }
    ticker_.window = this;
    profileTarget_.window = this;
    // Started last: OnTick uses the ticker's window pointer without a test, so it must be set
    // before the first tick.
    tick_.Start(Link(&ticker_, static_cast<Link::Function>(&Ticker::OnTick)), kTickMs);
}

PlayServerGameWin::~PlayServerGameWin() {
    // Ticks end before anything else is taken down, so none reaches the session through a
    // half-destroyed window.
    tick_.Stop();
    toolBar_.reset();
    if (PlayGameSession* play = GetPlaySession())
        play->SetPlayWindowLink(nullptr);
}

// Null both without a session and with a session that is not a played one.
PlayGameSession* PlayServerGameWin::GetPlaySession() const {
    return dynamic_cast<PlayGameSession*>(GetSession());
}

PlayServerGameKernel* PlayServerGameWin::GetServerKernel() const {
    return dynamic_cast<PlayServerGameKernel*>(GetKernel());
}

// A derived window can override this to supply its own kind of kernel; CreateGameKernel attaches
// the callbacks afterwards either way. The session passed on may be null.
std::unique_ptr<PlayServerGameKernel>
PlayServerGameWin::MakeServerKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    return std::make_unique<PlayServerGameKernel>(game, ownsGame, &link, ClockTicks(),
                                                  GetPlaySession(),
                                                  std::make_unique<WindowClockTimer>());
}

std::unique_ptr<GameDocument::GameKernel>
PlayServerGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    std::unique_ptr<PlayServerGameKernel> kernel = MakeServerKernel(game, ownsGame, link);
    kernel->finishedDisplay = [this] { ShowFinished(); };
    // A fast game is played on the screen: the electronic board closes after the user's move.
    PlayServerGameKernel* own = kernel.get();
    // The callback holds the plain pointer because ownership leaves this function on return. It is
    // stored in the kernel itself, so the pointer is valid as long as the callback is. The board
    // is stopped only if it serves this kernel, so another game's board keeps running; the bound
    // mark is cleared in both cases.
    kernel->closeElectronicBoard = [own] {
        if (IsElectronicBoardOf(own))
            StopElectronicBoard();
        own->SetElectronicBoardBound(false);
    };
    kernel->chatSink = [this](const SString& text) {
        if (GameSession* session = GetSession())
            session->ShowText(text);
    };
    return kernel;
}

long PlayServerGameWin::Ticker::OnTick(void*) {
    window->OnTick();
    return 0;
}

void PlayServerGameWin::OnTick() {
    if (PlayGameSession* play = GetPlaySession())
        play->OnTimerTick();
}

void PlayServerGameWin::CreateToolBar() {
    auto* frame = dynamic_cast<PlayServerFrameWnd*>(GetFrame());
    RZReBar* rebar = frame ? frame->GetReBar() : nullptr;
    // A second call changes nothing. Outside a played game's frame, or before the rebar has a
    // window handle to act as parent, no tool bar is made and signalSink_ stays as it was.
    if (toolBar_ || !rebar || !rebar->m_hWnd)
        return;
    toolBar_ = std::make_unique<PlayServerToolBar>(this, false);
    toolBar_->ChangeSizePixel(toolBar_->GetMaxSize());
    plat::SetParent(toolBar_->GetHWND(), rebar->m_hWnd);
    rebar->AddToolBar(toolBar_->GetPCToolBarCtrl(), plat::RBBS_GRIPPERALWAYS);
    toolBar_->Show();
    // The sink takes (bit, on) while SetSignal takes (on, bit), so the arguments change places
    // here.
    signalSink_ = [this](int bit, bool on) {
        toolBar_->SetSignal(on, static_cast<std::uint32_t>(bit));
    };
}

void PlayServerGameWin::AfterPanesCreated() {
    SessionGameWin::AfterPanesCreated();
    CreateToolBar();
    if (PlayGameSession* play = GetPlaySession())
        SetBoardFlipped(play->IsUserBlack());
    AskOpponentProfile();
    // Comes last because it lets the session run, and the session may signal at once: a signal
    // that arrives before CreateToolBar has set the sink is lost.
    OnBoardReady(true);
}

void PlayServerGameWin::AskOpponentProfile() {
    if (GetOpponentPane())
        RequestOpponentProfile(
            Link(&profileTarget_, static_cast<Link::Function>(&ProfileTarget::OnProfile)));
}

void PlayServerGameWin::RequestOpponentProfile(const Link& callback) {
    if (PlayGameSession* play = GetPlaySession())
        play->RequestOpponentInfo(callback);
}

// A null profile is ignored and leaves the pane as it is.
long PlayServerGameWin::ProfileTarget::OnProfile(void* profile) {
    if (window && profile)
        window->ShowOpponentProfile(*static_cast<const PlayerProfile*>(profile));
    return 0;
}

void PlayServerGameWin::ShowOpponentProfile(const PlayerProfile& profile) {
    // Looked up again here because the answer comes through a callback, apart from the check made
    // when asking.
    OpponentInfoWin* pane = GetOpponentPane();
    if (!pane)
        return;
    OpponentRecord record;
    record.name = profile.name;
    record.secondLine = profile.firstName;
    // The space is added only between two names: first name A and last name B give "A B", while B
    // alone gives "B" without a leading blank.
    if (profile.lastName.Len() > 0)
        record.secondLine +=
            (record.secondLine.Len() > 0 ? SString(" ") : SString()) + profile.lastName;
    record.thirdLine = profile.rank.GetFullName();
    if (!profile.picture.empty())
        record.picture.ConstructFromJPEGData(profile.picture.data(),
                                             static_cast<int>(profile.picture.size()));
    pane->OnOpponentInfo(&record);
}

void PlayServerGameWin::OnBoardReady(bool on) {
    if (!on || boardReady_)
        return;
    // Set before the session is called, so a repeated report from inside that call returns at
    // once. It is also set without a session, as QueryClose refuses an ordinary close until it is.
    boardReady_ = true;
    // A window without a session shows its game as any game window does.
    PlayGameSession* play = GetPlaySession();
    if (!play)
        return;
    ApplyPlayDisplayFlags();
    play->OnBoardReady(true);
}

int PlayServerGameWin::GetOwnPlayingMode() const {
    const LobbyManager* manager = GetLobbyManager();
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own ? own->modeSettings.mode : PlayingModeSettings::kHuman;
}

BookInGameWindow* PlayServerGameWin::CreateBookPane() {
    if (GetOwnPlayingMode() != PlayingModeSettings::kCentaur)
        return nullptr;
    return SessionGameWin::CreateBookPane();
}

// Picks the whole flag set by the own playing mode: 1 takes the computer set, 2 the centaur set,
// and any other value the session's flags, or kPlayFlags without a session. The set is not merged
// with the current flags, unlike in ShowFinished.
std::uint32_t PlayServerGameWin::ApplyPlayDisplayFlags() {
    const int mode = GetOwnPlayingMode();
    std::uint32_t flags = kComputerFlags;
    if (mode == PlayingModeSettings::kCentaur)
        flags = kCentaurFlags;
    else if (mode != PlayingModeSettings::kComputer) {
        const PlayGameSession* play = GetPlaySession();
        flags = play ? play->GetPlayDisplayFlags() : PlayGameSession::kPlayFlags;
    }
    SetDisplayFlags(flags);
    return flags;
}

void PlayServerGameWin::ShowFinished() {
    // Adds to the flags in force: the computer set 0x01260888 becomes 0x012E888C.
    SetDisplayFlags(GetDisplayFlags() | kFinishedFlags);
    if (PlayServerGameKernel* kernel = GetServerKernel())
        kernel->StopClock();
}

// Lights or clears the draw button (bit 1); SignalClock does the same for the abort button (bit
// 2). Without a sink both do nothing.
void PlayServerGameWin::SignalOpponent(bool on) {
    if (signalSink_)
        signalSink_(kDrawSignal, on);
}

void PlayServerGameWin::SignalClock(bool on) {
    if (signalSink_)
        signalSink_(kAbortSignal, on);
}

bool PlayServerGameWin::MayCloseQuietly() const {
    const PlayGameSession* play = GetPlaySession();
    return boardReady_ && (!play || play->MayCloseQuietly());
}

// This acts as well as asks: when it answers true, the abort or the resignation may already be
// under way. The cases are tried in order: quiet close, abort, resignation, and a plain close if
// none applies. Answering No returns false and leaves the game untouched.
bool PlayServerGameWin::QueryClose() {
    // A program told to end asks nothing: the game goes as Yes to the questions takes it, so
    // that the server ends it for the opponent as it does after a Quit from the menu.
    const bool ending = FeedBackManager::IsTerminationRequested();
    if (!boardReady_)
        return ending;
    PlayGameSession* play = GetPlaySession();
    if (!play || play->MayCloseQuietly())
        return true;
    if (play->MayAbortAtOnce()) {
        // While the program is ending, the left operand is false, so the question is skipped but
        // the abort below still goes out.
        if (!ending && !AskYesNo(GetMessageText(kMsgAbortQuestion), 0))
            return false;
        play->OfferAbort();
        return true;
    }
    if (play->IsSentOk()) {
        if (!ending && !AskYesNo(GetMessageText(kMsgResignQuestion), 0))
            return false;
        // Calls the kernel directly, because the window's own Resign would put a second question
        // to the user.
        if (PlayServerGameKernel* kernel = GetServerKernel())
            kernel->Resign();
        return true;
    }
    return true;
}

bool PlayServerGameWin::IsCloseBlocked() {
    // The base class is asked first; if it already blocks the close, QueryClose does not run and
    // so neither asks nor gives up the game.
    return SessionGameWin::IsCloseBlocked() || !QueryClose();
}

bool PlayServerGameWin::Resign() {
    PlayServerGameKernel* kernel = GetServerKernel();
    // Without a kernel no question appears; after Cancel nothing is resigned. Both answer false.
    if (!kernel || !AskOkCancel(GetPlainMessageText(kMsgResigning)))
        return false;
    kernel->Resign();
    return true;
}

std::unique_ptr<SessionChatWin> PlayServerGameWin::CreateChatPane() {
    auto pane = std::make_unique<PlayServerChatWin>(
        std::make_unique<SessionChatWinLinkTempl<SessionGameWin>>(*this), this);
    pane->CreateChildren();
    return pane;
}
