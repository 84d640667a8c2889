#include "app/online/lobby/quarnlobbymanager.h"

#include "app/core/data/guid.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/rzplayerdata.h"
#include "app/online/watchlist/watchlist.h"
#include "app/settings/gameserverparams.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::int32_t kMaxStatusText = 256;
// The colour codes of the output lines that name a loaded engine and that tell of the robot.
constexpr std::int16_t kRobotLoadedColour = 8;
constexpr std::int16_t kRobotLineColour = 10;

} // namespace

QuarnLobbyManager::StaffDialogs& QuarnLobbyManager::StaffDialogs::Get() {
    static StaffDialogs dialogs;
    return dialogs;
}

QuarnLobbyManager::QuarnLobbyManager(const LogonIdentity& identity, LobbyManagerWinLink* link)
    : LobbyManager(identity, link) {}

QuarnLobbyManager::~QuarnLobbyManager() {
    usersDialogOpen_ = false;
    if (watchList_)
        watchList_->Shutdown();
    watchList_.reset();
}

void QuarnLobbyManager::SetServerParams(GameServerParams* params) {
    serverParams_ = params;
    GetRoomsHandler().BindSearchedName(params ? &params->lastSearched : nullptr);
}

bool QuarnLobbyManager::Dispatch(SocketsMessage& message) {
    switch (message.type) {
    case kAdminReply:
        OnAdminReply();
        return true;
    case kUserRecord:
        PassUserRecord(message);
        return true;
    case kClearRequest:
        ClearPendingRequest();
        return true;
    case kGreeting:
        EditGreeting(message);
        return true;
    case kStatistics:
        ShowStatistics(message);
        return true;
    case kServerMessage:
        EditServerMessage(message);
        return true;
    case kConsumedNotice:
    case kPaneRefresh:
        return true;
    case kPossibleDuplicates:
    case kMorePossibleDuplicates:
        ShowPossibleDuplicates(message);
        return true;
    case kOpenAdminUsers:
        OpenAdminUsersDialog();
        return true;
    case kOpenSysopUsers:
        OpenSysopUsersDialog(0);
        return true;
    case kOpenSysopUsersMode1:
        OpenSysopUsersDialog(1);
        return true;
    case kStaffProbe:
        AnswerStaffProbe();
        return true;
    case kBroadcastAccounting:
        EditBroadcastAccounting(message);
        return true;
    default:
        return LobbyManager::Dispatch(message);
    }
}

bool QuarnLobbyManager::DispatchUserData(SocketsMessage& message) {
    if (watchList_) {
        watchList_->PreDispatch(message);
        return LobbyManager::DispatchUserData(message);
    }
    if (message.subType == kStartEngineRobot) {
        StartEngineRobot(message);
        return true;
    }
    if (message.subType == kRobotNotice) {
        OnRobotNotice(message);
        return true;
    }
    return LobbyManager::DispatchUserData(message);
}

void QuarnLobbyManager::WatchSession(std::int32_t sessionId) {
    if (watchList_)
        watchList_->WatchSession(sessionId);
}

WatchList& QuarnLobbyManager::OpenWatchList() {
    if (!watchList_)
        watchList_ = std::make_unique<WatchList>(*this);
    return *watchList_;
}

void QuarnLobbyManager::AddToWatchList(std::int32_t sessionId) {
    OpenWatchList().WatchSession(sessionId);
}

const ClientGameItem* QuarnLobbyManager::FindListedGame(std::int32_t gameId) const {
    return GetGameList()->FindById(gameId);
}

const PlayerItem* QuarnLobbyManager::FindRoomPlayer(std::int32_t userId) const {
    return FindPlayer(userId);
}

// ---- requests ----

void QuarnLobbyManager::SendTextRequest(std::uint16_t type, const SString& text) {
    Send(SocketsMessage(TextRequest(type, text, GetOwnId()).ToMessage()));
}

void QuarnLobbyManager::RequestNewAccount(const SString& text) {
    SendTextRequest(kNewAccountRequest, text);
    pendingRequest_ = kPendingAccount;
}

void QuarnLobbyManager::RequestGreeting(const SString& text) {
    SendTextRequest(kGreetingRequest, text);
}

void QuarnLobbyManager::RequestStatistics(const SString& text) {
    SendTextRequest(kStatisticsRequest, text);
}

void QuarnLobbyManager::RequestServerMessage(const SString& text) {
    SendTextRequest(kServerMessageRequest, text);
}

void QuarnLobbyManager::RequestBroadcastInfo(const SString& text) {
    SendTextRequest(kBroadcastInfoRequest, text);
}

std::int32_t QuarnLobbyManager::GetOwnRankCode() const {
    const LocalPlayerItem* own = GetLocalPlayer();
    return own ? own->data.rank.code : MemberRank::kGuest;
}

bool QuarnLobbyManager::HasRoleFlag() const {
    const LocalPlayerItem* own = GetLocalPlayer();
    return own && (own->data.rank.extra & kRoleFlag) != 0;
}

bool QuarnLobbyManager::RequestUsers(const SString& text) {
    const std::int32_t rank = GetOwnRankCode();
    if (rank >= MemberRank::kServerStaff)
        SendTextRequest(kStaffUsersRequest, text);
    else if (rank == MemberRank::kSystemOperator)
        SendTextRequest(kSysopUsersRequest, text);
    else if (HasRoleFlag())
        SendTextRequest(kHelperUsersRequest, text);
    else
        return false;
    return true;
}

bool QuarnLobbyManager::IsEngineAccount() const {
    return (ComputeOwnStatus() & kEngineAccountFlag) != 0;
}

std::uint32_t QuarnLobbyManager::ComputeEngineState() const {
    const LocalPlayerItem* own = GetLocalPlayer();
    std::uint32_t state = own ? own->GetState() : 0;
    state &= ~(kPresentBit | kAwayBit);
    state |= IsAway() ? kAwayBit : kPresentBit;
    state &= ~(kHumanBit | kComputerBit | kCentaurBit);
    // The robot code of the playing mode (a paused robot adds the away bit).
    if (own)
        state |= own->modeSettings.GetStateBits();
    return state;
}

void QuarnLobbyManager::SendEngineStatus() {
    SendStatusRecord(ComputeEngineState());
}

namespace {

bool SamePlayingMode(const PlayingModeSettings& a, const PlayingModeSettings& b) {
    return a.mode == b.mode && a.paused == b.paused && a.autoAccept == b.autoAccept &&
           a.autoChallenge == b.autoChallenge && a.sendEngineInfo == b.sendEngineInfo &&
           a.sendExpectedMove == b.sendExpectedMove && a.furtherFlag == b.furtherFlag &&
           a.electronicBoard == b.electronicBoard && a.defaultClock == b.defaultClock &&
           a.formula == b.formula;
}

} // namespace

bool QuarnLobbyManager::EditServerPlayingMode(PlayingModeHost& host) {
    LocalPlayerItem* own = GetLocalPlayer();
    const auto& dialog = LobbyDialogs::Get().playingMode;
    if (!own || !dialog)
        return false;
    host.computerAllowed = host.computerAllowed || IsEngineAccount();
    host.runningGames = GetSessionList().Count(GameSession::Kind::kPlay);
    const PlayingModeSettings before = own->modeSettings;
    // The dialog works on a copy: cancelled, the own settings stay as they were.
    PlayingModeSettings edited = before;
    if (!RunModal([&] { return dialog(edited, host); }))
        return false;
    own->modeSettings = edited;
    if (!SamePlayingMode(before, own->modeSettings)) {
        if (serverParams_)
            own->SyncElectronicBoardSetting(*serverParams_, false);
        SendEngineStatus();
    }
    return true;
}

void QuarnLobbyManager::StartEngineRobot(SocketsMessage& message) {
    const bool running = robotCalls_.isRunning && robotCalls_.isRunning();
    if (!IsEngineAccount() || running || !robotCalls_.start || !robotCalls_.engineName)
        return;
    SString engine;
    if (!message.GetReadStream().ReadString(engine, kMaxEngineName) ||
        !(engine == robotCalls_.engineName()))
        return;
    if (!robotCalls_.start())
        return;
    if (!IsEngineAccount()) {
        DropEngineRobot();
        return;
    }
    AddOutputLine(SString("You loaded ") + engine, kRobotLoadedColour, kBold);
    SendEngineStatus();
}

bool QuarnLobbyManager::ChooseEngine(plat::CWnd*) {
    return robotCalls_.choose && robotCalls_.choose();
}

void QuarnLobbyManager::OnRobotNotice(SocketsMessage& message) {
    if (!robotCalls_.readNotice)
        return;
    if (const std::optional<SString> text = robotCalls_.readNotice(message))
        AddOutputLine(*text, kRobotLineColour, kBold);
}

void QuarnLobbyManager::StopEngineRobot() {
    if (!robotCalls_.isRunning || !robotCalls_.isRunning())
        return;
    const SString engine = robotCalls_.engineName ? robotCalls_.engineName() : SString();
    if (panel_)
        panel_(true, SString("Stopping Engine Robot"));
    DropEngineRobot();
    if (panel_)
        panel_(false, SString());
    AddOutputLine(SString("Unloaded: ") + engine, kRobotLineColour, kBold);
}

void QuarnLobbyManager::DropEngineRobot() {
    if (!robotCalls_.drop || !robotCalls_.isRunning || !robotCalls_.isRunning())
        return;
    robotCalls_.drop();
    // The engine's unload waits for the engine to end; what its stop posted is handled now.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
}

void QuarnLobbyManager::SendEngineAccountSettings() {
    StopEngineRobot();
    if (!robotCalls_.accountSettings)
        return;
    UserDataMessage settings(kEngineAccountSettings);
    settings.userId = GetOwnId();
    settings.value = 1;
    for (const SString& text : robotCalls_.accountSettings())
        settings.GetStream().WriteString(text);
    Send(settings);
}

void QuarnLobbyManager::OnRoomEntered(const GroupItem& room) {
    LobbyManager::OnRoomEntered(room);
    LocalPlayerItem* own = GetLocalPlayer();
    if (IsEngineAccount() || !own)
        return;
    StopEngineRobot();
    own->modeSettings.mode = PlayingModeSettings::kHuman;
    const std::uint32_t before = own->state;
    if ((before & (kComputerBit | kCentaurBit)) != 0)
        own->state = (before & ~(kComputerBit | kCentaurBit)) | kHumanBit;
    if (((before ^ own->state) & kHumanBit) != 0)
        SendStatusRecord(own->state);
}

// ---- the product table ----

void QuarnLobbyManager::OnAdminReply() {
    const bool accountRequested = pendingRequest_ == kPendingAccount;
    pendingRequest_ = kPendingNone;
    if (accountRequested)
        CreateAccount();
}

bool QuarnLobbyManager::AskOkCancel(const SString& question) {
    const auto& dialog = StaffDialogs::Get().okCancel;
    if (dialog)
        return dialog(question);
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback &&
           feedback->AskQuestion(question, SString("Ardenix"), plat::MB_OKCANCEL) == plat::IDOK;
}

void QuarnLobbyManager::CreateAccount() {
    if (creatingAccount_)
        return;
    creatingAccount_ = true;
    accountCreation_ = true;
    SString name;
    const SString prompt = GetMessageText(kMsgNewAccount);
    if (AskText(prompt, name)) {
        SString question = prompt;
        question += ": ";
        question += name;
        if (AskOkCancel(question)) {
            if (static_cast<std::int32_t>(name.Len()) > kMaxAccountName) {
                SString refusal = name;
                refusal += " is ";
                refusal += static_cast<int>(name.Len()) - kMaxAccountName;
                refusal += " characters too long";
                ShowInfoBox(refusal);
            } else if (serverParams_) {
                // The source and code of the settings (the server's values by default).
                RZPlayerData account;
                account.name = name;
                account.password = serverParams_->accountSource;
                account.guid.Create();
                SocketsMessage logon(kAccountLogon, 0, 1);
                if (account.Write(logon.GetStream())) {
                    logon.GetStream().WriteString(serverParams_->accountCode);
                    Send(logon);
                }
            }
        }
    }
    creatingAccount_ = false;
}

void QuarnLobbyManager::PassUserRecord(SocketsMessage& message) {
    const auto& dialog = StaffDialogs::Get().userRecord;
    if (usersDialogOpen_ && dialog)
        dialog(message);
}

void QuarnLobbyManager::EditGreeting(SocketsMessage& message) {
    GreetingRecord greeting;
    if (!greeting.Read(message.GetReadStream()))
        return;
    const auto& dialog = StaffDialogs::Get().greeting;
    if (!RunModal([&] { return dialog && dialog(greeting); }))
        return;
    SocketsMessage edited(kGreetingEdited, GetOwnId(), 1);
    greeting.Write(edited.GetStream());
    Send(edited);
}

void QuarnLobbyManager::ShowStatistics(SocketsMessage& message) {
    const auto& dialog = StaffDialogs::Get().statistics;
    RunModal([&] {
        if (dialog)
            dialog(message);
        return true;
    });
}

void QuarnLobbyManager::EditServerMessage(SocketsMessage& message) {
    const auto& dialog = StaffDialogs::Get().serverMessage;
    DataBuffer entry(message.GetReadStream());
    if (!RunModal([&] { return dialog && dialog(entry); }))
        return;
    SocketsMessage edited(kServerMessageEdited, entry, GetOwnId(), 1);
    Send(edited);
}

void QuarnLobbyManager::ShowPossibleDuplicates(SocketsMessage& message) {
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    AddOutputLine("M\xf6glicherweise identisch:", kColourSystem, kBold);
    for (std::int32_t index = 0; index < count; ++index) {
        SString name;
        if (!payload.ReadString(name, kMaxStatusText))
            break;
        AddOutputLine(name, kColourSystem, kBold);
    }
}

void QuarnLobbyManager::OpenAdminUsersDialog() {
    const auto& dialog = StaffDialogs::Get().openUsers;
    usersDialogOpen_ = dialog && dialog(*this, 0);
}

void QuarnLobbyManager::OpenSysopUsersDialog(std::int32_t mode) {
    const auto& dialog = StaffDialogs::Get().openUsers;
    usersDialogOpen_ = dialog && dialog(*this, 1 + mode);
}

void QuarnLobbyManager::AnswerStaffProbe() {
    Send(SocketsMessage(kStaffProbeAnswer, GetOwnId(), 1));
}

void QuarnLobbyManager::EditBroadcastAccounting(SocketsMessage& message) {
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = std::clamp(payload.ReadInt(), 0, kMaxBroadcastEntries);
    std::vector<BroadcastAccount> accounts;
    for (std::int32_t index = 0; index < count; ++index) {
        BroadcastAccount account;
        if (!payload.ReadString(account.name, kMaxBroadcastName))
            break;
        account.first = payload.ReadInt();
        account.second = payload.ReadInt();
        accounts.push_back(account);
    }
    const auto& dialog = StaffDialogs::Get().broadcasts;
    if (!RunModal([&] { return dialog && dialog(accounts); }))
        return;
    SocketsMessage edited(kBroadcastAccounting, GetOwnId(), 1);
    DataBuffer& out = edited.GetStream();
    out.WriteInt(static_cast<std::int32_t>(accounts.size()));
    for (const BroadcastAccount& account : accounts) {
        out.WriteString(account.name);
        out.WriteInt(account.first);
        out.WriteInt(account.second);
    }
    Send(edited);
}

// ---- log-on outcomes while staff creates accounts ----

void QuarnLobbyManager::OnAccountCreateFailed() {
    if (!accountCreation_)
        return LobbyManager::OnAccountCreateFailed();
    ShowInfoBox(GetMessageText(kMsgNewAccount) + SString(" ... failed!"));
}

void QuarnLobbyManager::OnAccountCreated() {
    if (!accountCreation_)
        return LobbyManager::OnAccountCreated();
    ShowInfoBox(GetMessageText(kMsgNewAccount) + SString(" ... OK"));
}

void QuarnLobbyManager::OnPasswordRejected() {
    if (!accountCreation_)
        return LobbyManager::OnPasswordRejected();
    ShowErrorBox(GetMessageText(kMsgPasswordRefused));
}

void QuarnLobbyManager::OnAccountNameRefused() {
    if (!accountCreation_)
        return LobbyManager::OnAccountNameRefused();
    ShowInfoBox(GetMessageText(kMsgNewAccount) + SString("... ") + GetMessageText(kMsgNameRefused));
}

void QuarnLobbyManager::OnAccountDataRefused() {
    if (!accountCreation_)
        return LobbyManager::OnAccountDataRefused();
    ShowInfoBox(GetMessageText(kMsgDataRefused));
}
