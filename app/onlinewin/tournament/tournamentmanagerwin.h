#pragma once
// TournamentManagerWin: the tournament director's pane in the lobby window. It lists the games
// of the shown round of the hosted server tournament and runs the director's commands from
// its tool bar and the menus of its list: start the round, move between rounds and on to the
// next, enter a result or a forfeit, restart a game, add a game to a match or give it by
// forfeit, report a result with a reason to the server, talk to or ping a game's players,
// close a Swiss tournament to late entries, ring the gong and check attendance, and watch a
// game. When one of the user's own games begins (the lobby's event 13), the pane goes to that
// opponent's game. The pane attaches itself to the lobby's tournament assistant as its manager
// window.
#include "app/core/events/appeventbus.h"
#include "app/online/connection/messagekind.h"
#include "app/online/events/gamestartqueue.h"
#include "app/online/events/hostingassistant.h"
#include "app/onlinewin/tournament/tournamentgameitemlist.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/toolkit/lists/itemlistcontrol.h"

#include <functional>
#include <memory>
#include <vector>

class LobbyManager;
class ServerTournament;

// The list of the pane with its row and background menus.
class TournamentListControl : public ItemListControl {
public:
    TournamentListControl(Window* parent, TournamentGameItemList& model);
    // The menu over a row: the round commands, watching and messages, then the selected
    // game's restart, results and forfeits, the report and the ping.
    std::unique_ptr<RZPopupMenu> GetItemMenu();
    // The menu beside the rows: the round commands, closing a Swiss tournament to entries and
    // the outside pairing program's exchanges.
    std::unique_ptr<RZPopupMenu> GetListMenu();
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int) override;
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int) override;
    bool ProcessMenuCommand(unsigned long command) override;

    std::function<bool(unsigned long)> commandLink;

private:
    // The round commands both menus begin with.
    void AppendRoundEntries(RZPopupMenu& menu);
};

class TournamentManagerWin : public ListParentInGridWin,
                             public HostedEventWindow,
                             public AppEventBusDevice {
public:
    // The director's commands.
    static constexpr unsigned long kCmdClose = 1;
    static constexpr unsigned long kCmdPing = 1032;
    static constexpr unsigned long kCmdReportResult = 1033;
    static constexpr unsigned long kCmdToggleClosed = 1034;
    static constexpr unsigned long kCmdPreviousRound = 1143;
    static constexpr unsigned long kCmdNextRound = 1144;
    static constexpr unsigned long kCmdStartRound = 1145;
    // The outside pairing program's menu and its exchanges.
    static constexpr unsigned long kCmdOutsideProgram = 1161;
    static constexpr unsigned long kCmdImportPairings = 1162;
    static constexpr unsigned long kCmdExportPairings = 1163;
    static constexpr unsigned long kCmdImportPlayers = 1164;
    static constexpr unsigned long kCmdExportPlayers = 1165;
    static constexpr unsigned long kCmdGong = 1167;
    static constexpr unsigned long kCmdAttendance = 1168;
    static constexpr unsigned long kCmdOpenGame = 1169;
    static constexpr unsigned long kCmdRestartGame = 1206;
    static constexpr unsigned long kCmdAddGame = 1207;
    static constexpr unsigned long kCmdWhiteWins = 1208;
    static constexpr unsigned long kCmdDraw = 1209;
    static constexpr unsigned long kCmdBlackWins = 1210;
    static constexpr unsigned long kCmdNoResult = 1211;
    static constexpr unsigned long kCmdWhiteForfeitWin = 1214;
    static constexpr unsigned long kCmdForfeitDraw = 1215;
    static constexpr unsigned long kCmdBlackForfeitWin = 1216;
    static constexpr unsigned long kCmdWhiteWinsMatch = 1212;
    static constexpr unsigned long kCmdBlackWinsMatch = 1213;
    static constexpr unsigned long kCmdMessagePlayers = 1217;
    // The result with a reason the director reports (routed sub-type 37, to the server), and
    // the longest reason.
    static constexpr std::uint16_t kReportResultType = Wire(RoutedType::TournamentResultReport);
    static constexpr int kMostReasonCharacters = 255;
    // The director's recent texts to a game's players: their file, group and keys, and how
    // many are kept.
    static constexpr const char* kChatsFileName = "Tournament.chats";
    static constexpr const char* kChatsGroup = "RecentChats";
    static constexpr const char* kChatKey = "Chat";
    static constexpr int kMostRecentChats = 10;
    // Catalog texts.
    static constexpr std::int32_t kMsgRound = 2350;
    static constexpr std::int32_t kMsgStart = 2298;
    static constexpr std::int32_t kMsgRestart = 2299;
    static constexpr std::int32_t kMsgPrevious = 2300;
    static constexpr std::int32_t kMsgNext = 2301;
    static constexpr std::int32_t kMsgFinish = 2302;
    static constexpr std::int32_t kMsgFinished = 2303;
    static constexpr std::int32_t kMsgMoveOnQuestion = 2304;
    static constexpr std::int32_t kMsgStartAgainQuestion = 2306;
    static constexpr std::int32_t kMsgRestartQuestion = 2307;
    static constexpr std::int32_t kMsgRestartGame = 2344;
    static constexpr std::int32_t kMsgGong = 3058;
    static constexpr std::int32_t kMsgAttendance = 2945;
    static constexpr std::int32_t kMsgCloseQuestion = 2377;
    static constexpr std::int32_t kMsgTitleRound = 433;
    static constexpr std::int32_t kMsgMessagePlayers = 2329;
    static constexpr std::int32_t kMsgOpenGame = 1943;
    static constexpr std::int32_t kMsgAddGame = 2758;
    static constexpr std::int32_t kMsgWhiteWinsMatch = 2774;
    static constexpr std::int32_t kMsgBlackWinsMatch = 2775;
    static constexpr std::int32_t kMsgWinsMatchQuestion = 2776;
    static constexpr std::int32_t kMsgReportResult = 2820;
    static constexpr std::int32_t kMsgClosed = 2821;
    static constexpr std::int32_t kMsgImportPairings = 3443;
    static constexpr std::int32_t kMsgExportPairings = 3444;
    static constexpr std::int32_t kMsgExportPlayers = 3446;
    // The text of the outside pairing program's menu (it names no program).
    static constexpr const char* kOutsideProgramText = "Outside pairing program";

    // The pane of the lobby manager's assistant; the questions come from the asker.
    TournamentManagerWin(Window* parent, LobbyManager* manager, const SString& title);
    ~TournamentManagerWin() override;

    // HostedEventWindow
    void EndWindow() override { attached_ = false; }
    void OnGameStarted(const SString& white, const SString& black) override;
    // Finds the first undecided game of the two in their colours (in the round numbered k, or
    // any with k 0) and writes its result; a decided pairing changes nothing.
    void OnGameResult(const SString& white, const SString& black, std::int32_t r, std::int32_t k,
                      std::int32_t g) override;
    void ForgetAssistant() override { attached_ = false; }
    // The pairing's row is drawn again (its game began, or was scored without play).
    void RefreshItem(std::int32_t pairing) override;
    // The lobby's event 13 (a game of the user began) selects and watches the game of the
    // user it names.
    void OnAppEvent(AppEvent& event) override;
    // Selects the row of the user's game when it is not selected yet, watches its game and
    // scrolls it into view.
    void SelectGameOfUser(std::int32_t userId);
    // Watches the selected row's game.
    void OpenSelectedGame();
    // Becomes the manager window of the assistant's tournament again, on its current round.
    void Rebind();

    void FillItems() override;
    // The rows anew, and the tool bar's round texts and enabled buttons.
    void Fill();
    // Runs a command; false when it is not the pane's.
    bool RunCommand(unsigned long command);
    // The tool bar's and the menus' commands.
    bool ProcessMenuCommand(unsigned long command) override;
    // The tool bar's buttons for the tournament's kind (made again when the kind changes).
    void CreateToolBar();
    // Whether the tool bar shows the command's button.
    bool HasToolButton(unsigned long command) const;
    // The round buttons' texts and states (IsRoundCommandEnabled).
    void UpdateToolBar();
    // Whether the round command (start, next or previous) can run: start on the current round,
    // next once the shown round is started or past, both no more once the tournament is
    // finished, previous after the first round. Other commands: true.
    bool IsRoundCommandEnabled(unsigned long command) const;
    // Whether the director has left the last round: the end is reported and no round follows.
    bool IsFinished() const;
    // The outside pairing program's menu below the pointer; its choice runs.
    void ShowOutsideMenu();

    void StartRound();
    void NextRound();
    void PreviousRound();
    // The result r (2, 1, 0, 3) of the selected game as meant from the match's first White.
    void SetResult(std::int32_t r, bool forfeit);
    void RestartGame();
    // Another game of the selected match, started at once, when the match goes on and its
    // current game has a result.
    void AddGameToSelected();
    // The selected match goes to the side (2 White's, 0 Black's of its first game) game by game
    // until it is decided, after the director confirms.
    void ForfeitMatch(std::int32_t side);
    // The result and a reason the director gives go to the server, then into the pairing.
    void ReportResult();
    void PingPlayers();
    // A text of the director to both players of the selected game; his recent texts come from
    // and go back to "Tournament.chats".
    void MessagePlayers();
    // A Swiss tournament takes no more entries, or takes them again.
    void ToggleClosed();
    // The outside pairing program's menu: import and export of the round's pairings, export
    // of the players; the import is greyed while an earlier round is shown.
    std::unique_ptr<RZPopupMenu> BuildOutsideMenu();
    // Runs one of the exchanges (kCmdImportPairings to kCmdExportPlayers).
    void RunExchange(unsigned long command);
    // Whether the selected match is decided: a match kind whose match is finished.
    bool IsSelectedMatchDecided();
    // Whether the selected pairing's current game has a result.
    bool SelectedGameHasResult();
    LobbyManager* GetLobbyManager() const { return manager_; }
    // The most games a forfeited match is given (a guard against a match that never ends).
    static constexpr int kMostForfeitGames = 64;
    // "Board " n ": " White "-" Black " " result, to the room.
    void WriteBoardLine(std::int32_t pairing);
    GameStartQueue& GetStartQueue() { return queue_; }
    // Asks the director; on yes the tournament closes. The answer lets the pane close.
    bool Close() override;

    SString GetRoundButtonText() const;
    SString GetNextButtonText() const;
    std::int32_t GetShownRound() const { return shownRound_; }
    void SelectRow(int row);
    TournamentListControl& GetListControl() { return *list_; }
    TournamentGameItemList& GetItems() { return items_; }
    // The lobby's assistant while the pane is its manager window.
    HostingAssistant* GetAssistant() const;
    ServerTournament* GetTournament() const;

    // The director's OK/Cancel and Yes/No questions (the program's boxes unless replaced).
    static void SetAsker(std::function<bool(const SString&)> asker);
    // The director's result and reason for a report (the adjudication dialog and the text
    // prompt unless replaced); false when he cancels either.
    using ReportAsker = std::function<bool(std::int32_t& result, SString& reason)>;
    static void SetReportAsker(ReportAsker asker);

    // The recent texts of the file, newest first, at most kMostRecentChats.
    static std::vector<SString> ReadRecentChats(const DirEntry& file);
    static void WriteRecentChats(const DirEntry& file, const std::vector<SString>& texts);
    // "Tournament.chats" in the program's application-data folder.
    static DirEntry GetChatsFile();

private:
    const TournamentGameItem* SelectedItem();
    // Writes the result into the latest game of the pairing, with the board line and the next
    // game of a match that goes on.
    void WriteResult(std::int32_t round, std::int32_t pairing, TournamentPairing& game,
                     std::int32_t r, bool forfeit);

    LobbyManager* manager_;
    bool attached_ = false;
    // The kind the tool bar was made for; -1 before it is made.
    std::int32_t toolBarKind_ = -1;
    TournamentGameItemList items_;
    std::unique_ptr<TournamentListControl> list_;
    std::int32_t shownRound_ = 0;
    GameStartQueue queue_;
};

class LobbyWin;
// The lobby window's tournament pane (the maker of its pane kind).
std::unique_ptr<Window> MakeTournamentManagerPane(LobbyWin& lobby, const SString& title);
