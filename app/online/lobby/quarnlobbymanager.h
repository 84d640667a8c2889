#pragma once
// QuarnLobbyManager: the product's lobby manager, the one the lobby window builds. Beside the
// lobby manager's work it handles the server staff's administration messages (the users,
// greeting, statistics, server message and broadcast accounting dialogs), the creation of
// accounts by staff, the users request chosen by the own rank, and the system operators' watch
// list, which sees the routed messages first once it exists. The staff dialogs are the
// window layer's; until it installs them (StaffDialogs) each is cancelled.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/playingmodehost.h"
#include "app/online/staffrecords.h"
#include "app/online/watchlist/watchlisthost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GameServerParams;
class WatchList;

class QuarnLobbyManager : public LobbyManager, public WatchListHost {
public:
    // Requests of the staff commands and the server's answers.
    static constexpr std::uint16_t kNewAccountRequest = Wire(MessageType::NewAccountRequest);
    // The log-on message that carries an account made by staff.
    static constexpr std::uint16_t kAccountLogon = Wire(MessageType::AccountLogon);
    static constexpr std::uint16_t kAdminReply = Wire(MessageType::AdminReply);
    static constexpr std::uint16_t kUserRecord = Wire(MessageType::UserRecord);
    static constexpr std::uint16_t kClearRequest = Wire(MessageType::ClearRequest);
    static constexpr std::uint16_t kGreetingRequest = Wire(MessageType::GreetingRequest);
    static constexpr std::uint16_t kGreeting = Wire(MessageType::Greeting);
    static constexpr std::uint16_t kGreetingEdited = Wire(MessageType::GreetingEdited);
    static constexpr std::uint16_t kStatisticsRequest = Wire(MessageType::StatisticsRequest);
    static constexpr std::uint16_t kStatistics = Wire(MessageType::Statistics);
    static constexpr std::uint16_t kServerMessageRequest = Wire(MessageType::ServerMessageRequest);
    static constexpr std::uint16_t kServerMessage = Wire(MessageType::ServerMail);
    static constexpr std::uint16_t kServerMessageEdited = Wire(MessageType::ServerMailReply);
    static constexpr std::uint16_t kConsumedNotice = Wire(MessageType::ConsumedNotice);
    static constexpr std::uint16_t kPossibleDuplicates = Wire(MessageType::PossibleDuplicates);
    static constexpr std::uint16_t kMorePossibleDuplicates =
        Wire(MessageType::MorePossibleDuplicates);
    static constexpr std::uint16_t kStaffUsersRequest = Wire(MessageType::StaffUsersRequest);
    static constexpr std::uint16_t kOpenAdminUsers = Wire(MessageType::OpenAdminUsers);
    static constexpr std::uint16_t kSysopUsersRequest = Wire(MessageType::SysopUsersRequest);
    static constexpr std::uint16_t kOpenSysopUsers = Wire(MessageType::OpenSysopUsers);
    static constexpr std::uint16_t kPaneRefresh = Wire(MessageType::PaneRefresh);
    static constexpr std::uint16_t kBroadcastInfoRequest = Wire(MessageType::BroadcastInfoRequest);
    static constexpr std::uint16_t kStaffProbe = Wire(MessageType::StaffProbe);
    static constexpr std::uint16_t kStaffProbeAnswer = Wire(MessageType::StaffProbeAnswer);
    static constexpr std::uint16_t kBroadcastAccounting = Wire(MessageType::BroadcastAccounting);
    static constexpr std::uint16_t kHelperUsersRequest = Wire(MessageType::HelperUsersRequest);
    static constexpr std::uint16_t kOpenSysopUsersMode1 = Wire(MessageType::OpenSysopUsersMode1);
    // Routed sub-types of the engine robot.
    static constexpr std::uint16_t kRobotNotice = Wire(RoutedType::RobotNotice);
    static constexpr std::uint16_t kEngineAccountSettings = Wire(RoutedType::EngineAccountSettings);
    static constexpr std::uint16_t kStartEngineRobot = Wire(RoutedType::StartEngineRobot);

    static constexpr std::int32_t kPendingNone = 0;
    static constexpr std::int32_t kPendingAccount = 2;
    static constexpr std::int32_t kMaxAccountName = 16;
    static constexpr std::int32_t kMaxBroadcastEntries = 100;
    static constexpr std::int32_t kMaxBroadcastName = 100;
    static constexpr std::int32_t kMaxEngineName = 200;
    // The role flag of the own rank's extra value: helpers may list users.
    static constexpr std::int16_t kRoleFlag = 0x40;
    // Bits of the own status and state words.
    static constexpr std::uint32_t kEngineAccountFlag = 0x100;
    static constexpr std::uint32_t kPresentBit = 0x100;
    static constexpr std::uint32_t kAwayBit = 0x200;
    static constexpr std::uint32_t kHumanBit = 0x400;
    static constexpr std::uint32_t kComputerBit = 0x800;
    static constexpr std::uint32_t kCentaurBit = 0x1000;
    // Catalog texts of the account creation.
    static constexpr std::int32_t kMsgDataRefused = 1920;
    static constexpr std::int32_t kMsgNewAccount = 1921;
    static constexpr std::int32_t kMsgPasswordRefused = 1922;
    static constexpr std::int32_t kMsgNameRefused = 1374;

    // One entry of the broadcast accounting: a name and its two figures.
    struct BroadcastAccount {
        SString name;
        std::int32_t first = 0;
        std::int32_t second = 0;
    };

    // The staff dialogs of the window layer; each answers true on OK.
    struct StaffDialogs {
        // Opens the users dialog for the manager: 0 the administrators', 1 the system
        // operators' full one, 2 their restricted one.
        std::function<bool(QuarnLobbyManager& manager, std::int32_t kind)> openUsers;
        // Hands an administration user record (the message's payload) to the open dialog.
        std::function<void(SocketsMessage& record)> userRecord;
        std::function<bool(GreetingRecord&)> greeting;
        // Shows the server statistics record (the message's payload).
        std::function<void(SocketsMessage& record)> statistics;
        // The post-message dialog over the mailbox entry's payload; on OK the payload to send.
        std::function<bool(DataBuffer& entry)> serverMessage;
        std::function<bool(std::vector<BroadcastAccount>&)> broadcasts;
        // The OK/Cancel question of the account creation.
        std::function<bool(const SString& question)> okCancel;
        // The installed dialogs.
        static StaffDialogs& Get();
    };

    QuarnLobbyManager(const LogonIdentity& identity, LobbyManagerWinLink* link);
    ~QuarnLobbyManager() override;

    // A private line to the player, through the chat assistant.
    void SendPrivateChat(std::int32_t userId, const SString& text, std::int32_t recipientCount = 1,
                         std::int32_t contextId = 0) {
        GetChatAssistant()->SendPrivateChat(userId, text, recipientCount, contextId);
    }

    bool Dispatch(SocketsMessage& message) override;
    bool DispatchUserData(SocketsMessage& message) override;
    // The session id goes to the watch list, which starts watching it.
    void OnProductHook(std::int32_t sessionId) override { WatchSession(sessionId); }
    void WatchSession(std::int32_t sessionId);
    // After the lobby's own handling: a client that is not an engine account plays in person
    // (robot mode 0, the computer and centaur bits become the human bit), and the server hears
    // of a change of the human bit.
    void OnRoomEntered(const GroupItem& room) override;
    void OnAccountCreateFailed() override;
    void OnAccountCreated() override;
    void OnPasswordRejected() override;
    void OnAccountNameRefused() override;
    void OnAccountDataRefused() override;

    // The staff requests: a text request of its type from the own id.
    void RequestNewAccount(const SString& text);
    void RequestGreeting(const SString& text);
    void RequestStatistics(const SString& text);
    void RequestServerMessage(const SString& text);
    void RequestBroadcastInfo(const SString& text);
    // The users list by the own rank: 436 from rank 10, 438 at rank 9, 453 below with the role
    // flag; false (nothing sent) for anyone else.
    bool RequestUsers(const SString& text);
    // The users dialog was closed.
    void ForgetUsersDialog() { usersDialogOpen_ = false; }
    // The same operation under the users dialog's name for it.
    void ForgetUserDialog() { ForgetUsersDialog(); }

    // The message handlers of the product table.
    void OnAdminReply();
    void PassUserRecord(SocketsMessage& message);
    void ClearPendingRequest() { pendingRequest_ = kPendingNone; }
    void EditGreeting(SocketsMessage& message);
    void ShowStatistics(SocketsMessage& message);
    void EditServerMessage(SocketsMessage& message);
    void ShowPossibleDuplicates(SocketsMessage& message);
    void OpenAdminUsersDialog();
    void OpenSysopUsersDialog(std::int32_t mode);
    void AnswerStaffProbe();
    void EditBroadcastAccounting(SocketsMessage& message);
    // Whether the account plays as an engine: own status flag 0x100.
    bool IsEngineAccount() const;
    // The own status record with the robot's playing mode: the presence bits (away or present)
    // and the mode bits of the own player's playing mode.
    void SendEngineStatus();
    // The own state that SendEngineStatus sends.
    std::uint32_t ComputeEngineState() const;
    // The engine robot of the window layer, which owns it: its start (true when the engine
    // loaded), its quiet drop (the robot taken from the own player, its engine stopped and the
    // robot deleted, nothing written), whether one runs, the name of its engine and its engine
    // choice. Without them no robot starts.
    struct EngineRobotCalls {
        std::function<bool()> start;
        std::function<void()> drop;
        std::function<bool()> isRunning;
        std::function<SString()> engineName;
        // The engine choice over the robot's engine; true when one was chosen.
        std::function<bool()> choose;
        // Reads a robot notice record (the machine report of routed 401) from the message and
        // hands it to a running robot; the record's text, none when it is damaged.
        std::function<std::optional<SString>(SocketsMessage& message)> readNotice;
        // The engine account settings the server registers: the engine name, the engine
        // file's name without its folders, and the settings' title and author.
        std::function<std::array<SString, 4>()> accountSettings;
    };
    void SetEngineRobotCalls(EngineRobotCalls calls) { robotCalls_ = std::move(calls); }
    // The application's floating panel while a robot stops: shown with the title, closed with
    // show false. Without one nothing is shown.
    using Panel = std::function<void(bool show, const SString& title)>;
    void SetPanel(Panel panel) { panel_ = std::move(panel); }
    // The server asks an engine account to load its engine (routed 404 with the engine name):
    // only without a running robot and for the engine of the account's settings. Loaded, the
    // output names it and the engine status goes to the server; an account that is no longer
    // an engine account unloads it again.
    void StartEngineRobot(SocketsMessage& message);
    // A robot notice (routed 401): its text goes into the output and the record to a running
    // robot.
    void OnRobotNotice(SocketsMessage& message);
    // A running robot stops and the user plays in person: the panel "Stopping Engine Robot"
    // while it is dropped, then "Unloaded: " and the engine name in the output.
    void StopEngineRobot();
    // Takes a running robot from the own player, stops and deletes it, and lets the messages
    // its stop left be handled; nothing is shown or written.
    void DropEngineRobot();
    // The server playing mode dialog registers the robot's engine with the server: a running
    // robot stops with the panel, then routed 403 carries the four engine account settings
    // (from the own id, value 1). Nothing is sent without the settings.
    void SendEngineAccountSettings();
    // The server playing mode dialog's engine choice (over the window); true when an engine
    // was chosen, false without a robot.
    bool ChooseEngine(plat::CWnd* parent);
    // The playing mode command: the server playing mode dialog over a copy of the own player's
    // playing mode, the host told the modes granted (the computer mode for an engine account)
    // and the own running games; on OK the copy is taken, and with a change the
    // electronic-board flag goes into the stored online settings ("UseDGTBoard") and the engine
    // status to the server. True when the dialog ended with OK.
    bool EditServerPlayingMode(PlayingModeHost& host);
    // The lobby's playing mode command over the host the lobby window filled with the robot's
    // operations: the robot's limits are read from the stored online settings, the dialog's
    // mode text goes to the own player item (and the own row of the room), then
    // EditServerPlayingMode; on OK the limits are stored. True when the dialog ended with OK.
    bool EditPlayingMode(PlayingModeHost& host);
    // The stored online settings the playing mode writes and the player search keeps its last
    // name in (not owned; none: not written, the name kept in memory).
    void SetServerParams(GameServerParams* params);

    // The watch list of the system operators, made on first use; none before.
    WatchList* GetWatchList() const { return watchList_.get(); }
    WatchList& OpenWatchList();
    // The game list's "Add To Watchlist": a game not yet on the watch list (made on first use)
    // goes there and the server is asked for it.
    void AddToWatchList(std::int32_t sessionId);

    // The watch list's view of the room and its way to the server.
    const ClientGameItem* FindListedGame(std::int32_t gameId) const override;
    const PlayerItem* FindRoomPlayer(std::int32_t userId) const override;
    std::int32_t GetWatcherId() const override { return GetOwnId(); }
    void AskForRoomData() override { RequestRoomData(false); }
    void SendToServer(const SocketsMessage& message) override { Send(message); }

    std::int32_t GetPendingRequest() const { return pendingRequest_; }
    bool IsCreatingAccounts() const { return accountCreation_; }
    bool IsUsersDialogOpen() const { return usersDialogOpen_; }
    // The own rank code and whether the own rank carries the role flag.
    std::int32_t GetOwnRankCode() const;
    bool HasRoleFlag() const;

private:
    void SendTextRequest(std::uint16_t type, const SString& text);
    void CreateAccount();
    bool AskOkCancel(const SString& question);

    std::unique_ptr<WatchList> watchList_;
    EngineRobotCalls robotCalls_;
    Panel panel_;
    GameServerParams* serverParams_ = nullptr;
    bool usersDialogOpen_ = false;
    std::int32_t pendingRequest_ = kPendingNone;
    bool accountCreation_ = false;
    bool creatingAccount_ = false;
};
