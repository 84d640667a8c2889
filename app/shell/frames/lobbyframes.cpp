/*
 * Connects the online lobby to the program's shell: it installs the makers of the lobby's panes,
 * runs the lobby frames and turns menu and tool-bar ids into commands. An id arrives in OnCmdMsg,
 * MakeCommand builds a fresh command for it from a static map, and the command reaches its work
 * along the chain frame, LobbyWin, LobbyManager. A link of that chain can be null, so it is looked
 * up anew and tested at each use. The command managers hold their own registered set beside the
 * maps. InstallLobbyPaneMakers belongs before the first lobby builds its panes, and GoOnline needs
 * a lobby that already has its manager.
 */
#include "app/shell/frames/lobbyframes.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/variantbookkinds.h"
#include "app/db/manager/dbmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/messagekind.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/simul.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/startgamedata.h"
#include "app/online/models/watchsession.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/thalers/shopaddress.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"
#include "app/onlinewin/challenges/challengelistcontrol.h"
#include "app/onlinewin/challenges/invitationtabwin.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/gamelist/gamelistcontrol.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/mailwin/mailboxwin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/onlinewin/rooms/groupselectorwin.h"
#include "app/onlinewin/tournament/tournamentmanagerwin.h"
#include "app/panegrid/panes/htmlbrowseringridwin.h"
#include "app/settings/frameparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/command.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/mediapanecommands.h"
#include "app/shell/frames/sessionframes.h"
#include "app/shell/frames/worldmappanemaker.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/draw/color.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/menu.h"
#include "platform/system/clock.h"
#include "platform/system/sound.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <map>

namespace {

// "Challenge", the word the question about a challenge begins with.
constexpr std::int32_t kChallengeText = 2096;
// The word between the challenge's summary and the challenger's name in the question that Ask puts
// together.
constexpr std::int32_t kFromText = 1118;

} // namespace

// The kernel sits in a base class of its own so that it exists before CurrentPlayerListWin, the
// pane's other base, is given a reference to it. As an ordinary member of the pane it would be
// built after both bases, too late for that.
LobbyPlayerListKernelHolder::LobbyPlayerListKernelHolder(LobbyManager* manager)
    : kernel(std::make_unique<LobbyPlayerListKernel>(manager)) {}

// Defined here, where LobbyPlayerListKernel is a complete type, because the unique_ptr needs the
// full type to delete the kernel.
LobbyPlayerListKernelHolder::~LobbyPlayerListKernelHolder() = default;

// The holder has to stand ahead of CurrentPlayerListWin in the class's list of bases. C++ builds
// bases in that order, whatever the order written here, and destroys them in reverse, so the list
// window also goes before the kernel it refers to.
LobbyPlayerListPane::LobbyPlayerListPane(LobbyWin& lobby, const SString& title)
    : LobbyPlayerListKernelHolder(lobby.GetLobbyManager()),
      CurrentPlayerListWin(&lobby, *kernel, title) {}

namespace {

// The event calendar as the challenges pane's second page.
InvitationTabWin::CalendarPage MakeCalendarPage(Window* parent, LobbyManager* manager) {
    auto calendar = std::make_unique<EventCalendarWin>(parent, manager);
    // Taken before the move below empties the unique_ptr. Both callbacks capture this bare
    // pointer, so they may be called only while page.window still owns the calendar.
    EventCalendarWin* pane = calendar.get();
    InvitationTabWin::CalendarPage page;
    page.window = std::move(calendar);
    page.refresh = [pane] { pane->Invalidate(); };
    page.request = [pane] { pane->RequestCalendar(); };
    return page;
}

// The lobby window a pane of the lobby stands in.
LobbyWin* LobbyWindowAbove(Window* window) {
    // The walk begins with the window itself and stops at the first LobbyWin or at null above the
    // topmost parent. A dynamic_cast of null gives null, so a window outside a lobby yields null
    // rather than an error.
    while (window && !dynamic_cast<LobbyWin*>(window))
        window = window->GetParent();
    return dynamic_cast<LobbyWin*>(window);
}

} // namespace

// Chooses the frame by elimination, so the order of the tests counts. A watch joined by invitation
// gets the shared frame even if it has several boards; a session that is no WatchSession, or one
// without multiBoard, gets the plain watch frame; what remains is a watch of many boards.
// QuarnLobbyWin gets this function as its session opener.
void OpenLobbySessionWindow(GameSession& session) {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    if (!frames)
        return;
    auto* watch = dynamic_cast<WatchSession*>(&session);
    if (watch && watch->IsJoinedByInvitation()) {
        frames->OpenSharedSessionFrame(&session);
        return;
    }
    if (!watch || !watch->multiBoard) {
        frames->OpenWatchGameFrame(&session);
        return;
    }
    // The chairman runs the broadcast and gets its frame, other users the watching one. Either may
    // fail to open, and the result is kept as a bool so that both cases share the fallback below.
    const bool onManyBoards = watch->IsChairman()
                                  ? frames->OpenMultiBroadcastFrame(session) != nullptr
                                  : frames->OpenMultiWatchFrame(session) != nullptr;
    if (onManyBoards)
        return;
    // The fallback shows a many-board watch in the single-board frame. Open is called on the
    // session only once that frame was made, so a failure here leaves the session unopened.
    if (frames->OpenWatchGameFrame(&session))
        watch->Open();
}

// A simul is the one kind of event with boards to open here: the cast gives null for other events,
// and the caller then gets false, as it does without a frame manager or when the frame could not
// be made.
bool OpenLobbyEventBoards(const EventBoardList& event) {
    auto* simul = dynamic_cast<Simul*>(event.event);
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    return simul && frames && frames->OpenSimulFrame(*simul) != nullptr;
}

namespace {

// The lobby's server game lists open only while no game frame is open.
bool IsLobbyGameFrameOpen() {
    const ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    // A missing frame manager counts as no open game frame, so it does not hold the server's game
    // lists back.
    return frames && frames->FindGameFrame() != nullptr;
}

} // namespace

// The setters belong to the classes and not to a window, so one call serves the lobbies opened
// afterwards. The makers capture nothing themselves: the lobby or parent window they work on comes
// in as an argument at the time of making.
void InstallLobbyPaneMakers() {
    // The lobby's lists leave their commands' texts in the program's action trail.
    LobbyPlayerListControl::SetActionRecorder(&Command::SetCurrentText);
    GroupSelectorWin::SetActionRecorder(&Command::SetCurrentText);
    GameListControl::SetActionRecorder(&Command::SetCurrentText);
    ChallengeListControl::SetActionRecorder(&Command::SetCurrentText);
    InvitationTabWin::SetCalendarMaker(&MakeCalendarPage);
    QuarnLobbyWin::SetSessionOpener(&OpenLobbySessionWindow);
    LobbyManagerLobbyWinLink::SetEventBoardsOpener(&OpenLobbyEventBoards);
    QuarnLobbyWin::SetGameFrameProbe(&IsLobbyGameFrameOpen);
    LobbyPaneFactory::SetMaker(LobbyPaneKind::Tournament, &MakeTournamentManagerPane);
    LobbyChatTabWin::SetMailboxMaker([](Window* parent, int mode) -> std::unique_ptr<Window> {
        // The mailbox maker is given just a parent window, so the lobby is searched for once,
        // while the mailbox is made. The callback below keeps that result and asks it for the
        // manager at each call; outside a lobby it answers null.
        LobbyWin* lobby = LobbyWindowAbove(parent);
        return std::make_unique<MailboxWin>(
            parent, mode, [lobby] { return lobby ? lobby->GetLobbyManager() : nullptr; });
    });
    LobbyPaneFactory::SetMaker(
        LobbyPaneKind::PlayerList,
        [](LobbyWin& lobby, const SString& title) -> std::unique_ptr<Window> {
            return std::make_unique<LobbyPlayerListPane>(lobby, title);
        });
    LobbyPaneFactory::SetMaker(LobbyPaneKind::Chat,
                               [](LobbyWin& lobby, const SString&) -> std::unique_ptr<Window> {
                                   // The chats' filters and colours are the online settings'.
                                   if (ChessApp* app = GetChessApp())
                                       BindChatSettings(app->GetGameServerParams());
                                   // The chat gets a callback instead of a manager pointer and so
                                   // sees whichever manager the lobby has at the moment of the
                                   // call. It holds the lobby by reference, which works because
                                   // the chat window is a child of that lobby.
                                   return std::make_unique<LobbyChatTabWin>(
                                       &lobby, [&lobby] { return lobby.GetLobbyManager(); });
                               });
    LobbyPaneFactory::SetMaker(
        LobbyPaneKind::Rooms, [](LobbyWin& lobby, const SString&) -> std::unique_ptr<Window> {
            return std::make_unique<GroupSelectorWin>(&lobby, lobby.GetLobbyManager());
        });
    LobbyPaneFactory::SetMaker(
        LobbyPaneKind::Challenges, [](LobbyWin& lobby, const SString&) -> std::unique_ptr<Window> {
            auto pane = std::make_unique<InvitationTabWin>(&lobby);
            // The calendar belongs to the tab window; the lobby is merely told where it is. The
            // cast finds it because MakeCalendarPage, installed above, puts an EventCalendarWin
            // there; a calendar page of another type would hand the lobby null.
            lobby.SetEventCalendar(dynamic_cast<EventCalendarWin*>(&pane->GetCalendar()));
            return pane;
        });
    LobbyPaneFactory::SetMaker(
        LobbyPaneKind::GameList,
        [](LobbyWin& lobby, const SString& title) -> std::unique_ptr<Window> {
            return std::make_unique<CurrentGameListWin>(&lobby, title);
        });
    InstallWorldMapPaneMaker();
    LobbyPaneFactory::SetMaker(LobbyPaneKind::InfoBrowser,
                               [](LobbyWin& lobby, const SString&) -> std::unique_ptr<Window> {
                                   return std::make_unique<HTMLBrowserInGridWin>(&lobby);
                               });
}

// Works in three steps: collect the challengers still waiting for an answer, ask about those not
// asked before, then forget the ids that no longer wait. For example, with asked_ holding 7 and
// challenges waiting from 7 and 9, only 9 leads to a question and asked_ becomes 7 and 9. Once the
// challenge of 7 is gone, the next change event drops 7, and a new challenge from 7 is asked about
// again.
void LobbyChallengeAsker::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (!event || !event->IsLobbyEvent() || event->lobbyKind != LobbyEvent::kChallengesChanged)
        return;
    const ChallengeItemList& challenges = *manager_.GetChallengeList();
    std::set<std::int32_t> waiting;
    for (std::int32_t row = 0; row < challenges.GetCount(); ++row) {
        const ChallengeItem& challenge = *challenges.GetItem(row);
        // A challenge of another player to the user, not yet answered.
        if (challenge.GetState() != 0 || challenge.challengerId == manager_.GetOwnId() ||
            challenge.IsOpenSeek())
            continue;
        waiting.insert(challenge.challengerId);
        // The second part of insert's result is true only for an id that was not in the set. A
        // repeated event, or two challenges from one player in the list, therefore posts a single
        // question.
        if (asked_.insert(challenge.challengerId).second) {
            // The posted task runs later, when the list may have changed and a reference into it
            // may no longer be good, so the task carries a copy of the item.
            const ChallengeItem copy = challenge;
            manager_.PostToUiThread([this, copy](LobbyManager&) { Ask(copy); });
        }
    }
    // A challenger whose challenge went may challenge again.
    std::erase_if(asked_, [&](std::int32_t id) { return waiting.count(id) == 0; });
}

// Runs from the posted task, some time after the event. The challenge is looked up again because
// it may have been withdrawn or answered meanwhile; a missing item or a state other than 0 ends
// the matter without a question.
void LobbyChallengeAsker::Ask(const ChallengeItem& challenge) {
    const ChallengeItem* stored =
        manager_.GetChallengeList()->FindByChallenger(challenge.challengerId);
    if (!stored || stored->GetState() != 0)
        return;
    // The list can change while the question stands on the screen. Accept and decline therefore
    // work with a copy taken before asking, not with the pointer into the list.
    const ChallengeItem current = *stored;
    SString question = GetMessageText(kChallengeText);
    question += ": ";
    SString summary = current.GetSummary();
    // Trailing blanks go first and one blank is added after them, so a summary of "5 min  " is
    // followed by exactly one space before the from-word.
    question += summary.EraseTrailingChars(' ');
    question += " ";
    question += GetMessageText(kFromText);
    question += " ";
    question += manager_.GetUserName(current.challengerId);
    question += ". Accept?";
    if (manager_.AskYesNo(question))
        manager_.AcceptChallenge(current);
    else
        manager_.DeclineChallenge(current);
}

QuarnLobbyFrameWnd::QuarnLobbyFrameWnd(std::unique_ptr<FrameFactory> factory, const SString& user)
    : LobbyFrameWnd(std::move(factory)), user_(user) {}

// Covers a frame destroyed without passing through OnBeforeRemove. The call has to be made here in
// the body, while asker_ and the parts of the base frame still exist.
QuarnLobbyFrameWnd::~QuarnLobbyFrameWnd() {
    LeaveServer();
}

// The presence of asker_ doubles as the mark that the frame is online: a second call returns at
// once until LeaveServer has cleared it. Without a manager nothing is set up and no mark is left,
// so the call can be repeated once the lobby has one.
void QuarnLobbyFrameWnd::GoOnline(std::vector<LobbyServerEntry> servers, const SString& trustFile) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager || asker_)
        return;
    // Set on the clock class, so it is shared by the lobbies and captures no frame. The
    // application is looked up at each call; without one the user counts as just active, with 0
    // idle seconds.
    SystemLobbyClock::SetUserIdleSource([] {
        const RZApp* app = GetRZApp();
        return app ? app->GetUserIdleSeconds() : 0;
    });
    // The online settings: the account records staff make, and whether peers may link.
    auto* product = dynamic_cast<QuarnLobbyManager*>(manager);
    // These settings exist for the product's own kind of manager only. With another kind, or when
    // the application or its server parameters are missing, the block is skipped and going online
    // continues.
    if (ChessApp* app = GetChessApp(); product && app && app->GetGameServerParams()) {
        product->SetServerParams(app->GetGameServerParams());
        product->GetPeerManager()->SetListeningBlocked(app->GetGameServerParams()->blockP2P);
    }
    // The engine robot stops under the application's floating panel over this frame.
    if (product)
        product->SetPanel([this](bool show, const SString& title) {
            // Showing needs both an application and show being true, closing just the application.
            // The else branch tests app again because a null application also makes the first
            // condition fail.
            RZApp* app = GetRZApp();
            if (app && show)
                app->ShowPanel(GetHwnd(), title, SString(), true);
            else if (app)
                app->ClosePanel();
        });
    asker_ = std::make_unique<LobbyChallengeAsker>(*manager);
    // Handed over last, when the asker and the hooks above are in place, so that they are there
    // before the manager has a server to deal with.
    manager->SetServerList(std::move(servers));
    manager->SetTrustFile(trustFile);
}

LobbyManager* QuarnLobbyFrameWnd::GetLobbyManager() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby ? lobby->GetLobbyManager() : nullptr;
}

// The base frame is asked first and the manager only if the base agrees, so a refusal by the base
// spares the manager's check. A lobby without a manager has nothing online that could keep the
// frame open.
bool QuarnLobbyFrameWnd::CanClose() {
    LobbyManager* manager = GetLobbyManager();
    return LobbyFrameWnd::CanClose() && (!manager || manager->CanClose());
}

void QuarnLobbyFrameWnd::OnBeforeRemove() {
    LeaveServer();
}

namespace {

// Both runners are plain function pointers shared by all product frames. They are null until the
// program sets them, and ShowOptions and ShowServerSettings then answer false without running
// anything.
bool (*optionsRunner)() = nullptr;
bool (*serversRunner)() = nullptr;

} // namespace

void QuarnLobbyFrameWnd::SetOptionsRunner(bool (*runner)()) {
    optionsRunner = runner;
}

bool QuarnLobbyFrameWnd::ShowOptions() {
    return optionsRunner && optionsRunner();
}

void QuarnLobbyFrameWnd::SetServersRunner(bool (*runner)()) {
    serversRunner = runner;
}

bool QuarnLobbyFrameWnd::ShowServerSettings() {
    return serversRunner && serversRunner();
}

// The asker is destroyed before Disconnect, so it is no longer there for whatever the
// disconnecting sets off. This can run twice, from OnBeforeRemove and again from the destructor:
// resetting an empty pointer does nothing, and the manager is looked up afresh because it may be
// gone by then. With asker_ cleared, GoOnline can set the frame up again.
void QuarnLobbyFrameWnd::LeaveServer() {
    asker_.reset();
    if (LobbyManager* manager = GetLobbyManager()) {
        manager->Disconnect();
        manager->DropConnection();
    }
}

// ---- The lobby's commands ----

namespace {

// The catalog text of the reconnect line.
constexpr std::int32_t kMsgReconnecting = 1944;
// A room whose best game the session assistant follows.
constexpr std::uint32_t kBestGameRoomFlag = 0x1000;
// The kind of game the best-game command follows.
constexpr std::int32_t kBestGameKind = 300;
// The follow request and its sub-type.
constexpr std::uint16_t kFollowSubType = Wire(RoutedType::FollowPlayer);
// The broadcast dialog and the multi-broadcast chooser the program installed.
NewBroadcastCmd::Dialog& BroadcastDialog() {
    // Built at the first call and therefore ready whenever SetDialog is called, even during
    // start-up. It is empty until then, and NewBroadcastCmd tests for that before calling it.
    static NewBroadcastCmd::Dialog dialog;
    return dialog;
}
NewMultiBroadcastCmd::Chooser& MultiBroadcastChooser() {
    // Empty until SetChooser fills it; NewMultiBroadcastCmd::Execute gives up with false in that
    // case.
    static NewMultiBroadcastCmd::Chooser chooser;
    return chooser;
}

} // namespace

// Fills the fields of Command one by one for commands declared by plain numbers. The dialog
// argument just sets the ellipsis mark and opens nothing. The needs are a set of bits that Meets
// tests; 0 asks for nothing, not even a lobby.
LobbyCommand::LobbyCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                           std::int32_t toolTip, std::int32_t key, bool dialog, unsigned needs)
    : needs_(needs) {
    name = SString(commandName);
    commandId = command;
    textId = text;
    toolTipId = toolTip;
    keyNumber = key;
    hasEllipsis = dialog;
}

LobbyCommand::LobbyCommand(const CommandDeclaration& declaration, unsigned needs)
    : Command(declaration), needs_(needs) {}

// Binding succeeds on a lobby frame only. The base goes first, so frame is looked at only after
// the base has bound the command.
bool LobbyCommand::Bind() {
    return Command::Bind() && dynamic_cast<LobbyFrameWnd*>(frame) != nullptr;
}

// The frame the command is bound to comes first; if that is no lobby frame, the active frame is
// tried, so a command that has not been bound can still tell its state. The result is null when
// neither is a lobby frame, or when the frame has no lobby window yet.
LobbyWin* LobbyCommand::FindLobbyWin() const {
    auto* lobby = dynamic_cast<LobbyFrameWnd*>(frame);
    if (!lobby)
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            lobby = dynamic_cast<LobbyFrameWnd*>(frames->GetActiveFrame());
    return lobby ? lobby->GetLobbyWin() : nullptr;
}

LobbyWin* LobbyCommand::GetLobbyWin() const {
    return FindLobbyWin();
}

// Null means either no lobby window or a lobby without a manager. Callers need not tell the two
// apart, so one test of this result covers the whole chain.
LobbyManager* LobbyCommand::GetManager() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby ? lobby->GetLobbyManager() : nullptr;
}

// Gives 0 without a manager or a local player, so a test for a rank above 0 also refuses a user
// who is not logged in.
std::int32_t LobbyCommand::GetOwnRank() const {
    LobbyManager* manager = GetManager();
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own ? own->data.GetMemberRank().code : 0;
}

// Each bit that is set adds a condition. With kMember, rank 0 fails and rank 1 passes; with
// kStaff, rank 8 fails and rank 9 passes. Needs of 0 go through all the tests, even with no lobby
// present.
bool LobbyCommand::Meets(unsigned needs) const {
    if ((needs & kNeedsLobby) && !GetManager())
        return false;
    if ((needs & kNeedsMember) && GetOwnRank() <= 0)
        return false;
    return !(needs & kNeedsStaff) || GetOwnRank() > 8;
}

bool LobbyCommand::IsEnabled() const {
    return Command::IsEnabled() && Meets(needs_);
}

// Puts the user's own id into the message, or 0 when there is no manager. Such a message does not
// leave through SendOwn, which refuses to send without a manager.
SocketsMessage LobbyCommand::OwnMessage(std::uint16_t type, std::uint16_t subType) const {
    LobbyManager* manager = GetManager();
    SocketsMessage message(type, manager ? manager->GetOwnId() : 0, 1);
    message.subType = subType;
    return message;
}

bool LobbyCommand::SendOwn(const SocketsMessage& message) const {
    LobbyManager* manager = GetManager();
    if (!manager)
        return false;
    manager->Send(message, 0);
    return true;
}

// Leaves the name of a call in the lobby's record and reports whether there was a lobby to write
// to. Some commands return this when the object that would do their work is not there, so true
// does not mean that the work was done.
bool LobbyCommand::Note(const char* call) const {
    LobbyWin* lobby = GetLobbyWin();
    if (!lobby)
        return false;
    lobby->record.Note(call);
    return true;
}

namespace {

constexpr unsigned kLobby = LobbyCommand::kNeedsLobby;
constexpr unsigned kMember = LobbyCommand::kNeedsLobby | LobbyCommand::kNeedsMember;
// The member bit is not needed here, as a rank above 8 is also above 0.
constexpr unsigned kStaff = LobbyCommand::kNeedsLobby | LobbyCommand::kNeedsStaff;

} // namespace

ToggleServerPaneCmd::ToggleServerPaneCmd()
    : LobbyCommand("ToggleServerPane", 40060, 1486, 1487, 218, false, 0) {}
// Answers from the flag alone and does not ask for a lobby window; Execute makes that test itself
// and returns false without one.
bool ToggleServerPaneCmd::IsEnabled() const {
    return IsEnabledFlag();
}
bool ToggleServerPaneCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kRoomsPane);
}
bool ToggleServerPaneCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->TogglePane(LobbyWin::kRoomsPane);
}

ToggleGameListPaneCmd::ToggleGameListPaneCmd()
    : LobbyCommand("ToggleGameListPane", 40062, 1488, 1489, 219, false, 0) {}
// The command's needs are 0, so the base would enable it with no lobby at all; the test for the
// window is added here.
bool ToggleGameListPaneCmd::IsEnabled() const {
    return LobbyCommand::IsEnabled() && GetLobbyWin();
}
bool ToggleGameListPaneCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kGamesPane);
}
// Returns whether there was a lobby, not what the toggling did. ToggleServerPaneCmd differs in
// that it passes on the answer of TogglePane.
bool ToggleGameListPaneCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->TogglePaneOrTab(LobbyWin::kGamesPane);
    return lobby != nullptr;
}

ToggleChallengeListCmd::ToggleChallengeListCmd()
    : LobbyCommand("ToggleChallengeList", 40065, 1490, 1491, 220, false, kLobby) {}
// Beyond the manager that kLobby asks for, the lobby itself has a say and can refuse the toggle
// through MayToggleChallenges.
bool ToggleChallengeListCmd::IsEnabled() const {
    LobbyWin* lobby = GetLobbyWin();
    return LobbyCommand::IsEnabled() && lobby && lobby->MayToggleChallenges();
}
bool ToggleChallengeListCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kChallengesPane);
}
bool ToggleChallengeListCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->ToggleChallengesPane();
    return lobby != nullptr;
}

ToggleLobbyChatPaneCmd::ToggleLobbyChatPaneCmd()
    : LobbyCommand("ToggleChatPane", 40066, 1670, 1671, 221, false, 0) {}
bool ToggleLobbyChatPaneCmd::IsEnabled() const {
    return LobbyCommand::IsEnabled() && GetLobbyWin();
}
bool ToggleLobbyChatPaneCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kChatPane);
}
bool ToggleLobbyChatPaneCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->TogglePane(LobbyWin::kChatPane);
}

ReconnectCmd::ReconnectCmd() : LobbyCommand("Reconnect", 40257, 1564, 1565, 222, false, kLobby) {}
bool ReconnectCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager)
        return false;
    constexpr std::int16_t kReconnectColour = 14;
    // The line is written before the attempt, so it stands above anything the attempt itself
    // writes. The outcome of GetConnectionOrRetry is not looked at: true means that a reconnect
    // was started, not that it worked.
    manager->AddOutputLine(GetMessageText(kMsgReconnecting) + SString("..."), kReconnectColour,
                           LobbyManager::kNormal);
    manager->GetConnectionOrRetry();
    return true;
}

TogglePlayerListCmd::TogglePlayerListCmd()
    : LobbyCommand("TogglePlayerList", 40266, 1600, 1601, 223, false, 0) {}
bool TogglePlayerListCmd::IsEnabled() const {
    return LobbyCommand::IsEnabled() && GetLobbyWin();
}
bool TogglePlayerListCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kPlayersPane);
}
bool TogglePlayerListCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->TogglePaneOrTab(LobbyWin::kPlayersPane);
    return lobby != nullptr;
}

EditUserDataCmd::EditUserDataCmd()
    : LobbyCommand("Edit UserData", 40064, 1602, 1603, 224, true, kMember) {}
bool EditUserDataCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->BeginEditUserData();
}

EditPasswordCmd::EditPasswordCmd()
    : LobbyCommand("EditPassword", 40293, 1733, 1734, 225, true, kMember) {}
bool EditPasswordCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->ChangePassword();
}

ViewRatingCmd::ViewRatingCmd()
    : LobbyCommand("ViewRating", 40294, 3743, 3744, 226, true, kMember) {}
bool ViewRatingCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->ShowPlayerRatings(manager->GetOwnId(), SString());
    return manager != nullptr;
}

// Shared by the rating lists, which differ in their numbers alone. The tool tip is taken as the
// text id plus one, so 2058 for the blitz list gives 2059; a new list therefore needs its two
// texts next to each other in the catalog.
TopRatingListCmd::TopRatingListCmd(const char* commandName, std::uint32_t command,
                                   std::int32_t text, std::int32_t key, std::int32_t listWord)
    : LobbyCommand(commandName, command, text, text + 1, key, true, kLobby), listWord_(listWord) {}
// listWord_ tells the manager which list is wanted, and kCount, which TopListCmd uses as well, how
// many places. True means that the request was made, as the list itself is not waited for here.
bool TopRatingListCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->RequestTopRatingList(listWord_, kCount);
    return manager != nullptr;
}
TopRatingBlitzCmd::TopRatingBlitzCmd() : TopRatingListCmd("TopRatingBlitz", 40328, 2058, 229, 2) {}
TopRatingBulletCmd::TopRatingBulletCmd()
    : TopRatingListCmd("TopRatingBullet", 40327, 2060, 230, 1) {}
TopRatingSlowCmd::TopRatingSlowCmd() : TopRatingListCmd("TopRatingSlow", 40329, 2064, 232, 4) {}
TopRatingEngineCmd::TopRatingEngineCmd()
    : TopRatingListCmd("TopRatingEngine", 40330, 2066, 233, 8) {}
TopRatingEngineSlowCmd::TopRatingEngineSlowCmd()
    : TopRatingListCmd("TopRatingEngineSlow", 40486, 3275, 261, 12) {}
TopRatingEngineBulletCmd::TopRatingEngineBulletCmd()
    : TopRatingListCmd("TopRatingEngineBullet", 40485, 3361, 270, 9) {}
TopRatingCentaurCmd::TopRatingCentaurCmd()
    : TopRatingListCmd("TopRatingCentaur", 40331, 2062, 231, 16) {}
TopRatingChess960Cmd::TopRatingChess960Cmd()
    : TopRatingListCmd("TopRatingChess960", 40487, 3277, 262, 34) {}
TopRatingGiveawayCmd::TopRatingGiveawayCmd()
    : TopRatingListCmd("TopRatingGiveaway", 40488, 3279, 263, 66) {}
TopRatingTwinChessCmd::TopRatingTwinChessCmd()
    : TopRatingListCmd("TopRatingTwinChess", 40489, 3281, 264, 130) {}
TopRatingOukChatrangCmd::TopRatingOukChatrangCmd()
    : TopRatingListCmd("TopRatingOukChatrang", 40490, 3283, 265, 4098) {}
TopRatingTacticsCmd::TopRatingTacticsCmd()
    : TopRatingListCmd("TopRatingTactics", 40527, 3570, 274, 0x10000) {}

LobbyPingCmd::LobbyPingCmd() : LobbyCommand("LobbyPing", 40301, 2103, 2104, 234, false, kLobby) {}
bool LobbyPingCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->SendPing();
    return manager != nullptr;
}

EditFriendsCmd::EditFriendsCmd()
    : LobbyCommand("EditFriends", 40303, 2215, 2216, 236, true, kMember) {}
// The manager is asked only if the friends dialog is installed. Without it, or without a manager,
// the call is merely noted, and the command still succeeds as long as there is a lobby.
bool EditFriendsCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager || !LobbyDialogs::Get().friends)
        return Note("EditFriends");
    manager->EditFriends();
    return true;
}

UploadRoomHTMLCmd::UploadRoomHTMLCmd()
    : LobbyCommand("UploadRoomHTML", 40354, 2281, 2282, 237, true, kStaff) {}
bool UploadRoomHTMLCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->UploadRoomPage();
}

void NewBroadcastCmd::SetDialog(Dialog dialog) {
    BroadcastDialog() = std::move(dialog);
}

NewBroadcastCmd::NewBroadcastCmd() : NewBroadcastCmd("NewBroadcast", 40268, 1605, 238, false) {}
// The needs stay 0 because IsEnabled replaces the base's test and asks the manager instead. The
// media mark is used twice, for the right that is checked there and for the flag that Execute
// sets, so one class serves both kinds of broadcast.
NewBroadcastCmd::NewBroadcastCmd(const char* commandName, std::uint32_t command, std::int32_t text,
                                 std::int32_t key, bool media)
    : LobbyCommand(commandName, command, text, text + 1, key, true, 0), media_(media) {}
bool NewBroadcastCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return manager && (media_ ? manager->MayMediaBroadcast() : manager->MayBroadcast());
}
// The flag and the text are set before the dialog, which starts from them. True is also returned
// when nothing is sent: without a local player, without an installed dialog, or when the dialog
// answers false, the command still counts as dealt with.
bool NewBroadcastCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager || !manager->GetLocalPlayer())
        return true;
    RZStartBroadcastData start;
    if (media_)
        start.flags |= kMediaFlag;
    start.broadcastText = SString("From ") + manager->GetLocalPlayer()->GetNameRef();
    const std::int32_t rank = GetOwnRank();
    if (!BroadcastDialog() || !BroadcastDialog()(start, rank > 2))
        return true;
    // Comes after the dialog on purpose, so that ranks below 3 do not send kRankFlag whatever the
    // dialog left in start. It is the counterpart of the rank > 2 handed to the dialog: rank 2
    // loses the flag, rank 3 keeps it.
    if (rank < 3)
        start.flags &= ~kRankFlag;
    manager->SendBroadcastStart(start);
    return true;
}

NewMediaBroadcastCmd::NewMediaBroadcastCmd()
    : NewBroadcastCmd("NewMediaBroadcast", 40499, 3323, 266, true) {}

void NewMultiBroadcastCmd::SetChooser(Chooser chooser) {
    MultiBroadcastChooser() = std::move(chooser);
}
NewMultiBroadcastCmd::NewMultiBroadcastCmd()
    : LobbyCommand("NewMultiBroadcast", 40517, 3521, 3522, 271, true, 0) {}
// The needs are 0, so the staff rank is tested here, together with the manager's general leave to
// broadcast. Rank 8 is refused, rank 9 is not.
bool NewMultiBroadcastCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return manager && GetOwnRank() > 8 && manager->MayBroadcast();
}
// Tests IsEnabled again, as Execute may be called without the menu having asked first. That test
// also vouches for the manager, which the last line uses without checking it.
bool NewMultiBroadcastCmd::Execute() {
    if (!IsEnabled() || !MultiBroadcastChooser())
        return false;
    const std::vector<SString> files = MultiBroadcastChooser()();
    // An empty choice ends the command before anything is noted or started.
    if (files.empty())
        return false;
    Note("StartMultiBroadcast");
    return GetManager()->StartMultiBroadcast(files);
}

NewTournamentCmd::NewTournamentCmd()
    : LobbyCommand("NewTournament", 32953, 2283, 2284, 239, true, kLobby) {}
// New and open share one method of the manager: true asks for a new tournament here, and
// OpenTournamentCmd passes false.
bool NewTournamentCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->OpenTournament(true);
    return manager != nullptr;
}
OpenTournamentCmd::OpenTournamentCmd()
    : LobbyCommand("OpenTournament", 32963, 2285, 2286, 240, true, kLobby) {}
bool OpenTournamentCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->OpenTournament(false);
    return manager != nullptr;
}
ViewUserInfoCmd::ViewUserInfoCmd()
    : LobbyCommand("ViewUserInfo", 40351, 2274, 2275, 241, true, kMember) {}
bool ViewUserInfoCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->AskUserInfo();
}
ViewRatingInfoCmd::ViewRatingInfoCmd()
    : LobbyCommand("ViewRatingInfo", 40352, 2276, 2277, 242, true, kMember) {}
bool ViewRatingInfoCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->AskRatingInfo();
}
TimeZoneConverterCmd::TimeZoneConverterCmd()
    : LobbyCommand("TimeZoneConverter", 40366, 2521, 2522, 243, true, kLobby) {}
bool TimeZoneConverterCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->ShowTimeZoneConverter();
    return manager != nullptr;
}
NewSimulCmd::NewSimulCmd() : LobbyCommand("NewSimul", 40365, 2337, 2338, 244, true, kLobby) {}
bool NewSimulCmd::Execute() {
    LobbyManager* manager = GetManager();
    // The cast gives null when the manager's assistant is missing or is not one that can host. The
    // command then just notes the call in the lobby's record.
    auto* host =
        manager ? dynamic_cast<HostingAssistant*>(manager->GetTournamentAssistant()) : nullptr;
    return host ? host->NewSimul() : Note("CreateSimul");
}
OpenSimulCmd::OpenSimulCmd() : LobbyCommand("OpenSimul", 40372, 2368, 2369, 245, true, kLobby) {}
bool OpenSimulCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager ? manager->OpenSimul() : Note("OpenSimul");
}
PostMessageCmd::PostMessageCmd()
    : LobbyCommand("PostMessage", 5223, 2231, 2232, 247, true, kLobby) {}
// The manager's own rule for messages comes on top of the need for a lobby, so a connected user
// may still find the command disabled.
bool PostMessageCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return LobbyCommand::IsEnabled() && manager && manager->MayUseMessaging();
}
bool PostMessageCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager)
        return false;
    // A new mail to no one yet: the user names the recipient in the compose dialog.
    MessagingItem mail;
    return manager->PostMessageItem(mail);
}
ShowServerStatisticsCmd::ShowServerStatisticsCmd()
    : LobbyCommand("ShowServerStatistics", 40228, 2537, 2538, 248, true, kMember) {}
bool ShowServerStatisticsCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->RequestServerStatistics();
    return manager != nullptr;
}

// The payments need a member with an account: no guest.
PaymentsViewAccountCmd::PaymentsViewAccountCmd()
    : LobbyCommand("PaymentsViewAccount", 40405, 2592, 2593, 249, true, kMember) {}
bool PaymentsViewAccountCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return LobbyCommand::IsEnabled() && manager && manager->MayUsePayments();
}
bool PaymentsViewAccountCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->ShowAccount();
}

namespace {

ThalerPageCommand::DocumentOpener& InstalledDocumentOpener() {
    // Starts out with RZApp::RunDocument and so is ready to use without being set, unlike the
    // broadcast dialog and the chooser.
    static ThalerPageCommand::DocumentOpener opener = &RZApp::RunDocument;
    return opener;
}

// The program languages whose pages have a name of their own.
constexpr int kGermanLanguage = 1;
// Used for the shop's page alone; the address of the terms makes no case of it.
constexpr int kSpanishLanguage = 3;

} // namespace

// An empty opener brings the default back instead of being stored. OpenDocument relies on that,
// because it calls the opener without testing it.
void ThalerPageCommand::SetDocumentOpener(DocumentOpener opener) {
    InstalledDocumentOpener() = opener ? std::move(opener) : DocumentOpener(&RZApp::RunDocument);
}

// Without a host the site is empty and not a bare scheme. GetShopAddress and GetTermsAddress both
// put the site through IsWebAddress before they add a path to it.
SString ThalerPageCommand::GetServerSite(const LobbyManager& manager) {
    const SString host = manager.GetServerAddress().GetHostText();
    return host.Len() == 0 ? SString() : SString("http://") + host;
}

// Missing settings give 0, the number for which the terms page is the English one.
int ThalerPageCommand::GetLanguage() {
    const FrameParams* frame = GetFrameSettings();
    return frame ? frame->language : 0;
}

// The address builders return an empty string for a site they refuse. It is stopped here, before
// the opener is called, and the command answers false.
bool ThalerPageCommand::OpenDocument(const SString& address) {
    return address.Len() > 0 && InstalledDocumentOpener()(address);
}

PaymentsFillUpAccountCmd::PaymentsFillUpAccountCmd()
    : ThalerPageCommand("PaymentsFillUpAccount", 40404, 2614, 2615, 250, true, kMember) {}
// Languages 1 and 3 have a page of their own, while all others, 0 included, share the last one.
// The user's name ends the query and goes through Encode first, so that a name with special
// characters does not change the address.
SString PaymentsFillUpAccountCmd::GetShopAddress(const SString& site, int language,
                                                 const SString& user) {
    if (!shopaddress::IsWebAddress(site.GetStr()))
        return SString();
    const char* page = language == kGermanLanguage    ? "/shopd/thaler.asp?user="
                       : language == kSpanishLanguage ? "/espanola/shop/thaler.asp?user="
                                                      : "/shope/thaler.asp?user=";
    const std::string address =
        std::string(site.GetStr()) + page + shopaddress::Encode(user.GetStr());
    return SString(address.c_str());
}
bool PaymentsFillUpAccountCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager || !manager->GetLocalPlayer())
        return false;
    return OpenDocument(GetShopAddress(GetServerSite(*manager), GetLanguage(),
                                       manager->GetLocalPlayer()->GetName()));
}

PaymentsPaySelectedCmd::PaymentsPaySelectedCmd()
    : LobbyCommand("PaymentsPaySelected", 40407, 2616, 2617, 251, true, kLobby) {}
// The payee is the single player selected in the lobby's player list, and only if the user has a
// rank above 0 and the player's flagA is set. A lobby without that pane, or a selection that is
// not exactly one player, gives null. The cast works for the installed pane because
// LobbyPlayerListPane derives from CurrentPlayerListWin.
PlayerItem* PaymentsPaySelectedCmd::GetPayee() const {
    LobbyWin* lobby = GetLobbyWin();
    auto* players =
        lobby ? dynamic_cast<CurrentPlayerListWin*>(lobby->GetPaneWindow(LobbyPaneKind::PlayerList))
              : nullptr;
    if (!players || GetOwnRank() <= 0)
        return nullptr;
    PlayerItem* payee = players->GetSingleSelectedPlayer();
    return payee && payee->flagA != 0 ? payee : nullptr;
}
bool PaymentsPaySelectedCmd::IsEnabled() const {
    return LobbyCommand::IsEnabled() && GetPayee() != nullptr;
}
// Finds the payee again instead of trusting IsEnabled, since the selection may have changed
// between showing the menu and running the command.
bool PaymentsPaySelectedCmd::Execute() {
    PlayerItem* payee = GetPayee();
    LobbyManager* manager = GetManager();
    if (!payee || !manager)
        return false;
    manager->PaySelectedPlayer(payee->userId);
    return true;
}
BuyWithThalersCmd::BuyWithThalersCmd()
    : LobbyCommand("BuyWithThalers", 40419, 2681, 2682, 252, true, kMember) {}
bool BuyWithThalersCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return LobbyCommand::IsEnabled() && manager && manager->MayUsePayments();
}
bool BuyWithThalersCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->BuyWithThalers();
}
PaymentsTermsCmd::PaymentsTermsCmd()
    : ThalerPageCommand("PaymentsTerms", 40422, 2694, 2695, 253, true, kLobby) {}
// The file's name is put together from pieces: language 0 gives an ending of
// EnglishThalersTerms.html, language 1 DeutschThalersTerms.html, and any other language plain
// ThalersTerms.html.
SString PaymentsTermsCmd::GetTermsAddress(const SString& site, int language) {
    if (!shopaddress::IsWebAddress(site.GetStr()))
        return SString();
    SString address = site;
    address += "/quarnserver/gameservermsg";
    if (language == 0)
        address += "English";
    else if (language == kGermanLanguage)
        address += "Deutsch";
    address += "ThalersTerms.html";
    return address;
}
bool PaymentsTermsCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    LobbyManager* manager = GetManager();
    if (!lobby || !manager)
        return false;
    const SString address = GetTermsAddress(GetServerSite(*manager), GetLanguage());
    if (address.Len() == 0)
        return false;
    // The lobby's own browser pane is preferred. The document opener is used only when the lobby
    // has no such pane, and then its answer becomes the command's result.
    if (!lobby->GetPaneWindow(LobbyPaneKind::InfoBrowser))
        return OpenDocument(address);
    lobby->ShowInfoPage(address, true);
    return true;
}

// Streaming and sending need a member.
LobbyStreamingCmd::LobbyStreamingCmd()
    : LobbyCommand(MediaPaneCommands::kStreaming.WithToolTip(2628), kMember) {}
// Membership alone is not enough: the manager must also allow streaming. LobbyEncoderCmd is built
// the same way, with MayEncode for its test.
bool LobbyStreamingCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return LobbyCommand::IsEnabled() && manager && manager->MayStream();
}
bool LobbyStreamingCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kStreamingPane);
}
bool LobbyStreamingCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->ToggleStreamingPane(true);
    return lobby != nullptr;
}

SearchFriendsCmd::SearchFriendsCmd()
    : LobbyCommand("SearchFriends", 40416, 2663, 2664, 254, true, kMember) {}
bool SearchFriendsCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->SearchFriends();
    return manager != nullptr;
}
SearchPlayerCmd::SearchPlayerCmd()
    : LobbyCommand("SearchPlayer", 40418, 2677, 2678, 255, true, kMember) {}
bool SearchPlayerCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->SearchPlayer();
}

LobbyEncoderCmd::LobbyEncoderCmd()
    : LobbyCommand(MediaPaneCommands::kEncoder.WithToolTip(2693), kMember) {}
bool LobbyEncoderCmd::IsEnabled() const {
    LobbyManager* manager = GetManager();
    return LobbyCommand::IsEnabled() && manager && manager->MayEncode();
}
bool LobbyEncoderCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kEncoderPane);
}
bool LobbyEncoderCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->ToggleEncoderPane();
    return lobby != nullptr;
}

RankInfoCmd::RankInfoCmd() : LobbyCommand("RankInfo", 40455, 3074, 3075, 191, true, kMember) {}
bool RankInfoCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->RequestRankInfo();
}

FollowBestGameCmd::FollowBestGameCmd()
    : LobbyCommand("FollowBestGame", 40460, 3076, 3077, 258, true, kMember) {}
// Takes one of two ways, depending on the room. In a room with kBestGameRoomFlag the session
// assistant does the following; elsewhere a follow request is sent that names the room.
bool FollowBestGameCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (!manager)
        return false;
    // In a flagged room the command ends here even when there is no session assistant: no request
    // is sent as a substitute, and the result is still true.
    if (manager->GetCurrentRoom().flags & kBestGameRoomFlag) {
        if (LobbySessionAssistant* sessions = manager->GetSessionAssistant())
            sessions->FollowBestGame(kBestGameKind);
        return true;
    }
    // OwnMessage supplies the user's id, aux2 carries the room, and the body is a single integer
    // 0. Type and sub-type together mark it as a follow request.
    SocketsMessage request = OwnMessage(UserDataMessage::kType, kFollowSubType);
    request.aux2 = manager->GetCurrentRoom().roomId;
    request.GetStream().WriteInt(0);
    return SendOwn(request);
}

SearchTitledPlayersCmd::SearchTitledPlayersCmd()
    : LobbyCommand("SearchTitledPlayers", 40462, 3078, 3079, 259, true, kMember) {}
bool SearchTitledPlayersCmd::Execute() {
    LobbyManager* manager = GetManager();
    if (manager)
        manager->RequestTitledPlayers();
    return manager != nullptr;
}

ShowAstroWeatherCmd::ShowAstroWeatherCmd()
    : LobbyCommand("ShowAstroWeather", 40468, 3117, 3118, 260, true, kMember) {}
bool ShowAstroWeatherCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    LobbyManager* manager = GetManager();
    if (!lobby || !manager)
        return false;
    const std::uint32_t now = plat::GetTickCount();
    // A stored 0 means that no request was made yet. The unsigned subtraction stays right when the
    // tick count wraps around: from 0xFFFFFF00 to 0x00000100 it gives 0x200, that is 512 ticks.
    if (lobby->lastWeatherRequest != 0 && now - lobby->lastWeatherRequest < kRepeatGap) {
        // A request that comes too soon is answered with a beep and counts as handled. The stored
        // time is left alone, so pressing again and again does not lengthen the wait.
        plat::MessageBeep(plat::MB_OK);
        return true;
    }
    manager->RequestGeoData(0, 1);
    // Kept in the lobby window and not in the command, because the frame makes a new command
    // object for each run and the time would be lost with it.
    lobby->lastWeatherRequest = now;
    return true;
}

// The same pattern as the rating lists, with the tool tip at the text id plus one, so 3344 gives
// 3345. It needs a class of its own because these lists are asked for by a message sub-type
// instead of a list word.
TopListCmd::TopListCmd(const char* commandName, std::uint32_t command, std::int32_t text,
                       std::int32_t key, std::uint16_t subType)
    : LobbyCommand(commandName, command, text, text + 1, key, true, kLobby), subType_(subType) {}
// Unlike TopRatingListCmd, this passes on the manager's answer, so a refused request makes the
// command fail.
bool TopListCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->RequestTopList(subType_, TopRatingListCmd::kCount);
}
TopApplauseCmd::TopApplauseCmd()
    : TopListCmd("TopApplauseBlitz", 40502, 3344, 267, kApplauseList) {}
TopMannersCmd::TopMannersCmd() : TopListCmd("TopMannersList", 40503, 3346, 268, kMannersList) {}
TopNrGamesCmd::TopNrGamesCmd() : TopListCmd("TopNrGamesBlitz", 40504, 3348, 269, kGamesList) {}

ServerTacticsCmd::ServerTacticsCmd()
    : LobbyCommand("ServerTactics", 40520, 3556, 3557, 272, true, kMember) {}
bool ServerTacticsCmd::Execute() {
    LobbyManager* manager = GetManager();
    return manager && manager->StartServerTactics();
}

ToggleExtraChatCmd::ToggleExtraChatCmd()
    : LobbyCommand("ToggleExtraChatList", 40523, 3554, 3555, 273, false, 0) {}
bool ToggleExtraChatCmd::IsEnabled() const {
    return LobbyCommand::IsEnabled() && GetLobbyWin();
}
bool ToggleExtraChatCmd::IsChecked() const {
    LobbyWin* lobby = GetLobbyWin();
    return lobby && lobby->IsPaneShown(LobbyWin::kExtraChatPane);
}
bool ToggleExtraChatCmd::Execute() {
    LobbyWin* lobby = GetLobbyWin();
    if (lobby)
        lobby->ToggleExtraChat(LobbyWin::kExtraChatPane);
    return lobby != nullptr;
}

namespace {

// Every lobby command once, in the registry's order.
template <typename... Commands> void AddCommands(CommandManager& manager) {
    (manager.AddCommand(std::make_unique<Commands>()), ...);
}

} // namespace

// The fold in AddCommands adds the commands from left to right, so this list is the registry's
// order. Registering a command does not make the frame run it: for that its id also needs an entry
// in a message map below.
LobbyCommandMgr::LobbyCommandMgr() {
    AddCommands<
        ToggleServerPaneCmd, ToggleGameListPaneCmd, ToggleChallengeListCmd, ToggleLobbyChatPaneCmd,
        ReconnectCmd, TogglePlayerListCmd, EditUserDataCmd, EditPasswordCmd, ViewRatingCmd,
        TopRatingBlitzCmd, TopRatingBulletCmd, TopRatingSlowCmd, TopRatingEngineCmd,
        TopRatingEngineSlowCmd, TopRatingEngineBulletCmd, TopRatingCentaurCmd, TopRatingChess960Cmd,
        TopRatingGiveawayCmd, TopRatingTwinChessCmd, TopRatingOukChatrangCmd, TopRatingTacticsCmd,
        LobbyPingCmd, EditFriendsCmd, UploadRoomHTMLCmd, NewBroadcastCmd, NewMultiBroadcastCmd,
        NewTournamentCmd, OpenTournamentCmd, ViewUserInfoCmd, ViewRatingInfoCmd,
        TimeZoneConverterCmd, NewSimulCmd, OpenSimulCmd, PostMessageCmd, ShowServerStatisticsCmd,
        PaymentsViewAccountCmd, PaymentsFillUpAccountCmd, PaymentsPaySelectedCmd, BuyWithThalersCmd,
        PaymentsTermsCmd, LobbyStreamingCmd, SearchFriendsCmd, SearchPlayerCmd, LobbyEncoderCmd,
        RankInfoCmd, FollowBestGameCmd, SearchTitledPlayersCmd, ShowAstroWeatherCmd,
        NewMediaBroadcastCmd, TopApplauseCmd, TopMannersCmd, TopNrGamesCmd, ServerTacticsCmd,
        ToggleExtraChatCmd>(*this);
}

// ---- The product's staff and operator commands ----

bool QuarnLobbyCommand::Bind() {
    // Narrower than the base, which accepts any lobby frame: the staff commands bind to the
    // product's frame only.
    return LobbyCommand::Bind() && dynamic_cast<QuarnLobbyFrameWnd*>(frame) != nullptr;
}

QuarnLobbyWin* QuarnLobbyCommand::GetQuarnLobbyWin() const {
    return dynamic_cast<QuarnLobbyWin*>(GetLobbyWin());
}

// Goes straight to Command::IsEnabled and leaves out the need bits of LobbyCommand, which is why
// the product's commands pass 0 for them. IsAllowed decides instead, and it gets a reference
// because a missing lobby window has already ended the test.
bool QuarnLobbyCommand::IsEnabled() const {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return Command::IsEnabled() && lobby && IsAllowed(*lobby);
}

BreakConnectionCmd::BreakConnectionCmd()
    : QuarnLobbyCommand("BreakConnection", 40256, 1562, 1563, 330, false, 0) {}
// Asks for no role, so whoever has the product's lobby open may break the connection.
bool BreakConnectionCmd::IsAllowed(const QuarnLobbyWin&) const {
    return true;
}
bool BreakConnectionCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->BreakConnection();
}

EditServerPlayingModeCmd::EditServerPlayingModeCmd()
    : QuarnLobbyCommand("EditServerPlayingMode", 40286, 50148, 50149, 331, true, 0) {}
bool EditServerPlayingModeCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.MayEditPlayingMode();
}
bool EditServerPlayingModeCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->EditServerPlayingMode();
}

ServerAdministrationCmd::ServerAdministrationCmd()
    : QuarnLobbyCommand("ServerAdministration", 40355, 322, 322, 332, true, 0) {}
// The helper role is enough here without being sysop, just as it is for the Users entry in
// BuildAdminMenuEntries.
bool ServerAdministrationCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsSysop() || lobby.HasHelperRole();
}
bool ServerAdministrationCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestUsers();
}

AdminGreetingCmd::AdminGreetingCmd()
    : QuarnLobbyCommand("AdminGreeting", 40356, 50204, 50205, 333, true, 0) {}
bool AdminGreetingCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsSysop();
}
bool AdminGreetingCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestGreeting();
}

AdminNewAccountCmd::AdminNewAccountCmd()
    : QuarnLobbyCommand("AdminNewAccount", 40358, 1921, 1921, 333, true, 0) {}
bool AdminNewAccountCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsServerStaff();
}
bool AdminNewAccountCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestNewAccount();
}

OpenGamesCmd::OpenGamesCmd() : QuarnLobbyCommand("OpenGames", 40361, 50206, 50207, 334, true, 0) {}
// The game lists are held back while a game frame is open. QuarnLobbyWin learns about such frames
// through the probe that InstallLobbyPaneMakers sets.
bool OpenGamesCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.NoGameFrameOpen();
}
bool OpenGamesCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->OpenServerGames();
}

OpenKibitzGamesCmd::OpenKibitzGamesCmd()
    : QuarnLobbyCommand("OpenKibitzGames", 40470, 50283, 50284, 0, true, 0) {}
bool OpenKibitzGamesCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.NoGameFrameOpen();
}
bool OpenKibitzGamesCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->OpenKibitzGames();
}

AdminStatisticsCmd::AdminStatisticsCmd()
    : QuarnLobbyCommand("AdminStatistics", 40359, 50208, 50209, 335, true, 0) {}
bool AdminStatisticsCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsServerStaff();
}
bool AdminStatisticsCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestStatistics();
}

AdminPostServerMessageCmd::AdminPostServerMessageCmd()
    : QuarnLobbyCommand("AdminPostServerMessage", 40367, 50210, 50211, 336, true, 0) {}
bool AdminPostServerMessageCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsServerStaff();
}
bool AdminPostServerMessageCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestServerMessage();
}

OpenWatchListCmd::OpenWatchListCmd()
    : QuarnLobbyCommand("OpenWatchList", 40456, 50276, 50276, 341, true, 0) {}
bool OpenWatchListCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsSysop();
}
bool OpenWatchListCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->OpenWatchList();
}

AdminBroadcastInfoCmd::AdminBroadcastInfoCmd()
    : QuarnLobbyCommand("AdminBroadcastInfo", 40491, 50306, 50307, 344, true, 0) {}
bool AdminBroadcastInfoCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.IsServerStaff();
}
bool AdminBroadcastInfoCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->RequestBroadcastInfo();
}

OpenSolvedTacticsCmd::OpenSolvedTacticsCmd()
    : QuarnLobbyCommand("OpenSolvedTactics", 40526, 50315, 50316, 345, true, 0) {}
bool OpenSolvedTacticsCmd::IsAllowed(const QuarnLobbyWin& lobby) const {
    return lobby.NoGameFrameOpen();
}
bool OpenSolvedTacticsCmd::Execute() {
    QuarnLobbyWin* lobby = GetQuarnLobbyWin();
    return lobby && lobby->OpenSolvedTactics();
}

QuarnLobbyCommandMgr::QuarnLobbyCommandMgr() {
    // The base's constructor has already added the lobby's commands, so the count at this point is
    // the index of the first product command. It must be read before AddCommands runs: with 3
    // commands present and 2 added, index 3 is where the product's part begins.
    const std::size_t productCommands = GetCommands().size();
    AddCommands<BreakConnectionCmd, EditServerPlayingModeCmd, ViewRatingCmd,
                ServerAdministrationCmd, AdminGreetingCmd, OpenGamesCmd, OpenKibitzGamesCmd,
                AdminStatisticsCmd, AdminPostServerMessageCmd, OpenWatchListCmd,
                AdminBroadcastInfoCmd, OpenSolvedTacticsCmd>(*this);
    // The product's commands answer first: Kibitz Games carries the number of the program's
    // mate search, whose text and state the lobby's menu would show instead.
    MoveToFront(productCommands);
}

// The ids are those of commands in QuarnLobbyMessageMap, so choosing an entry finds its command.
// Rank 9 gives Users, Set Greeting and Watch List; rank 10 puts four more between the last two,
// seven in all. A helper of rank 3 gets Users alone, and without rank or role the list is empty.
std::vector<AdminMenuEntry> BuildAdminMenuEntries(std::int32_t rank, bool helperRole) {
    std::vector<AdminMenuEntry> entries;
    if (rank > 8 || helperRole)
        entries.push_back({40355, "Users"});
    if (rank > 8)
        entries.push_back({40356, "Set Greeting"});
    if (rank > 9) {
        entries.push_back({40358, "New Account"});
        entries.push_back({40359, "Server Statistics"});
        entries.push_back({40491, "Broadcast Accounting"});
        entries.push_back({40367, "Message to All Users"});
    }
    if (rank > 8)
        entries.push_back({40456, "Watch List"});
    return entries;
}

// ---- The frame ----

const std::vector<unsigned>& LobbyFrameWnd::GetLobbyToolBarCommands() {
    // CreateMainToolBar hands this list over together with one bitmap for the whole bar, so a
    // change of order or number here has to go along with the pictures. The ids all have a maker
    // in LobbyMessageMap, through which a pressed button finds its command.
    static const std::vector<unsigned> commands = {40460, 40257, 40520, 40064, 40294, 40351, 40266,
                                                   40062, 40523, 40228, 40366, 40405, 40468, 40301};
    return commands;
}

// The frame keeps the choice as well as passing it on, since the lobby window may not exist yet
// when this is called.
void LobbyFrameWnd::SetCloseWithoutQuestion(bool on) {
    closeWithoutQuestion_ = on;
    if (LobbyWin* lobby = GetLobbyWin())
        lobby->SetCloseWithoutAsking(on);
}

// The lobby is not the client window itself but the content inside it, hence the two casts. The
// result is null while the client is missing or holds something else, so callers have to test it.
LobbyWin* LobbyFrameWnd::GetLobbyWin() const {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(GetClientWindow());
    return client ? dynamic_cast<LobbyWin*>(client->GetContent()) : nullptr;
}

namespace {

using CommandMaker = std::unique_ptr<Command> (*)();
// Gives each command type a plain function of the same signature. The maps can then hold function
// pointers, and no command is built until its id is looked up.
template <typename C> std::unique_ptr<Command> Make() {
    return std::make_unique<C>();
}

// The lobby frame's message map: every menu and tool-bar id with its command.
const std::map<unsigned, CommandMaker>& LobbyMessageMap() {
    // This table is separate from the registry in LobbyCommandMgr. An id left out here, and out of
    // the product's map, is not run by OnCmdMsg but passed to FrameFactoryWnd. The map keeps one
    // entry per id, so an id cannot stand for two commands.
    static const std::map<unsigned, CommandMaker> map = {
        {40268, Make<NewBroadcastCmd>},
        {40517, Make<NewMultiBroadcastCmd>},
        {32953, Make<NewTournamentCmd>},
        {40365, Make<NewSimulCmd>},
        {40499, Make<NewMediaBroadcastCmd>},
        {32963, Make<OpenTournamentCmd>},
        {40372, Make<OpenSimulCmd>},
        {40064, Make<EditUserDataCmd>},
        {40293, Make<EditPasswordCmd>},
        {40303, Make<EditFriendsCmd>},
        {40416, Make<SearchFriendsCmd>},
        {40418, Make<SearchPlayerCmd>},
        {40462, Make<SearchTitledPlayersCmd>},
        {40405, Make<PaymentsViewAccountCmd>},
        {40407, Make<PaymentsPaySelectedCmd>},
        {40404, Make<PaymentsFillUpAccountCmd>},
        {40419, Make<BuyWithThalersCmd>},
        {40422, Make<PaymentsTermsCmd>},
        {40294, Make<ViewRatingCmd>},
        {40327, Make<TopRatingBulletCmd>},
        {40328, Make<TopRatingBlitzCmd>},
        {40329, Make<TopRatingSlowCmd>},
        {40527, Make<TopRatingTacticsCmd>},
        {40485, Make<TopRatingEngineBulletCmd>},
        {40330, Make<TopRatingEngineCmd>},
        {40486, Make<TopRatingEngineSlowCmd>},
        {40331, Make<TopRatingCentaurCmd>},
        {40487, Make<TopRatingChess960Cmd>},
        {40488, Make<TopRatingGiveawayCmd>},
        {40489, Make<TopRatingTwinChessCmd>},
        {40490, Make<TopRatingOukChatrangCmd>},
        {40502, Make<TopApplauseCmd>},
        {40503, Make<TopMannersCmd>},
        {40504, Make<TopNrGamesCmd>},
        {40351, Make<ViewUserInfoCmd>},
        {40352, Make<ViewRatingInfoCmd>},
        {40460, Make<FollowBestGameCmd>},
        {40257, Make<ReconnectCmd>},
        {40301, Make<LobbyPingCmd>},
        {40228, Make<ShowServerStatisticsCmd>},
        {40366, Make<TimeZoneConverterCmd>},
        {40468, Make<ShowAstroWeatherCmd>},
        {40455, Make<RankInfoCmd>},
        {40354, Make<UploadRoomHTMLCmd>},
        {40520, Make<ServerTacticsCmd>},
        {40060, Make<ToggleServerPaneCmd>},
        {40065, Make<ToggleChallengeListCmd>},
        {40066, Make<ToggleLobbyChatPaneCmd>},
        {40266, Make<TogglePlayerListCmd>},
        {40412, Make<LobbyStreamingCmd>},
        {40421, Make<LobbyEncoderCmd>},
        {40523, Make<ToggleExtraChatCmd>},
        {40062, Make<ToggleGameListPaneCmd>},
    };
    return map;
}

// The product frame's map, looked at before the lobby's.
const std::map<unsigned, CommandMaker>& QuarnLobbyMessageMap() {
    static const std::map<unsigned, CommandMaker> map = {
        {40256, Make<BreakConnectionCmd>},
        {40286, Make<EditServerPlayingModeCmd>},
        {40355, Make<ServerAdministrationCmd>},
        {40356, Make<AdminGreetingCmd>},
        {40358, Make<AdminNewAccountCmd>},
        {40359, Make<AdminStatisticsCmd>},
        {40361, Make<OpenGamesCmd>},
        {40367, Make<AdminPostServerMessageCmd>},
        {40456, Make<OpenWatchListCmd>},
        {40470, Make<OpenKibitzGamesCmd>},
        {40491, Make<AdminBroadcastInfoCmd>},
        {40526, Make<OpenSolvedTacticsCmd>},
        {40349, Make<PostMessageCmd>},
    };
    return map;
}

// Null means that the map does not know the id. The product frame then tries the lobby's map, and
// OnCmdMsg turns to its base class.
std::unique_ptr<Command> MakeFrom(const std::map<unsigned, CommandMaker>& map, unsigned id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second();
}

} // namespace

std::unique_ptr<Command> LobbyFrameWnd::MakeCommand(unsigned commandId) const {
    return MakeFrom(LobbyMessageMap(), commandId);
}

// The order lets the product take over an id of the lobby. For example, 40355 is found in the
// product's map at once, while 40257 is not and is made by the base from the lobby's map.
std::unique_ptr<Command> QuarnLobbyFrameWnd::MakeCommand(unsigned commandId) const {
    if (std::unique_ptr<Command> command = MakeFrom(QuarnLobbyMessageMap(), commandId))
        return command;
    return LobbyFrameWnd::MakeCommand(commandId);
}

bool QuarnLobbyFrameWnd::OnCmdMsg(unsigned commandId) {
    // The test item has a handler that does nothing.
    constexpr unsigned kTestCommand = 40357;
    // Returning true for the test item marks it as handled, so neither the maps nor the base
    // frames get to see it.
    return commandId == kTestCommand || LobbyFrameWnd::OnCmdMsg(commandId);
}

std::unique_ptr<CommandManager> QuarnLobbyFrameWnd::CreateCommandManager() {
    return std::make_unique<QuarnLobbyCommandMgr>();
}

// The command lives for this one run. The tool bar is refreshed afterwards because running it may
// have changed which buttons are enabled or pressed. The outcome of Run is not passed on: an id
// that has a command counts as handled and does not reach the base, even if the command did
// nothing.
bool LobbyFrameWnd::OnCmdMsg(unsigned commandId) {
    std::unique_ptr<Command> command = MakeCommand(commandId);
    if (!command)
        return FrameFactoryWnd::OnCmdMsg(commandId);
    command->Run();
    UpdateToolBarButtons();
    return true;
}

// The base handles the activation first and the lobby is told afterwards; OnFrameDeactivated keeps
// the same order.
void LobbyFrameWnd::OnFrameActivated() {
    FrameFactoryWnd::OnFrameActivated();
    if (LobbyWin* lobby = GetLobbyWin())
        lobby->OnFrameActivated();
}

void LobbyFrameWnd::OnFrameDeactivated() {
    FrameFactoryWnd::OnFrameDeactivated();
    if (LobbyWin* lobby = GetLobbyWin())
        lobby->OnFrameDeactivated();
}

// Refreshing resets the manager's helpers and does nothing while the lobby or its manager is
// missing.
void LobbyFrameWnd::Refresh() {
    if (LobbyWin* lobby = GetLobbyWin())
        if (LobbyManager* manager = lobby->GetLobbyManager())
            manager->ResetHelpers();
}

std::unique_ptr<CommandManager> LobbyFrameWnd::CreateCommandManager() {
    return std::make_unique<LobbyCommandMgr>();
}

unsigned LobbyFrameWnd::GetLobbyToolBarBitmap() {
    return UsesLargeToolBarButtons() ? kLargeLobbyToolBarBitmap : kLobbyToolBarBitmap;
}

// The base makes its bars first, then the lobby's bar is created under number 0. It is shown or
// hidden as the user chose, and only if it could be created; the other methods here use the same
// number for it.
void LobbyFrameWnd::CreateMainToolBar() {
    FrameFactoryWnd::CreateMainToolBar();
    const std::vector<unsigned>& buttons = GetLobbyToolBarCommands();
    if (CreateToolBar(GetLobbyToolBarBitmap(), 0, buttons.data(), static_cast<int>(buttons.size())))
        ShowToolBar(0, IsToolBarChosen(0), false);
}

// Asks for the bitmap again, so a change between large and small buttons reaches a bar that
// already exists. Without the bar there is nothing to change.
void LobbyFrameWnd::UpdateToolBarBitmaps() {
    FrameFactoryWnd::UpdateToolBarBitmaps();
    if (CAlphaToolBar* bar = GetToolBar(0))
        bar->ChangeButtonBitmaps(GetLobbyToolBarBitmap(), 1);
}

void LobbyFrameWnd::SetDefaultToolBarName() {
    SetToolBarName(0, GetMessageText(kMsgLobbyToolBar));
}

// Takes the multi-broadcast entry out of the popup for new items unless the user is sysop. The
// popup is recognised by the id of its first entry, and an empty menu is ruled out before that
// entry is read.
void LobbyFrameWnd::AdjustPopup(plat::CMenu* menu) {
    FrameFactoryWnd::AdjustPopup(menu);
    if (!menu || staffMenuChecked_ || menu->GetMenuItemCount() == 0 ||
        menu->GetMenuItemID(0) != static_cast<int>(kNewPopupFirstCommand))
        return;
    // Set at the first matching popup, before the rank is looked at, so the menu is examined once
    // per frame. A missing manager counts as not being sysop, and the entry then goes.
    staffMenuChecked_ = true;
    LobbyWin* lobby = GetLobbyWin();
    LobbyManager* manager = lobby ? lobby->GetLobbyManager() : nullptr;
    if (manager && manager->IsSysop())
        return;
    // Counts down because RemoveMenu moves the later entries up by one place. Counting upwards,
    // removing position 2 would bring the old entry 3 to position 2 and the loop would step over
    // it.
    for (int position = menu->GetMenuItemCount() - 1; position >= 0; --position)
        if (menu->GetMenuItemID(position) == static_cast<int>(kMultiBroadcastCommand))
            menu->RemoveMenu(position);
}
