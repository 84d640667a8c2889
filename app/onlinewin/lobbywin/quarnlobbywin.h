#pragma once
// QuarnLobbyWin: the product's lobby window. It makes the product's lobby manager and window
// link and carries the actions of the staff and operator commands: the staff requests, each a
// text the user types into a masked entry (never written to a log) sent as a text request of
// its type, the users list by rank, the watch list, the server databases and the deliberate
// connection break for testing.
#include "app/online/connection/messagekind.h"
#include "app/online/robot/lobbyenginerobot.h"
#include "app/onlinewin/lobbywin/lobbywin.h"

#include <functional>
#include <memory>

class GameSession;
class QuarnLobbyManager;

class QuarnLobbyWin : public LobbyWin {
public:
    // The staff requests' message types.
    static constexpr std::uint16_t kNewAccountRequest = Wire(MessageType::NewAccountRequest);
    static constexpr std::uint16_t kGreetingRequest = Wire(MessageType::GreetingRequest);
    static constexpr std::uint16_t kStatisticsRequest = Wire(MessageType::StatisticsRequest);
    static constexpr std::uint16_t kServerMessageRequest = Wire(MessageType::ServerMessageRequest);
    static constexpr std::uint16_t kBroadcastInfoRequest = Wire(MessageType::BroadcastInfoRequest);
    static constexpr std::uint16_t kStaffUsersRequest = Wire(MessageType::StaffUsersRequest);
    static constexpr std::uint16_t kOperatorUsersRequest = Wire(MessageType::SysopUsersRequest);
    static constexpr std::uint16_t kHelperUsersRequest = Wire(MessageType::HelperUsersRequest);
    // The prompt of the entries that ask for the staff word.
    static constexpr std::int32_t kMsgEntryPrompt = 1145;
    // The server databases: games, kibitz games, solved tactics.
    static constexpr std::int32_t kServerGamesKind = 4;
    static constexpr std::int32_t kKibitzGamesKind = 6;
    static constexpr std::int32_t kSolvedTacticsKind = 8;

    // Asks for a text under the prompt, masked; false when cancelled.
    using TextPrompt = std::function<bool(const SString& prompt, SString& text)>;
    // Opens a server database of the kind in a list window, at game count - offset when the
    // offset is not negative; false when it cannot be opened.
    using DatabaseOpener = std::function<bool(std::int32_t kind, std::int32_t offset)>;
    // Whether a game frame is open.
    using GameFrameProbe = std::function<bool()>;
    // Opens the watch list dialog; answers when the dialog has closed, with open false.
    using WatchListOpener = std::function<void(QuarnLobbyWin& lobby)>;
    // Opens the game window of a session the lobby manager started or joined.
    using SessionOpener = std::function<void(GameSession& session)>;

    using LobbyWin::LobbyWin;
    ~QuarnLobbyWin() override;

    std::unique_ptr<LobbyManager> MakeLobbyManager(const LogonIdentity& identity,
                                                   LobbyManagerWinLink& link) override;
    std::unique_ptr<LobbyManagerWinLink> CreateWinLink() override;
    // 0 while the watch list dialog is open, else 8.
    std::int32_t ListInterestBits() override;
    // The challenges pane's visibility is the user's away state.
    void ToggleChallengesPane() override;

    QuarnLobbyManager* GetQuarnManager() const;
    // The own rank code and the helper role (the rank's extra bit 0x40).
    std::int32_t GetOwnRank() const;
    bool HasHelperRole() const;
    bool IsServerStaff() const { return GetOwnRank() > 9; }
    bool IsSysop() const { return GetOwnRank() > 8; }

    // ---- The commands' actions; false when nothing was done ----
    bool BreakConnection();
    // The server playing-mode dialog, whose start and stop run the window's engine robot.
    bool EditServerPlayingMode();
    bool MayEditPlayingMode() const;
    // The engine robot over the window's lobby manager (made on first use); none without one.
    LobbyEngineRobot* GetEngineRobot();
    bool NoGameFrameOpen() const;
    bool RequestNewAccount();
    bool RequestBroadcastInfo();
    bool RequestStatistics();
    bool RequestServerMessage();
    bool RequestGreeting();
    // 436 for staff, 438 for operators, 453 for helpers below them; false for anyone else.
    bool RequestUsers();
    bool OpenWatchList();
    bool OpenServerGames();
    bool OpenKibitzGames();
    bool OpenSolvedTactics(std::int32_t offset = -1);

    void SetWatchListDialogOpen(bool open) { watchListDialogOpen_ = open; }
    bool IsWatchListDialogOpen() const { return watchListDialogOpen_; }

    // What the window asks of the program; the shell installs them.
    static void SetTextPrompt(TextPrompt prompt);
    static void SetDatabaseOpener(DatabaseOpener opener);
    static void SetGameFrameProbe(GameFrameProbe probe);
    static void SetWatchListOpener(WatchListOpener opener);
    static void SetSessionOpener(SessionOpener opener);
    // The session's game window through the installed opener; nothing without one.
    static void OpenSessionWindow(GameSession& session);

private:
    // Asks under the prompt and sends the text as a request of the type.
    bool AskAndSend(std::uint16_t type, const SString& prompt);
    bool OpenDatabase(std::int32_t kind, std::int32_t offset, const char* failure);

    bool watchListDialogOpen_ = false;
    std::unique_ptr<LobbyEngineRobot> engineRobot_;
    const LobbyManager* robotManager_ = nullptr;
};
