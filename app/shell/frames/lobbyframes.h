#pragma once

#include "app/core/events/appeventbus.h"
#include "app/online/connection/messagekind.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/onlinewin/chatwin/lobbychattabwin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/shell/command.h"
#include "app/shell/frames/framefactory.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/toolkit/lists/genericlistwindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class LobbyWin;
class PlayerItem;
class QuarnLobbyWin;
class RZStartBroadcastData;

// ---- The lobby's commands ----

// A command of the lobby frame: it binds only to a lobby frame and reaches the frame's lobby
// window and manager. What it needs besides the base test is a mask of the conditions below.
class LobbyCommand : public Command {
public:
    // The conditions: a lobby window was found, the user is a member (not a guest), the user
    // is staff (rank above 8).
    static constexpr unsigned kNeedsLobby = 1;
    static constexpr unsigned kNeedsMember = 2;
    static constexpr unsigned kNeedsStaff = 4;

    // The base binding, and the frame is a lobby frame.
    bool Bind() override;
    // The base test and the command's conditions.
    bool IsEnabled() const override;
    // The lobby window of the bound frame; none when binding fails.
    LobbyWin* GetLobbyWin() const;
    LobbyManager* GetManager() const;
    // The own rank code; 0 without a manager.
    std::int32_t GetOwnRank() const;

protected:
    LobbyCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                 std::int32_t toolTip, std::int32_t key, bool dialog, unsigned needs);
    // A command the game frames offer too, with its declaration there.
    LobbyCommand(const CommandDeclaration& declaration, unsigned needs);
    // The conditions of the mask.
    bool Meets(unsigned needs) const;
    // A message of the type (and sub-type) from the own id with value 1.
    SocketsMessage OwnMessage(std::uint16_t type, std::uint16_t subType = 0) const;
    // Sends it; false without a manager.
    bool SendOwn(const SocketsMessage& message) const;
    // The frame's lobby window notes a call that has no window yet.
    bool Note(const char* call) const;

private:
    // Binds once more when the command was not bound (menu updates bind first).
    LobbyWin* FindLobbyWin() const;
    unsigned needs_;
};

// The commands of the lobby frame, one class each (see LobbyCommandMgr for their order).
#define ARDENIX_LOBBY_COMMAND(Class)                                                               \
    class Class : public LobbyCommand {                                                            \
    public:                                                                                        \
        Class();                                                                                   \
        bool Execute() override;                                                                   \
    }
// A command with its own enabling.
#define ARDENIX_LOBBY_COMMAND_ENABLED(Class)                                                       \
    class Class : public LobbyCommand {                                                            \
    public:                                                                                        \
        Class();                                                                                   \
        bool IsEnabled() const override;                                                           \
        bool Execute() override;                                                                   \
    }
// A toggle: checked while its pane is shown.
#define ARDENIX_LOBBY_TOGGLE(Class)                                                                \
    class Class : public LobbyCommand {                                                            \
    public:                                                                                        \
        Class();                                                                                   \
        bool IsEnabled() const override;                                                           \
        bool IsChecked() const override;                                                           \
        bool Execute() override;                                                                   \
    }

// Only the rooms toggle runs while the program is busy.
class ToggleServerPaneCmd : public LobbyCommand {
public:
    ToggleServerPaneCmd();
    bool IsAvailableWhileBusy() const override { return true; }
    bool IsEnabled() const override;
    bool IsChecked() const override;
    bool Execute() override;
};
ARDENIX_LOBBY_TOGGLE(ToggleGameListPaneCmd);
ARDENIX_LOBBY_TOGGLE(ToggleChallengeListCmd);
ARDENIX_LOBBY_TOGGLE(ToggleLobbyChatPaneCmd);
ARDENIX_LOBBY_COMMAND(ReconnectCmd);
ARDENIX_LOBBY_TOGGLE(TogglePlayerListCmd);
ARDENIX_LOBBY_COMMAND(EditUserDataCmd);
ARDENIX_LOBBY_COMMAND(EditPasswordCmd);
ARDENIX_LOBBY_COMMAND(ViewRatingCmd);

// A top rating list: message 1000/502 with the list word and the count 100.
class TopRatingListCmd : public LobbyCommand {
public:
    static constexpr std::int32_t kCount = 100;
    bool Execute() override;

protected:
    TopRatingListCmd(const char* commandName, std::uint32_t command, std::int32_t text,
                     std::int32_t key, std::int32_t listWord);

private:
    std::int32_t listWord_;
};
#define ARDENIX_TOP_RATING_COMMAND(Class)                                                          \
    class Class : public TopRatingListCmd {                                                        \
    public:                                                                                        \
        Class();                                                                                   \
    }
ARDENIX_TOP_RATING_COMMAND(TopRatingBlitzCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingBulletCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingSlowCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingEngineCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingEngineSlowCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingEngineBulletCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingCentaurCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingChess960Cmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingGiveawayCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingTwinChessCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingOukChatrangCmd);
ARDENIX_TOP_RATING_COMMAND(TopRatingTacticsCmd);
ARDENIX_LOBBY_COMMAND(LobbyPingCmd);
ARDENIX_LOBBY_COMMAND(EditFriendsCmd);
ARDENIX_LOBBY_COMMAND(UploadRoomHTMLCmd);

// A new broadcast: the broadcast dialog runs over a start record ("From " and the own name);
// confirmed, the record goes to the server (its flag 0x400 cleared below rank 3).
class NewBroadcastCmd : public LobbyCommand {
public:
    // The broadcast dialog over the record, told whether the rank is above 2; true on OK.
    using Dialog = std::function<bool(RZStartBroadcastData& start, bool aboveRank2)>;
    static constexpr std::uint32_t kRankFlag = 0x400;
    static constexpr std::uint32_t kMediaFlag = 0x200000;

    NewBroadcastCmd();
    bool IsEnabled() const override;
    bool IsAvailableWhileBusy() const override { return true; }
    bool Execute() override;
    static void SetDialog(Dialog dialog);

protected:
    NewBroadcastCmd(const char* commandName, std::uint32_t command, std::int32_t text,
                    std::int32_t key, bool media);

private:
    bool media_ = false;
};
// A multi-broadcast of up to 20 database files the user chooses.
class NewMultiBroadcastCmd : public LobbyCommand {
public:
    // The database file dialog: the chosen files, empty when cancelled.
    using Chooser = std::function<std::vector<SString>()>;
    NewMultiBroadcastCmd();
    bool IsEnabled() const override;
    bool IsAvailableWhileBusy() const override { return true; }
    bool Execute() override;
    static void SetChooser(Chooser chooser);
};
ARDENIX_LOBBY_COMMAND(NewTournamentCmd);
ARDENIX_LOBBY_COMMAND(OpenTournamentCmd);
ARDENIX_LOBBY_COMMAND(ViewUserInfoCmd);
ARDENIX_LOBBY_COMMAND(ViewRatingInfoCmd);
ARDENIX_LOBBY_COMMAND(TimeZoneConverterCmd);
ARDENIX_LOBBY_COMMAND(NewSimulCmd);
ARDENIX_LOBBY_COMMAND(OpenSimulCmd);
ARDENIX_LOBBY_COMMAND_ENABLED(PostMessageCmd);
ARDENIX_LOBBY_COMMAND(ShowServerStatisticsCmd);
ARDENIX_LOBBY_COMMAND_ENABLED(PaymentsViewAccountCmd);

// The web pages of the thaler shop and of its terms of trade lie on the playing server's web
// site ("http://" and the server's host), as the shop of the account overview does.
class ThalerPageCommand : public LobbyCommand {
public:
    // Opens a web address with the desktop's opener; the program's by default.
    using DocumentOpener = std::function<bool(const SString& address)>;
    static void SetDocumentOpener(DocumentOpener opener);
    // The web site of the server the manager is connected to; empty without a host.
    static SString GetServerSite(const LobbyManager& manager);

protected:
    using LobbyCommand::LobbyCommand;
    // The program language of the frame settings (0 English, 1 German, 3 Spanish).
    static int GetLanguage();
    static bool OpenDocument(const SString& address);
};
// Fill up account: the thaler shop's page for the user in the user's web browser.
class PaymentsFillUpAccountCmd : public ThalerPageCommand {
public:
    PaymentsFillUpAccountCmd();
    bool Execute() override;
    // The shop page of the site for the language, the user's name appended (URL-encoded);
    // empty when the site is not a web address.
    static SString GetShopAddress(const SString& site, int language, const SString& user);
};
// Pay Selected Player: the payment to the one player selected in the room's player list, when
// he takes payments (his flagA) and the user is a member.
class PaymentsPaySelectedCmd : public LobbyCommand {
public:
    PaymentsPaySelectedCmd();
    bool IsEnabled() const override;
    bool Execute() override;
    // The player the pay condition names; null when it does not hold.
    PlayerItem* GetPayee() const;
};
ARDENIX_LOBBY_COMMAND_ENABLED(BuyWithThalersCmd);
// Terms of Trade: the terms page in the Info browser, brought to the front; without the
// browser, in the user's web browser.
class PaymentsTermsCmd : public ThalerPageCommand {
public:
    PaymentsTermsCmd();
    bool Execute() override;
    // The terms page of the site for the language; empty when the site is not a web address.
    static SString GetTermsAddress(const SString& site, int language);
};
ARDENIX_LOBBY_TOGGLE(LobbyStreamingCmd);
ARDENIX_LOBBY_COMMAND(SearchFriendsCmd);
ARDENIX_LOBBY_COMMAND(SearchPlayerCmd);
ARDENIX_LOBBY_TOGGLE(LobbyEncoderCmd);
ARDENIX_LOBBY_COMMAND(RankInfoCmd);
ARDENIX_LOBBY_COMMAND(FollowBestGameCmd);
ARDENIX_LOBBY_COMMAND(SearchTitledPlayersCmd);
// The weather of the own place; a second press within a second only beeps.
class ShowAstroWeatherCmd : public LobbyCommand {
public:
    static constexpr std::uint32_t kRepeatGap = 1001;
    ShowAstroWeatherCmd();
    bool Execute() override;
};
class NewMediaBroadcastCmd : public NewBroadcastCmd {
public:
    NewMediaBroadcastCmd();
};
// A top list of the sub-type (505 applause, 507 manners, 509 games) with the count 100.
class TopListCmd : public LobbyCommand {
public:
    // The lists' sub-types: applause, manners, number of games.
    static constexpr std::uint16_t kApplauseList = Wire(RoutedType::TopListRequest505);
    static constexpr std::uint16_t kMannersList = Wire(RoutedType::TopListRequest507);
    static constexpr std::uint16_t kGamesList = Wire(RoutedType::TopListRequest509);

    bool Execute() override;

protected:
    TopListCmd(const char* commandName, std::uint32_t command, std::int32_t text, std::int32_t key,
               std::uint16_t subType);

private:
    std::uint16_t subType_;
};
class TopApplauseCmd : public TopListCmd {
public:
    TopApplauseCmd();
};
class TopMannersCmd : public TopListCmd {
public:
    TopMannersCmd();
};
class TopNrGamesCmd : public TopListCmd {
public:
    TopNrGamesCmd();
};
ARDENIX_LOBBY_COMMAND(ServerTacticsCmd);
ARDENIX_LOBBY_TOGGLE(ToggleExtraChatCmd);

// One of each lobby command, after the application-wide ones ("Lobby Window").
class LobbyCommandMgr : public RZFrameWndCommandMgr {
public:
    LobbyCommandMgr();
    SString GetName() const override { return SString("Lobby Window"); }
};

// ---- The product's staff and operator commands ----

// A command of the product's lobby frame; it reaches the product's lobby window.
class QuarnLobbyCommand : public LobbyCommand {
public:
    bool Bind() override;
    bool IsEnabled() const override;
    QuarnLobbyWin* GetQuarnLobbyWin() const;

protected:
    using LobbyCommand::LobbyCommand;
    // The command's own condition besides the base test and a lobby window.
    virtual bool IsAllowed(const QuarnLobbyWin& lobby) const = 0;
};
#define ARDENIX_QUARN_LOBBY_COMMAND(Class)                                                         \
    class Class : public QuarnLobbyCommand {                                                       \
    public:                                                                                        \
        Class();                                                                                   \
        bool Execute() override;                                                                   \
                                                                                                   \
    protected:                                                                                     \
        bool IsAllowed(const QuarnLobbyWin& lobby) const override;                                 \
    }
ARDENIX_QUARN_LOBBY_COMMAND(BreakConnectionCmd);
ARDENIX_QUARN_LOBBY_COMMAND(EditServerPlayingModeCmd);
ARDENIX_QUARN_LOBBY_COMMAND(ServerAdministrationCmd);
ARDENIX_QUARN_LOBBY_COMMAND(AdminGreetingCmd);
ARDENIX_QUARN_LOBBY_COMMAND(AdminNewAccountCmd);
ARDENIX_QUARN_LOBBY_COMMAND(OpenGamesCmd);
ARDENIX_QUARN_LOBBY_COMMAND(OpenKibitzGamesCmd);
ARDENIX_QUARN_LOBBY_COMMAND(AdminStatisticsCmd);
ARDENIX_QUARN_LOBBY_COMMAND(AdminPostServerMessageCmd);
ARDENIX_QUARN_LOBBY_COMMAND(OpenWatchListCmd);
ARDENIX_QUARN_LOBBY_COMMAND(AdminBroadcastInfoCmd);
ARDENIX_QUARN_LOBBY_COMMAND(OpenSolvedTacticsCmd);

// The product's lobby commands after the lobby's ("Quarn Lobby Window"); AdminNewAccountCmd
// is not among them (only its menu item runs it).
class QuarnLobbyCommandMgr : public LobbyCommandMgr {
public:
    QuarnLobbyCommandMgr();
    SString GetName() const override { return SString("Quarn Lobby Window"); }
};

// The entries of the run-time "Admin" popup for a rank code and the helper role, in order;
// empty when the user gets no admin popup.
struct AdminMenuEntry {
    unsigned command;
    const char* text;
};
std::vector<AdminMenuEntry> BuildAdminMenuEntries(std::int32_t rank, bool helperRole);

// ---- The frame ----

// The lobby frame: its message map turns the lobby's menu items and buttons into lobby
// commands, it reports activation to the lobby window and hides "Multi-Broadcast" from users
// without staff rank. Marked, it closes without asking.
class LobbyFrameWnd : public FrameFactoryWnd {
public:
    static constexpr unsigned kMultiBroadcastCommand = 40517;
    static constexpr unsigned kNewPopupFirstCommand = 40349;
    static constexpr unsigned kLobbyToolBarBitmap = 5263;
    static constexpr unsigned kLargeLobbyToolBarBitmap = 5264;
    static constexpr std::int32_t kMsgLobbyToolBar = 1097;
    // The lobby tool bar's buttons, in order.
    static const std::vector<unsigned>& GetLobbyToolBarCommands();

    explicit LobbyFrameWnd(std::unique_ptr<FrameFactory> factory)
        : FrameFactoryWnd(std::move(factory)) {}
    void SetCloseWithoutQuestion(bool on);
    bool ClosesWithoutQuestion() const { return closeWithoutQuestion_; }
    // The frame's lobby window; none before its client exists.
    LobbyWin* GetLobbyWin() const;

    // The lobby command of the id, built for one run or update; none for other ids.
    virtual std::unique_ptr<Command> MakeCommand(unsigned commandId) const;
    bool OnCmdMsg(unsigned commandId) override;
    void OnFrameActivated() override;
    void OnFrameDeactivated() override;
    void Refresh() override;
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    int GetStandardToolBarIndex() const override { return 1; }
    int GetOptionalToolBarCount() const override { return 1; }
    int GetToolBarCount() const override { return 2; }
    bool HasComboBar() const override { return false; }
    void CreateMainToolBar() override;
    void UpdateToolBarBitmaps() override;
    void SetDefaultToolBarName() override;
    // The lobby tool bar's bitmap: 5264 with large buttons, else 5263.
    static unsigned GetLobbyToolBarBitmap();
    // Once per frame, a user without staff rank loses "Multi-Broadcast" from File, New.
    void AdjustPopup(plat::CMenu* menu) override;

private:
    bool closeWithoutQuestion_ = false;
    bool staffMenuChecked_ = false;
};

class LobbyPlayerListKernel;

// The kernel of the lobby window's player list, made before the list.
struct LobbyPlayerListKernelHolder {
    explicit LobbyPlayerListKernelHolder(LobbyManager* manager);
    ~LobbyPlayerListKernelHolder();
    std::unique_ptr<LobbyPlayerListKernel> kernel;
};

// The lobby window's player list: the room's players of the window's lobby manager.
class LobbyPlayerListPane : private LobbyPlayerListKernelHolder, public CurrentPlayerListWin {
public:
    LobbyPlayerListPane(LobbyWin& lobby, const SString& title);
};

// The lobby window's panes of this program: the player list, the chat tabs, the rooms, the
// challenges with the event calendar, the game list and the Info browser; and the session's game
// window the lobby opens.
void InstallLobbyPaneMakers();

// The session's game frame the lobby opens: a watch session that prefers many boards goes to the
// many-boards frame (a chairman's to a broadcast frame of its own) and opens there; when none
// takes it, it gets a watch frame and is opened.
void OpenLobbySessionWindow(GameSession& session);

// The many-boards frame of an invited event's boards (the simul frame of a simul), maximised;
// whether it opened. Other events have no such frame.
bool OpenLobbyEventBoards(const EventBoardList& event);

// Asks the user about every challenge addressed to him as it arrives: Yes accepts it, No
// declines it. The question comes on the next turn of the message loop, outside the handler
// that stored the challenge.
class LobbyChallengeAsker : public AppEventBusDevice {
public:
    explicit LobbyChallengeAsker(LobbyManager& manager) : manager_(manager) {}
    void OnAppEvent(AppEvent& event) override;

private:
    void Ask(const ChallengeItem& challenge);

    LobbyManager& manager_;
    // The challengers asked about; a challenger's next challenge after his last one went is
    // asked again.
    std::set<std::int32_t> asked_;
};

// The product's online window, opened for the user who logs on: its lobby window owns the
// lobby manager, which the frame points at the servers of the online settings before the lobby
// window connects it. Closing it leaves the server.
class QuarnLobbyFrameWnd : public LobbyFrameWnd {
public:
    QuarnLobbyFrameWnd(std::unique_ptr<FrameFactory> factory, const SString& user);
    ~QuarnLobbyFrameWnd() override;
    const SString& GetUser() const { return user_; }

    // Gives the lobby window's manager the online settings and the server list (checked
    // against the trust file's authorities; empty for the system's); the lobby window connects
    // it to the first server once the message loop runs.
    void GoOnline(std::vector<LobbyServerEntry> servers, const SString& trustFile);
    // The lobby window's manager; none without a lobby window or when it could not be made.
    LobbyManager* GetLobbyManager() const;
    // The product's commands first, then the lobby's.
    std::unique_ptr<Command> MakeCommand(unsigned commandId) const override;
    bool OnCmdMsg(unsigned commandId) override;
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The lobby manager's answer too: not while it disconnects or operations are pending.
    bool CanClose() override;
    // Logs off before the frame leaves the frame list.
    void OnBeforeRemove() override;
    // The options command runs the online settings (their runner, installed with them).
    static void SetOptionsRunner(bool (*runner)());
    bool ShowOptions() override;
    // The online settings opened on their Servers page (their runner, installed with them);
    // whether the user confirmed. False without a runner.
    static void SetServersRunner(bool (*runner)());
    static bool ShowServerSettings();

private:
    void LeaveServer();

    SString user_;
    std::unique_ptr<LobbyChallengeAsker> asker_;
};
