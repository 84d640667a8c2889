#pragma once
// TournamentManagerWin: the tournament director's pane in the lobby window. It lists the games
// of the shown round of the hosted server tournament and runs the director's commands from
// the menus of its list: start the round, move between rounds and on to the next, enter a
// result or a forfeit, restart a game, ring the gong and check attendance. The pane attaches
// itself to the lobby's tournament assistant as its manager window.
#include "app/online/events/gamestartqueue.h"
#include "app/online/events/hostingassistant.h"
#include "app/onlinewin/tournament/tournamentgameitemlist.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/toolkit/lists/itemlistcontrol.h"

#include <functional>
#include <memory>

class LobbyManager;
class ServerTournament;

// The list of the pane with its row and background menus.
class TournamentListControl : public ItemListControl {
public:
    TournamentListControl(Window* parent, TournamentGameItemList& model);
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column) override;
    bool ProcessMenuCommand(unsigned long command) override;

    std::function<bool(unsigned long)> commandLink;
};

class TournamentManagerWin : public ListParentInGridWin, public HostedEventWindow {
public:
    // The director's commands.
    static constexpr unsigned long kCmdClose = 1;
    static constexpr unsigned long kCmdPreviousRound = 1143;
    static constexpr unsigned long kCmdNextRound = 1144;
    static constexpr unsigned long kCmdStartRound = 1145;
    static constexpr unsigned long kCmdGong = 1167;
    static constexpr unsigned long kCmdAttendance = 1168;
    static constexpr unsigned long kCmdRestartGame = 1206;
    static constexpr unsigned long kCmdWhiteWins = 1208;
    static constexpr unsigned long kCmdDraw = 1209;
    static constexpr unsigned long kCmdBlackWins = 1210;
    static constexpr unsigned long kCmdNoResult = 1211;
    static constexpr unsigned long kCmdWhiteForfeitWin = 1214;
    static constexpr unsigned long kCmdForfeitDraw = 1215;
    static constexpr unsigned long kCmdBlackForfeitWin = 1216;
    // Catalog texts.
    static constexpr std::int32_t kMsgRound = 2350;
    static constexpr std::int32_t kMsgStart = 2298;
    static constexpr std::int32_t kMsgRestart = 2299;
    static constexpr std::int32_t kMsgPrevious = 2300;
    static constexpr std::int32_t kMsgNext = 2301;
    static constexpr std::int32_t kMsgFinish = 2302;
    static constexpr std::int32_t kMsgMoveOnQuestion = 2304;
    static constexpr std::int32_t kMsgStartAgainQuestion = 2306;
    static constexpr std::int32_t kMsgRestartQuestion = 2307;
    static constexpr std::int32_t kMsgRestartGame = 2344;
    static constexpr std::int32_t kMsgGong = 3058;
    static constexpr std::int32_t kMsgAttendance = 2945;
    static constexpr std::int32_t kMsgCloseQuestion = 2377;
    static constexpr std::int32_t kMsgTitleRound = 433;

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
    // Becomes the manager window of the assistant's tournament again, on its current round.
    void Rebind();

    void FillItems() override;
    void Fill();
    // Runs a command; false when it is not the pane's.
    bool RunCommand(unsigned long command);

    void StartRound();
    void NextRound();
    void PreviousRound();
    // The result r (2, 1, 0, 3) of the selected game as meant from the match's first White.
    void SetResult(std::int32_t r, bool forfeit);
    void RestartGame();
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

private:
    const TournamentGameItem* SelectedItem();
    // Writes the result into the latest game of the pairing, with the board line and the next
    // game of a match that goes on.
    void WriteResult(std::int32_t round, std::int32_t pairing, TournamentPairing& game,
                     std::int32_t r, bool forfeit);

    LobbyManager* manager_;
    bool attached_ = false;
    TournamentGameItemList items_;
    std::unique_ptr<TournamentListControl> list_;
    std::int32_t shownRound_ = 0;
    GameStartQueue queue_;
};

class LobbyWin;
// The lobby window's tournament pane (the maker of its pane kind).
std::unique_ptr<Window> MakeTournamentManagerPane(LobbyWin& lobby, const SString& title);
