/*
 * Connects the menu and toolbar commands of a watch session window to the session behind it, for
 * the chairman, the system operator and the spectator. The condition methods get the window as a
 * parameter and go through WatchSessionOf, while the Execute methods look up window, session and
 * lobby again through WatchGameCommand and return false when one they need is absent. The work
 * itself is left to WatchSession, WatchGameWin, LobbyManager or the live control. Commands that
 * need a number or a rank ask through two replaceable questions shared by the whole program.
 * AddWatchCommands fills a command manager, and InstallWatchGameCommands passes that function to
 * the frame class.
 */
#include "app/playwindow/watchwin/watchgamecommands.h"

#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/playwindow/watchwin/livecontrol.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "platform/system/uiservice.h"

#include <memory>

namespace {

// Upper limit, in seconds, of the move delay question; the lower limit is 0.
constexpr std::int32_t kMostMoveDelay = 25;
constexpr std::int32_t kMsgApplaudRelayText = 2421;
constexpr std::int32_t kMsgApplaudRelayTip = 2422;

// Holds the number question for the whole program. It starts as AskNumberInPlace and its setter
// replaces null by that default, so callers may call it without a check.
WatchNumberQuestion& NumberQuestion() {
    static WatchNumberQuestion question = &AskNumberInPlace;
    return question;
}

// Unlike the number question this one may be null, which tells AskRank to ask for a plain number
// instead.
WatchRankQuestion& RankQuestion() {
    static WatchRankQuestion question = nullptr;
    return question;
}

// Returns false on cancel. On the number path rank is then left as it was, because the answer goes
// into a local first; an installed rank question works on the caller's variable directly.
bool AskRank(std::int32_t& rank, const SString& title) {
    if (RankQuestion())
        return RankQuestion()(rank, title);
    // The number question works on a long. Its limits, 0 to kHighestRank, are what keep the
    // conversion back to 32 bits harmless.
    long value = rank;
    if (!NumberQuestion()(title, value, 0, EnableChatCmd::kHighestRank))
        return false;
    rank = static_cast<std::int32_t>(value);
    return true;
}

// Null for a window of another kind as well as for a watch window without a session, so one null
// check in the callers covers both cases.
WatchSession* WatchSessionOf(PlayGameWin& window) {
    auto* watch = dynamic_cast<WatchGameWin*>(&window);
    return watch ? watch->GetWatchSession() : nullptr;
}

// A session without a host counts as no guest, and IsSysop likewise as no system operator. Without
// a host the player queries therefore stay open, while restart and chat permission are refused.
bool IsGuest(const WatchSession& session) {
    return session.GetHost() && session.GetHost()->IsGuest();
}

bool IsSysop(const WatchSession& session) {
    return session.GetHost() && session.GetHost()->IsSysop();
}

} // namespace

// Null brings back AskNumberInPlace. The change applies to every later question in all windows
// until it is set again.
void SetWatchNumberQuestion(WatchNumberQuestion question) {
    NumberQuestion() = question ? question : &AskNumberInPlace;
}

void SetWatchRankQuestion(WatchRankQuestion question) {
    RankQuestion() = question;
}

// ---- WatchGameCommand ----

bool WatchGameCommand::Bind() {
    // The base class binds first and the frame is looked at only if that succeeded. A null frame
    // or one of another class makes the cast null, so the binding fails.
    return Command::Bind() && dynamic_cast<WatchGameFrameWnd*>(frame) != nullptr;
}

WatchGameWin* WatchGameCommand::GetWatchWindow() const {
    return dynamic_cast<WatchGameWin*>(GetWindow());
}

WatchSession* WatchGameCommand::GetWatchSession() const {
    WatchGameWin* window = GetWatchWindow();
    return window ? window->GetWatchSession() : nullptr;
}

LobbyManager* WatchGameCommand::GetLobbyManager() const {
    WatchGameWin* window = GetWatchWindow();
    return window ? window->GetLobbyManager() : nullptr;
}

// ---- the chairman's commands ----

bool ClaimExclusiveFocusCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && session->IsChairman();
}

bool ClaimExclusiveFocusCmd::Execute() {
    WatchSession* session = GetWatchSession();
    if (!session)
        return false;
    session->ClaimFocus();
    return true;
}

// Without a session the text is the unplug one, as it is while following. Text, tooltip and
// Execute all decide by IsFollowing and must stay in step, or the command would announce the
// opposite of what it does.
SString ServerUnplugTransmissionCmd::GetText() const {
    const WatchSession* session = GetWatchSession();
    return GetPlainMessageText(!session || session->IsFollowing() ? kMsgUnplug : kMsgReplug);
}

SString ServerUnplugTransmissionCmd::GetToolTip() const {
    const WatchSession* session = GetWatchSession();
    return GetPlainMessageText(!session || session->IsFollowing() ? kMsgUnplugTip : kMsgReplugTip);
}

bool ServerUnplugTransmissionCmd::Execute() {
    WatchGameWin* window = GetWatchWindow();
    WatchSession* session = GetWatchSession();
    if (!window || !session)
        return false;
    // The switch goes through the window, not straight to the session: a following window takes
    // control, any other resumes following.
    if (session->IsFollowing())
        window->TakeControl();
    else
        window->ResumeFollowing();
    return true;
}

bool CheatingAnalysisCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && !session->HasRelayUser();
}

bool CheatingAnalysisCmd::Execute() {
    WatchSession* session = GetWatchSession();
    // The session's live control may be absent or of another class; the cast turns both into null
    // and the command reports failure.
    auto* live = session ? dynamic_cast<LiveControl*>(session->GetLiveControl()) : nullptr;
    if (!live)
        return false;
    // Running the command again does not switch the analysis off: an active control is left alone
    // and the result is still true.
    if (!live->IsActive())
        live->Activate();
    return true;
}

bool RestartTournGameCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && IsSysop(*session);
}

bool RestartTournGameCmd::Execute() {
    WatchSession* session = GetWatchSession();
    SessionGameKernel* kernel = session ? session->GetKernel() : nullptr;
    if (!kernel)
        return false;
    // Anything but OK ends the command before a message is built, so nothing reaches the session.
    if (plat::GetUiService().MessageBox(nullptr, GetMessageText(kMsgRestartQuestion).GetStr(), "",
                                        plat::MB_OKCANCEL | plat::MB_ICONQUESTION) != plat::IDOK)
        return false;
    // The board's game with its result open: session id 0, then 1 and 0, then the game.
    GameWithCursor copy(kernel->GetGame(), kernel->GetCursor(), 0);
    // The open result must be set before WritePayload puts the record into the message stream, and
    // sending comes last because it needs the filled message.
    copy.game->header.SetResult(3);
    GameRecord record(&copy, 0);
    UserDataMessage message(kRestartSubType);
    record.WritePayload(message.GetStream());
    session->SendMessageWithValue(message, 1);
    return true;
}

bool SendRefreshedGameCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && session->IsFollowing() && session->IsChairman();
}

bool SendRefreshedGameCmd::Execute() {
    WatchSession* session = GetWatchSession();
    return session && session->RefreshBroadcast();
}

bool SetLiveTimeCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    // The host is checked before its rank is read; a session without one fails the condition.
    // Following, chairmanship and a rank of at least kLowestRank are all required.
    return session && session->IsFollowing() && session->IsChairman() && session->GetHost() &&
           session->GetHost()->GetOwnRankCode() >= kLowestRank;
}

bool SetLiveTimeCmd::Execute() {
    WatchSession* session = GetWatchSession();
    if (!session)
        return false;
    // The question opens with 1 hour each time, as the last answer is not kept. A cancel sends
    // nothing but still returns true, so the command counts as carried out.
    long hours = 1;
    if (!NumberQuestion()(SString("Set Live Time [h]"), hours, 0, WatchSession::kMostLiveTimeHours))
        return true;
    session->SendLiveTime(static_cast<std::int32_t>(hours));
    return true;
}

bool ServerTransmitPgnCmd::IsChecked() const {
    const WatchSession* session = GetWatchSession();
    return session && session->HasPgnTransmission();
}

bool ServerTransmitPgnCmd::Execute() {
    WatchSession* session = GetWatchSession();
    // Returns what the toggle reports, so false can also mean that the user gave up the address
    // question.
    return session && session->TogglePgnTransmission();
}

bool RoomSetMovesCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && session->MaySetRoomMoves();
}

bool RoomSetMovesCmd::Execute() {
    WatchSession* session = GetWatchSession();
    return session && session->SetRoomMoves();
}

bool TogglePublishPGNCmd::IsChecked() const {
    WatchGameWin* window = GetWatchWindow();
    return window && window->IsPublishPgnPaneShown();
}

bool TogglePublishPGNCmd::Execute() {
    WatchGameWin* window = GetWatchWindow();
    if (!window)
        return false;
    window->TogglePublishPgnPane();
    return true;
}

bool WatchShowManualClockCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanShowManualClock();
}

bool WatchShowManualClockCmd::IsChecked() const {
    WatchGameWin* window = GetWatchWindow();
    return window && window->IsManualClockInputOpen();
}

bool WatchShowManualClockCmd::Execute() {
    WatchGameWin* window = GetWatchWindow();
    if (!window)
        return false;
    window->ToggleManualClockInput();
    return true;
}

bool SetSendActionDelayCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && session->IsChairman();
}

bool SetSendActionDelayCmd::Execute() {
    WatchSession* session = GetWatchSession();
    ChessParams* chess = GetChessSettings();
    if (!session)
        return false;
    // Without chess settings the question starts at 0 and the answer reaches only the session.
    // With them, a stored 5 answered by 10 makes 10 both the setting and the session's delay; a
    // cancel changes neither.
    long seconds = chess ? chess->SendActionDelay : 0;
    if (!NumberQuestion()(SString("Set Move Delay [s]"), seconds, 0, kMostMoveDelay))
        return true;
    if (chess)
        chess->SendActionDelay = static_cast<std::int32_t>(seconds);
    session->SetSendDelay(static_cast<std::int32_t>(seconds));
    return true;
}

bool EnableChatCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    return session && IsSysop(*session);
}

bool EnableChatCmd::Execute() {
    WatchGameWin* window = GetWatchWindow();
    WatchSession* session = GetWatchSession();
    if (!window || !session)
        return false;
    // Works on a local value, so a cancelled question leaves the window's rank alone. After an
    // answer the rank is sent and then kept in the window as the starting value of the next
    // question.
    std::int32_t rank = window->chatRank;
    if (!AskRank(rank, GetMessageText(kMsgMinRankTitle)))
        return true;
    session->SendChatPermission(rank);
    window->chatRank = rank;
    return true;
}

// ---- the spectator's commands ----

SString ApplaudeWhiteCmd::GetToolTip() const {
    const WatchSession* session = GetWatchSession();
    return session && session->HasRelayUser() ? GetPlainMessageText(kMsgApplaudRelayTip)
                                              : WatchGameCommand::GetToolTip();
}

bool ApplaudeWhiteCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    // The reference cast throws std::bad_cast for a window that is no SessionGameWin, so the
    // condition may only be asked of session windows. A missing lobby does not forbid applause; an
    // existing one must permit it.
    const LobbyManager* lobby = dynamic_cast<SessionGameWin&>(window).GetLobbyManager();
    return session && !session->IsChairman() && (!lobby || lobby->MayUseSessionFeatures());
}

bool ApplaudeWhiteCmd::Execute() {
    WatchSession* session = GetWatchSession();
    if (!session)
        return false;
    // With a relay user this command applauds that user instead of White, which is why the tooltip
    // changes too and the command for Black is withheld.
    if (session->HasRelayUser())
        session->ApplaudRelayUser();
    else
        session->ApplaudWhite();
    return true;
}

bool ApplaudeBlackCmd::ExtraCondition(PlayGameWin& window) const {
    const WatchSession* session = WatchSessionOf(window);
    const LobbyManager* lobby = dynamic_cast<SessionGameWin&>(window).GetLobbyManager();
    return session && !session->IsChairman() && !session->HasRelayUser() &&
           (!lobby || lobby->MayUseSessionFeatures());
}

bool ApplaudeBlackCmd::Execute() {
    WatchSession* session = GetWatchSession();
    // Repeats the relay test of the condition, so a direct call cannot applaud Black either while
    // a relay user is present.
    if (!session || session->HasRelayUser())
        return false;
    session->ApplaudBlack();
    return true;
}

namespace {

// Shared by both player information commands: open to spectators who are not guests. The lobby is
// not tested here; Execute returns false without one.
bool MayQueryPlayers(PlayGameWin& window) {
    const WatchSession* session = WatchSessionOf(window);
    return session && !session->IsChairman() && !IsGuest(*session);
}

bool MayEvaluatePlayers(PlayGameWin& window) {
    const WatchSession* session = WatchSessionOf(window);
    const LobbyManager* lobby = dynamic_cast<SessionGameWin&>(window).GetLobbyManager();
    // Stricter than applause: here a missing lobby means no, since the evaluation is carried out
    // by the lobby.
    return session && !session->IsChairman() && lobby && lobby->MayEvaluate();
}

} // namespace

bool PlayerInfoWhiteCmd::ExtraCondition(PlayGameWin& window) const {
    return MayQueryPlayers(window);
}

bool PlayerInfoWhiteCmd::Execute() {
    WatchSession* session = GetWatchSession();
    LobbyManager* lobby = GetLobbyManager();
    if (!session || !lobby)
        return false;
    lobby->QueryPlayerById(session->GetWhiteId());
    return true;
}

bool PlayerInfoBlackCmd::ExtraCondition(PlayGameWin& window) const {
    return MayQueryPlayers(window);
}

bool PlayerInfoBlackCmd::Execute() {
    WatchSession* session = GetWatchSession();
    LobbyManager* lobby = GetLobbyManager();
    if (!session || !lobby)
        return false;
    lobby->QueryPlayerById(session->GetBlackId());
    return true;
}

bool EvaluateWhiteCmd::ExtraCondition(PlayGameWin& window) const {
    return MayEvaluatePlayers(window);
}

bool EvaluateWhiteCmd::Execute() {
    WatchSession* session = GetWatchSession();
    LobbyManager* lobby = GetLobbyManager();
    if (!session || !lobby)
        return false;
    lobby->EvaluatePlayer(session->GetWhiteId());
    return true;
}

bool EvaluateBlackCmd::ExtraCondition(PlayGameWin& window) const {
    return MayEvaluatePlayers(window);
}

bool EvaluateBlackCmd::Execute() {
    WatchSession* session = GetWatchSession();
    LobbyManager* lobby = GetLobbyManager();
    if (!session || !lobby)
        return false;
    lobby->EvaluatePlayer(session->GetBlackId());
    return true;
}

// ---- the registry ----

WatchGameCommandMgr::WatchGameCommandMgr() {
    AddWatchCommands(*this);
}

// Takes any command manager, so the registry class above and the watch frame can share one list.
// Each command is handed over with its ownership; a new command class has to be added here to
// become available through either.
void WatchGameCommandMgr::AddWatchCommands(CommandManager& commands) {
    commands.AddCommand(std::make_unique<ClaimExclusiveFocusCmd>());
    commands.AddCommand(std::make_unique<ServerUnplugTransmissionCmd>());
    commands.AddCommand(std::make_unique<CheatingAnalysisCmd>());
    commands.AddCommand(std::make_unique<SendRefreshedGameCmd>());
    commands.AddCommand(std::make_unique<SetLiveTimeCmd>());
    commands.AddCommand(std::make_unique<ServerTransmitPgnCmd>());
    commands.AddCommand(std::make_unique<EnableChatCmd>());
    commands.AddCommand(std::make_unique<RoomSetMovesCmd>());
    commands.AddCommand(std::make_unique<ApplaudeWhiteCmd>());
    commands.AddCommand(std::make_unique<ApplaudeBlackCmd>());
    commands.AddCommand(std::make_unique<PlayerInfoBlackCmd>());
    commands.AddCommand(std::make_unique<PlayerInfoWhiteCmd>());
    commands.AddCommand(std::make_unique<EvaluateWhiteCmd>());
    commands.AddCommand(std::make_unique<EvaluateBlackCmd>());
    commands.AddCommand(std::make_unique<SetSendActionDelayCmd>());
    commands.AddCommand(std::make_unique<RestartTournGameCmd>());
    commands.AddCommand(std::make_unique<TogglePublishPGNCmd>());
    commands.AddCommand(std::make_unique<WatchShowManualClockCmd>());
}

void InstallWatchGameCommands() {
    // Passes only the function's address; no command is created by this line.
    WatchGameFrameWnd::SetWatchCommandsAdder(&WatchGameCommandMgr::AddWatchCommands);
}
