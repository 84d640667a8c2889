/*
 * Adds the engine robot, the staff requests and the database openings to the general lobby window.
 * The manager made here gets callbacks that reach back into this window, where the robot is made
 * on first use and replaced when the manager changes. The staff requests share one path: prompt
 * for a text, then send it with the own id through the manager. Dialogs, databases, game frames
 * and session windows are reached through installable functions held in function-local statics, so
 * one installed function serves the whole program, not a single window.
 */
#include "app/onlinewin/lobbywin/quarnlobbywin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/engines/configuredengine.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/machineinfo.h"
#include "app/online/staffrecords.h"
#include "app/onlinewin/lobbywin/quarnlobbywinlink.h"

#include <filesystem>

namespace {

// Never empty: it starts with the masked entry and SetTextPrompt puts that back for an empty
// function. AskAndSend therefore calls it without a test.
QuarnLobbyWin::TextPrompt& Prompt() {
    // The staff words are typed into a masked entry.
    static QuarnLobbyWin::TextPrompt prompt = [](const SString& text, SString& answer) {
        return AskPassword(text, answer);
    };
    return prompt;
}

// Starts empty, like the probe and the two openers below, so callers test it before the call;
// calling an empty std::function throws.
QuarnLobbyWin::DatabaseOpener& Opener() {
    static QuarnLobbyWin::DatabaseOpener opener;
    return opener;
}

QuarnLobbyWin::GameFrameProbe& Probe() {
    static QuarnLobbyWin::GameFrameProbe probe;
    return probe;
}

QuarnLobbyWin::WatchListOpener& InstalledWatchListOpener() {
    static QuarnLobbyWin::WatchListOpener opener;
    return opener;
}

QuarnLobbyWin::SessionOpener& InstalledSessionOpener() {
    static QuarnLobbyWin::SessionOpener opener;
    return opener;
}

} // namespace

void QuarnLobbyWin::SetSessionOpener(SessionOpener opener) {
    InstalledSessionOpener() = std::move(opener);
}

// Does nothing until a session opener is installed.
void QuarnLobbyWin::OpenSessionWindow(GameSession& session) {
    if (InstalledSessionOpener())
        InstalledSessionOpener()(session);
}

// An empty prompt restores the masked entry instead of clearing the slot.
void QuarnLobbyWin::SetTextPrompt(TextPrompt prompt) {
    Prompt() = prompt ? std::move(prompt) : [](const SString& text, SString& answer) {
        return AskPassword(text, answer);
    };
}

void QuarnLobbyWin::SetDatabaseOpener(DatabaseOpener opener) {
    Opener() = std::move(opener);
}

void QuarnLobbyWin::SetGameFrameProbe(GameFrameProbe probe) {
    Probe() = std::move(probe);
}

void QuarnLobbyWin::SetWatchListOpener(WatchListOpener opener) {
    InstalledWatchListOpener() = std::move(opener);
}

// The callbacks capture this window, so the manager must not call them once the window is gone.
// Starting, choosing, the name and the account settings go through GetEngineRobot and may create
// the robot; dropping, the running test and the notice look at engineRobot_ directly, so that they
// never create one just to ask.
std::unique_ptr<LobbyManager> QuarnLobbyWin::MakeLobbyManager(const LogonIdentity& identity,
                                                              LobbyManagerWinLink& link) {
    auto manager = std::make_unique<QuarnLobbyManager>(identity, &link);
    // The server's engine loads and the room changes run this window's engine robot.
    QuarnLobbyManager::EngineRobotCalls robot;
    robot.start = [this] {
        LobbyEngineRobot* engine = GetEngineRobot();
        return engine && engine->Start();
    };
    robot.drop = [this] {
        if (engineRobot_)
            engineRobot_->Drop();
    };
    robot.isRunning = [this] { return engineRobot_ && engineRobot_->IsRunning(); };
    robot.engineName = [this] {
        LobbyEngineRobot* engine = GetEngineRobot();
        return engine ? engine->GetEngineName() : SString();
    };
    robot.choose = [this] {
        LobbyEngineRobot* engine = GetEngineRobot();
        return engine && engine->DefineEngine();
    };
    // Gives no value when the message can't be read. A readable notice returns its text even
    // without a robot; an existing one is also handed the machine info.
    robot.readNotice = [this](SocketsMessage& message) -> std::optional<SString> {
        MachineInfo notice;
        if (!notice.Read(message.GetReadStream()))
            return std::nullopt;
        if (EngineRobot* running = engineRobot_ ? engineRobot_->GetRobot() : nullptr)
            running->SetMachineInfo(notice);
        return notice.GetText();
    };
    // The order of the four texts is fixed: engine name, file name without its folder, title,
    // author. A path ending in "engines/abc.exe" gives "abc.exe" as the second. Without a manager
    // there is no robot and the four stay empty.
    robot.accountSettings = [this] {
        std::array<SString, 4> texts;
        if (LobbyEngineRobot* engine = GetEngineRobot()) {
            const ChessEngine64::EngineSpec& spec = engine->GetEngineSpec();
            const std::string file = std::filesystem::path(spec.Path.GetStr()).filename().string();
            texts = {spec.Name, SString(file.c_str()), spec.Title, spec.Author};
        }
        return texts;
    };
    manager->SetEngineRobotCalls(std::move(robot));
    return manager;
}

std::unique_ptr<LobbyManagerWinLink> QuarnLobbyWin::CreateWinLink() {
    return std::make_unique<QuarnLobbyWinLink>(this);
}

// While the watch list dialog is open the word gets 0 instead of 8, so the hidden games list is
// not reported as hidden.
std::int32_t QuarnLobbyWin::ListInterestBits() {
    return watchListDialogOpen_ ? 0 : kGamesHidden;
}

// The away state follows the pane after the toggle, so the base call must come first: a toggle
// that hides the pane sets away, one that shows it clears it. Without a pane in the slot the state
// is left alone.
void QuarnLobbyWin::ToggleChallengesPane() {
    LobbyWin::ToggleChallengesPane();
    if (!panes[kChallengesPane])
        return;
    if (LobbyManager* manager = GetLobbyManager())
        manager->SetAway(!IsPaneShown(kChallengesPane));
}

// Null without a manager and also when the frame's manager is of another type, so callers must
// test the result.
QuarnLobbyManager* QuarnLobbyWin::GetQuarnManager() const {
    return dynamic_cast<QuarnLobbyManager*>(GetLobbyManager());
}

// Rank 0 also stands for no manager or no own player yet.
std::int32_t QuarnLobbyWin::GetOwnRank() const {
    const LobbyManager* manager = GetLobbyManager();
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own ? own->data.GetMemberRank().code : 0;
}

bool QuarnLobbyWin::HasHelperRole() const {
    const LobbyManager* manager = GetLobbyManager();
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own && own->data.GetMemberRank().IsHelper();
}

// True means that a manager was there; the output line is written even if it had no connection to
// drop.
bool QuarnLobbyWin::BreakConnection() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return false;
    // No log-off: the keep-alive is to notice the break.
    if (LobbyClientConnection* connection = manager->GetConnection())
        connection->Disconnect();
    constexpr std::int16_t kBreakColour = 14;
    manager->AddOutputLine(SString("Deliberate connection break (testing)"), kBreakColour,
                           LobbyManager::kNormal);
    return true;
}

// The engine robot goes before the lobby manager it plays over.
QuarnLobbyWin::~QuarnLobbyWin() = default;

bool QuarnLobbyWin::EditServerPlayingMode() {
    QuarnLobbyManager* manager = GetQuarnManager();
    LobbyEngineRobot* robot = GetEngineRobot();
    if (!manager || !robot || !manager->GetLocalPlayer())
        return false;
    // FillHost runs first, so the three callbacks set below are the ones the dialog gets. They
    // hold plain pointers to the manager and the robot and must not outlive either.
    PlayingModeHost host;
    robot->FillHost(host);
    host.defineEngine = [manager](plat::CWnd* parent) { return manager->ChooseEngine(parent); };
    // The dialog's start registers the engine with the server and loads it; its stop shows
    // the panel while the robot goes.
    host.startEngineRobot = [manager, robot] {
        manager->SendEngineAccountSettings();
        robot->Start();
    };
    host.stopEngineRobot = [manager] { manager->StopEngineRobot(); };
    return manager->EditPlayingMode(host);
}

LobbyEngineRobot* QuarnLobbyWin::GetEngineRobot() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return nullptr;
    // GetLobbyManager prefers a manager set by the frame, so the answer can change during the
    // window's life. The reset comes first because a plain assignment would build the new robot
    // before destroying the old one. Pointers from earlier calls are invalid after a change.
    if (!engineRobot_ || robotManager_ != manager) {
        // A robot stays with the manager it was made over.
        engineRobot_.reset();
        engineRobot_ = std::make_unique<LobbyEngineRobot>(*manager);
        robotManager_ = manager;
    }
    return engineRobot_.get();
}

bool QuarnLobbyWin::MayEditPlayingMode() const {
    const LobbyManager* manager = GetLobbyManager();
    return manager && !manager->IsGuest();
}

// Without an installed probe no frame counts as open.
bool QuarnLobbyWin::NoGameFrameOpen() const {
    return !Probe() || !Probe()();
}

// The manager is checked before the prompt, so nobody types a text that can't be sent. False means
// no manager or a prompt that returned false; true means only that the request was handed to the
// manager, not that the server granted it.
bool QuarnLobbyWin::AskAndSend(std::uint16_t type, const SString& prompt) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return false;
    SString text;
    if (!Prompt()(prompt, text))
        return false;
    manager->Send(SocketsMessage(TextRequest(type, text, manager->GetOwnId()).ToMessage()), 0);
    return true;
}

bool QuarnLobbyWin::RequestNewAccount() {
    return AskAndSend(kNewAccountRequest, GetPlainMessageText(kMsgEntryPrompt));
}

bool QuarnLobbyWin::RequestBroadcastInfo() {
    return AskAndSend(kBroadcastInfoRequest, GetPlainMessageText(kMsgEntryPrompt));
}

bool QuarnLobbyWin::RequestStatistics() {
    return AskAndSend(kStatisticsRequest, SString("Password"));
}

bool QuarnLobbyWin::RequestServerMessage() {
    return AskAndSend(kServerMessageRequest, SString("Password"));
}

bool QuarnLobbyWin::RequestGreeting() {
    return AskAndSend(kGreetingRequest, SString("Password"));
}

// The highest role decides: rank 10 or more sends the staff request, 9 the operator one, and the
// helper role counts only below 9. Type 0 marks a user with none of these, who gets no prompt.
bool QuarnLobbyWin::RequestUsers() {
    const std::int32_t rank = GetOwnRank();
    std::uint16_t type = 0;
    if (rank >= 10)
        type = kStaffUsersRequest;
    else if (rank == 9)
        type = kOperatorUsersRequest;
    else if (HasHelperRole())
        type = kHelperUsersRequest;
    return type != 0 && AskAndSend(type, GetPlainMessageText(kMsgEntryPrompt));
}

// A games list that is not in the grid, for instance one shown as a tab, becomes a pane before the
// opener runs. True is returned even when no opener is installed.
bool QuarnLobbyWin::OpenWatchList() {
    if (!GetLobbyManager())
        return false;
    if (!IsPaneShown(kGamesPane))
        ShowPaneOrTab(kGamesPane, true);
    if (InstalledWatchListOpener())
        InstalledWatchListOpener()(*this);
    return true;
}

// A missing opener and one that returns false end alike: the failure text is shown, if there is a
// feedback manager, and the result is false.
bool QuarnLobbyWin::OpenDatabase(std::int32_t kind, std::int32_t offset, const char* failure) {
    if (Opener() && Opener()(kind, offset))
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(failure));
    return false;
}

bool QuarnLobbyWin::OpenServerGames() {
    return OpenDatabase(kServerGamesKind, -1, "Cannot open Server Games");
}

bool QuarnLobbyWin::OpenKibitzGames() {
    return OpenDatabase(kKibitzGamesKind, -1, "Cannot open Server Kibitz Games");
}

bool QuarnLobbyWin::OpenSolvedTactics(std::int32_t offset) {
    return OpenDatabase(kSolvedTacticsKind, offset, "Cannot open Solved Tactics");
}
