// The tournament director's pane on the screen over a started round robin: it lists the
// round's games, starts the round (one start request a board), takes results from its menu
// (a draw, a forfeit), and moves on to the next round, which publishes the standings to the
// room and the cross table as the room text; the last round's end is reported once. The
// director's texts to a game's players keep the ten recent ones in "Tournament.chats"; a
// result with a reason goes to the server; a match is given by forfeit game by game; a Swiss
// tournament closes to late entries; a game of the user's, or the watch command, watches a
// pairing's running game; the status column draws its pictures.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/startgamedata.h"
#include "app/onlinewin/tournament/tournamentmanagerwin.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/window/toolbar.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A lobby manager without a connection: what it would send is kept in a list, and the tests judge
// the pane's commands by the messages found there.
class DirectorLobby : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Keeps a copy of the message and returns 1 to the caller for every message.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // Both numbers have to match, so a count by type alone takes in just the messages whose
    // subtype is 0.
    int Count(std::uint16_t type, std::uint16_t subType = 0) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    // Grows from the manager's construction on and is never emptied, so a test that wants the
    // messages of one step compares the counts before and after it.
    std::vector<SocketsMessage> sent;
};

// Paints a window and then, by recursion, the windows inside it. UpdateWindow paints at once what
// is invalid, so no message loop has to run before the picture is taken.
void PaintPane(plat::HWND window) {
    plat::UpdateWindow(window);
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        PaintPane(child);
}

// Sets up a director's lobby with a started round robin of four players but leaves the pane to the
// tests, so that they can change or replace the tournament before it is first shown.
class ManagerPane : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit();
        // The maker has to be known before the manager is made; the cast of its assistant to
        // HostingAssistant below rests on it.
        TournamentAssistant::SetMaker([](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, HostingAssistant::Dialogs());
        });
        // The answer is read when the question comes, so a test can change it between two
        // commands.
        TournamentManagerWin::SetAsker([this](const SString&) {
            ++questions;
            return answer;
        });
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(480, 240));
        host->Show();
        manager = std::make_unique<DirectorLobby>(LogonIdentity("Director"), nullptr);
        bed.output.Hear(*manager);
        // The director's own id lies apart from the players' ids, which start at 7001.
        manager->GetLocalPlayer()->userId = 500;
        // The manager owns the assistant; this pointer is good only as long as the manager lives.
        assistant = static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
        // Keeps the tournament's files in the test's folder. The name matters too: the round's
        // text file takes "club" from it.
        assistant->LastTournamentFile() =
            DirEntry(SString((bed.folder / "club.online-tourn").string().c_str()));
        assistant->CreateTournament();
        ServerTournament& tournament = *assistant->GetTournament();
        tournament.kind = KindRoundRobin;
        tournament.title = "Club Championship";
        // Ids and tournament indexes run side by side: Anna has index 0 and id 7001, Dirk index 3
        // and id 7004. The watch test computes ids from this.
        std::int32_t id = 7001;
        for (const char* name : {"Anna", "Boris", "Clara", "Dirk"}) {
            tournament.GetPlayers().FindOrAdd(name, 1800, 0);
            manager->GetPlayerList()->Append(std::make_unique<PlayerItem>(id++, SString(name)));
        }
        tournament.Start();
    }
    void TearDown() override {
        // The pane holds pointers to the window and the manager and goes before them.
        pane.reset();
        host.reset();
        manager.reset();
        // The askers and the maker are static and would outlive the test, with lambdas that may
        // point into it, so they are cleared even where a test set none.
        TournamentManagerWin::SetAsker(nullptr);
        TournamentManagerWin::SetReportAsker(nullptr);
        TournamentAssistant::SetMaker(nullptr);
        ZWExit();
    }
    // Called after a test has prepared its tournament. Later changes made directly to the
    // tournament's kind need another Fill to show in the tool bar.
    void MakePane() {
        pane = std::make_unique<TournamentManagerWin>(host.get(), manager.get(),
                                                      SString("Tournament"));
        pane->SetPosSizePixel(Point(0, 0), Size(480, 240));
        pane->Show();
        pane->ApplySettings();
        pane->Fill();
    }
    // Asks the assistant every time, because CreateTournament puts another tournament in place. A
    // reference taken before that call must not be used after it.
    ServerTournament& Tournament() { return *assistant->GetTournament(); }

    LobbyTestBed bed;
    std::unique_ptr<Window> host;
    std::unique_ptr<DirectorLobby> manager;
    HostingAssistant* assistant = nullptr;
    std::unique_ptr<TournamentManagerWin> pane;
    // Counts the yes-or-no questions, so that a test can also show that none was asked.
    int questions = 0;
    bool answer = true;
};

TEST_F(ManagerPane, ARoundIsStartedScoredAndItsStandingsReachTheRoom) {
    MakePane();
    EXPECT_TRUE(assistant->IsTournamentActive());
    EXPECT_TRUE(manager->GetTournamentAssistant()->HasAnyEvent());
    // Four players make two games a round, one row for each.
    ASSERT_EQ(pane->GetItems().GetCount(), 2);
    EXPECT_EQ(pane->GetRoundButtonText(), SString("Round 1 start"));

    ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdStartRound));
    EXPECT_EQ(manager->Count(1000, RZStartTournamentGameData::kSubType), 2);
    EXPECT_TRUE(bed.output.Has("Board 1: "));
    EXPECT_EQ(pane->GetRoundButtonText(), SString("Round 1 restart"));

    pane->SelectRow(0);
    // A result command works on the selected row, so the row is chosen before each one.
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    pane->SelectRow(1);
    pane->RunCommand(TournamentManagerWin::kCmdForfeitDraw);
    EXPECT_EQ(Tournament().GetPairing(0, 0)->result, kWhiteWon);
    // A draw has the plain value 1. By forfeit it has the same result, and the forfeit mark alone
    // tells the two apart.
    EXPECT_EQ(Tournament().GetPairing(0, 1)->result, 1);
    EXPECT_EQ(Tournament().GetPairing(0, 1)->forfeit, 1);
    EXPECT_EQ(pane->GetItems().GetCellText(1, TournamentGameItemList::ResultColumn),
              SString("=:="));

    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    // The layout is brought up to date and everything painted first, since the image is taken from
    // the window as it stands.
    pane->ArrangeClient();
    PaintPane(pane->GetHWND());
    EXPECT_TRUE(
        plat::SaveWindowImage(pane->GetHWND(), (shots / "tournament-manager.png").string()));

    // Starting and scoring may already have sent texts to the room, so the next round is judged by
    // the increase.
    const int roomTexts = manager->Count(115);
    ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdNextRound));
    EXPECT_EQ(questions, 0); // every game of the round was finished
    EXPECT_EQ(pane->GetShownRound(), 1);
    EXPECT_EQ(Tournament().currentRound, 1);
    EXPECT_GT(manager->Count(115), roomTexts);
    // Moving on also writes a text file for the round just ended, named after the tournament's
    // file: "club" with "(T1)" for the first round.
    EXPECT_TRUE(std::filesystem::exists(bed.folder / "club (T1).txt"));
}

TEST_F(ManagerPane, MovingOnWithOpenGamesAsksAndCancelChangesNothing) {
    MakePane();
    // Stands for a director who cancels. No game has a result yet, so the command has to ask.
    answer = false;
    pane->RunCommand(TournamentManagerWin::kCmdNextRound);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Tournament().currentRound, 0);
    EXPECT_EQ(pane->GetShownRound(), 0);
}

TEST_F(ManagerPane, TheEndOfTheLastRoundIsReportedOnce) {
    // Jumps to the last round before the pane is made, so the pane opens on it and there is no
    // need to play the earlier ones.
    Tournament().currentRound = Tournament().roundCount - 1;
    MakePane();
    // The results are written straight into the pairings, which leaves no open game to ask about.
    for (std::int32_t j = 0; j < Tournament().GetPairingCount(Tournament().currentRound); ++j)
        Tournament().GetPairing(Tournament().currentRound, j)->result = kWhiteWon;
    EXPECT_EQ(std::string(pane->GetNextButtonText().GetStr()), "Finish tournament");
    pane->RunCommand(TournamentManagerWin::kCmdNextRound);
    // A finished tournament says so, and neither the next nor a new start of its round can run.
    EXPECT_TRUE(pane->IsFinished());
    EXPECT_EQ(std::string(pane->GetNextButtonText().GetStr()), "Tournament finished");
    RZToolBarCtrl& bar = *pane->GetToolBar()->GetPCToolBarCtrl();
    EXPECT_FALSE(bar.IsButtonEnabled(static_cast<int>(TournamentManagerWin::kCmdNextRound)));
    EXPECT_FALSE(bar.IsButtonEnabled(static_cast<int>(TournamentManagerWin::kCmdStartRound)));
    // RunCommand does not go through the greyed button, so this shows that the command itself does
    // nothing more once the tournament is finished.
    pane->RunCommand(TournamentManagerWin::kCmdNextRound);
    EXPECT_EQ(manager->Count(1000, HostingAssistant::kTournamentEndType), 1);
    EXPECT_EQ(Tournament().currentRound, Tournament().roundCount - 1);
}

TEST_F(ManagerPane, OneNilForAMatchsSecondGameIsMeantFromTheFirstWhite) {
    assistant->CreateTournament();
    ServerTournament& knockout = Tournament();
    knockout.kind = KindKnockout;
    // A match of exactly two games: one result does not decide it, and a second game has to
    // follow.
    knockout.firstRoundGames = 2;
    knockout.matchRule = MatchExactGames;
    knockout.secondsBeforeNextGame = 20;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        knockout.GetPlayers().FindOrAdd(name, 1800, 0);
    knockout.Start();
    MakePane();
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    // The match goes on: its second game is added and queued after the pause.
    const TournamentPairing* second = knockout.GetLatestPairing(0, 0);
    // GetPairing gives the match's first game and GetLatestPairing its newest, so two different
    // addresses mean that a game was added.
    ASSERT_NE(second, knockout.GetPairing(0, 0));
    ASSERT_EQ(pane->GetStartQueue().GetEntries().size(), 1u);
    // The colours change between the games of a match: White of the first game plays Black in the
    // second.
    EXPECT_NE(second->white, knockout.GetPairing(0, 0)->white);
    pane->SelectRow(0);
    // The menu speaks of the row's White, who is White of the first game. He has Black in the
    // second, so "White wins" has to be stored there as a win for Black.
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    EXPECT_EQ(knockout.GetLatestPairing(0, 0)->result, kBlackWon);
}

TEST_F(ManagerPane, TheServersGameStartAndResultReachThePairingADecidedOneStays) {
    MakePane();
    const TournamentPairing& pairing = *Tournament().GetPairing(0, 0);
    ClientGameItem game(900);
    // The server's game carries no pairing number. It is matched by the two names, the tournament
    // flag and the clock, so these are filled in as the server would list them.
    game.name = Tournament().GetPlayerName(pairing.white);
    game.secondName = Tournament().GetPlayerName(pairing.black);
    game.gameFlags = RZSessionData::kTournament;
    game.clock = Tournament().clock;
    TournamentAssistant& lobbyAssistant = *manager->GetTournamentAssistant();
    // One call serves both kinds of news: the began event marks the pairing as started, while a
    // result value in its place scores it.
    EXPECT_EQ(lobbyAssistant.OnGameEvent(game, HostingAssistant::kGameBeganEvent), 0);
    EXPECT_EQ(pairing.started, 1);
    lobbyAssistant.OnGameEvent(game, kWhiteWon);
    EXPECT_EQ(pairing.result, kWhiteWon);
    // A different result for the same game comes too late: the pairing keeps the first one.
    lobbyAssistant.OnGameEvent(game, kBlackWon);
    EXPECT_EQ(pairing.result, kWhiteWon);
    // A game of the second board with another clock is none of the tournament's.
    const TournamentPairing& second = *Tournament().GetPairing(0, 1);
    game.name = Tournament().GetPlayerName(second.white);
    game.secondName = Tournament().GetPlayerName(second.black);
    // Names and flag fit the second board and only the minutes differ, so the clock alone must
    // keep the result out.
    game.clock = ClockParams(Tournament().clock.minutes + 7, 0, 0);
    lobbyAssistant.OnGameResult(game, kBlackWon);
    EXPECT_EQ(Tournament().GetPairing(0, 1)->result, kNotPlayed);
}

TEST_F(ManagerPane, TheRecentTextsToAGamesPlayersKeepTheTenNewestWithTheSentOneOnTop) {
    LobbyDialogsScope dialogs;
    MakePane();
    pane->SelectRow(0);
    std::string next;
    LobbyDialogs::Get().textInput = [&next](const SString&, SString& text) {
        text = SString(next.c_str());
        return true;
    };
    const int chatsBefore = manager->Count(900);
    // Twelve different texts are two more than the list holds: 1 and 2 fall out, and 12 down to 3
    // remain.
    for (int n = 1; n <= 12; ++n) {
        next = "Please start, round " + std::to_string(n);
        pane->RunCommand(TournamentManagerWin::kCmdMessagePlayers);
    }
    // Each text went to both players.
    EXPECT_EQ(manager->Count(900) - chatsBefore, 24);
    // Read back from the file, which shows that the texts were stored and not just remembered by
    // the pane.
    std::vector<SString> recent =
        TournamentManagerWin::ReadRecentChats(TournamentManagerWin::GetChatsFile());
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), SString("Please start, round 12"));
    EXPECT_EQ(recent.back(), SString("Please start, round 3"));
    // A text sent again moves to the top and stands once.
    next = "Please start, round 7";
    // Round 7 is still among the texts 3 to 12, so it is moved: the list keeps its ten entries and
    // loses none.
    pane->RunCommand(TournamentManagerWin::kCmdMessagePlayers);
    recent = TournamentManagerWin::ReadRecentChats(TournamentManagerWin::GetChatsFile());
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), SString("Please start, round 7"));
    EXPECT_EQ(std::count(recent.begin(), recent.end(), SString("Please start, round 7")), 1);
    // A cancelled text changes nothing.
    LobbyDialogs::Get().textInput = [](const SString&, SString&) { return false; };
    // Besides the sent text's place, the order of the others must stay as it was, so the whole
    // list is compared.
    pane->RunCommand(TournamentManagerWin::kCmdMessagePlayers);
    EXPECT_EQ(TournamentManagerWin::ReadRecentChats(TournamentManagerWin::GetChatsFile()), recent);
}

TEST_F(ManagerPane, AResultWithAReasonGoesToTheServerAndIntoThePairing) {
    MakePane();
    pane->SelectRow(0);
    // The report is routed 37. Cancelled: nothing is sent.
    TournamentManagerWin::SetReportAsker([](std::int32_t&, SString&) { return false; });
    pane->RunCommand(TournamentManagerWin::kCmdReportResult);
    EXPECT_EQ(manager->Count(1000, 37), 0);
    TournamentManagerWin::SetReportAsker([](std::int32_t& result, SString& reason) {
        result = kBlackWon;
        // Longer than a reason may be; the length checked below shows that it was cut to the limit
        // before it was sent.
        reason = SString(std::string(300, 'x').c_str());
        return true;
    });
    pane->RunCommand(TournamentManagerWin::kCmdReportResult);
    ASSERT_EQ(manager->Count(1000, 37), 1);
    // Works on a copy, so that reading the payload does not touch the message kept in the list.
    SocketsMessage sent;
    for (const SocketsMessage& message : manager->sent)
        if (message.type == 1000 && message.subType == 37)
            sent.CopyFrom(message);
    EXPECT_EQ(sent.value, 1);
    DataBuffer& payload = sent.GetReadStream();
    SString white;
    SString black;
    SString reason;
    // The fields have to be read in the order they were written: White, Black, the result, the
    // reason. The number passed to ReadString is its limit, well above these lengths.
    ASSERT_TRUE(payload.ReadString(white, 1000));
    ASSERT_TRUE(payload.ReadString(black, 1000));
    EXPECT_EQ(payload.ReadInt(), kBlackWon);
    ASSERT_TRUE(payload.ReadString(reason, 1000));
    const TournamentPairing& pairing = *Tournament().GetPairing(0, 0);
    EXPECT_EQ(white, Tournament().GetPlayerName(pairing.white));
    EXPECT_EQ(black, Tournament().GetPlayerName(pairing.black));
    EXPECT_EQ(reason.Len(), TournamentManagerWin::kMostReasonCharacters);
    // The result is entered here by the command itself, for no server answers in this test.
    EXPECT_EQ(pairing.result, kBlackWon);
}

TEST_F(ManagerPane, AMatchGivenByForfeitIsDecidedGameByGameAndTakesNoMoreGames) {
    assistant->CreateTournament();
    ServerTournament& knockout = Tournament();
    knockout.kind = KindKnockout;
    knockout.firstRoundGames = 2;
    knockout.matchRule = MatchExactGames;
    knockout.secondsBeforeNextGame = 20;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        knockout.GetPlayers().FindOrAdd(name, 1800, 0);
    knockout.Start();
    MakePane();
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    // The second game already waits in the start queue when the match is given away; this is the
    // entry that has to disappear.
    ASSERT_EQ(pane->GetStartQueue().GetEntries().size(), 1u);
    // Declined: the match stays open.
    answer = false;
    // Giving a whole match is confirmed by a question, so the answer decides whether anything
    // happens.
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdBlackWinsMatch);
    EXPECT_FALSE(knockout.IsPairingFinished(0, 0));
    answer = true;
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdBlackWinsMatch);
    EXPECT_TRUE(knockout.IsPairingFinished(0, 0));
    // A decided match must not start another game, so its queued one is taken out.
    EXPECT_TRUE(pane->GetStartQueue().GetEntries().empty());
    // The second game went to the first game's Black, who has White in it.
    const TournamentPairing* second = knockout.GetLatestPairing(0, 0);
    EXPECT_EQ(second->white, knockout.GetPairing(0, 0)->black);
    // Black of the row wins the match. In the second game he has White, so the same decision reads
    // as a win for White there.
    EXPECT_EQ(second->result, kWhiteWon);
    pane->SelectRow(0);
    EXPECT_TRUE(pane->IsSelectedMatchDecided());
    // Sent although the match is decided; the latest game stays the same one, so no game was
    // added.
    pane->RunCommand(TournamentManagerWin::kCmdAddGame);
    EXPECT_EQ(knockout.GetLatestPairing(0, 0), second);
}

// A match game's result is told to the room as its board's line: the first game's players and
// the latest game's result, a forfeit as such.
TEST_F(ManagerPane, AMatchGamesResultIsToldToTheRoomAsItsBoardsLine) {
    assistant->CreateTournament();
    ServerTournament& knockout = Tournament();
    knockout.kind = KindKnockout;
    knockout.firstRoundGames = 2;
    knockout.matchRule = MatchExactGames;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        knockout.GetPlayers().FindOrAdd(name, 1800, 0);
    knockout.Start();
    MakePane();
    const TournamentPairing& first = *knockout.GetPairing(0, 0);
    // The names are taken from the first game before it is scored. By the time the line is checked
    // a second game with changed colours exists, and the line must still begin with the first
    // game's White.
    const std::string players = std::string(knockout.GetPlayerName(first.white).GetStr()) + "-" +
                                knockout.GetPlayerName(first.black).GetStr();
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    EXPECT_TRUE(bed.output.Has("Board 1: " + players + " 1-0")) << players;
    // The second row is another match, so its line must carry board number 2 and its own players.
    const TournamentPairing& second = *knockout.GetPairing(0, 1);
    const std::string others = std::string(knockout.GetPlayerName(second.white).GetStr()) + "-" +
                               knockout.GetPlayerName(second.black).GetStr();
    pane->SelectRow(1);
    pane->RunCommand(TournamentManagerWin::kCmdForfeitDraw);
    EXPECT_TRUE(bed.output.Has("Board 2: " + others + " =:=")) << others;
}

// The list's rows are its games, from the first to the last; there is no row before or past.
TEST_F(ManagerPane, TheListsRowsAreItsGamesAndNoneBeforeOrPast) {
    MakePane();
    TournamentGameItemList& items = pane->GetItems();
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_NE(items.GetItem(0), nullptr);
    EXPECT_NE(items.GetItem(1), nullptr);
    EXPECT_EQ(items.GetItem(-1), nullptr);
    EXPECT_EQ(items.GetItem(2), nullptr);
}

TEST_F(ManagerPane, ASwissTournamentClosesToLateEntriesAndOpensAgain) {
    assistant->CreateTournament();
    ServerTournament& swiss = Tournament();
    swiss.kind = KindSwiss;
    swiss.roundCount = 3;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        swiss.GetPlayers().FindOrAdd(name, 1800, 0);
    swiss.Start();
    MakePane();
    // The test compares with the state it found, so it does not depend on whether a Swiss starts
    // open or closed.
    const bool closed = swiss.IsClosed();
    pane->RunCommand(TournamentManagerWin::kCmdToggleClosed);
    EXPECT_NE(swiss.IsClosed(), closed);
    pane->RunCommand(TournamentManagerWin::kCmdToggleClosed);
    EXPECT_EQ(swiss.IsClosed(), closed);
}

TEST_F(ManagerPane, TheOutsideProgramsRoundAndPlayersGoOutAndComeBackThroughItsFiles) {
    assistant->CreateTournament();
    ServerTournament& outside = Tournament();
    outside.kind = KindOutside;
    outside.roundCount = 3;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        outside.GetPlayers().FindOrAdd(name, 1800, 0);
    outside.Start();
    // A tournament paired by an outside program gets no games from the start itself, so the test
    // fills in the round by hand.
    TournamentRound* round = outside.GetRound(outside.currentRound);
    ASSERT_NE(round, nullptr);
    // Makes room for two pairings of one game each; the entries after it are indexes into the
    // player list, 0 for Anna to 3 for Dirk.
    round->FillEmpty(1, 2);
    // Anna against Dirk and Clara against Boris is not simply the list's order, so a round read
    // back wrongly would show.
    round->pairings[0].white = 0;
    round->pairings[0].black = 3;
    round->pairings[1].white = 2;
    round->pairings[1].black = 1;
    const std::filesystem::path pairings = bed.folder / "round1.txt";
    const std::filesystem::path players = bed.folder / "field.lst";
    std::vector<bool> saves;
    // Answers in place of the file dialog and notes for each call whether a file was to be saved
    // or opened.
    assistant->GetDialogs().chooseExchangeFile = [&](HostingAssistant::ExchangeFile file, bool save,
                                                     const DirEntry&) {
        saves.push_back(save);
        const std::filesystem::path& path =
            file == HostingAssistant::ExchangeFile::Players ? players : pairings;
        return SString(path.string().c_str());
    };
    MakePane();
    // The menu names no program.
    std::unique_ptr<RZPopupMenu> menu = pane->GetListControl().CreateBackgroundMenu(0);
    const int last = menu->GetMenuItemCount() - 1;
    EXPECT_EQ(menu->GetMenuString(static_cast<plat::UINT>(last), plat::MF_BYPOSITION),
              std::string(TournamentManagerWin::kOutsideProgramText));
    pane->RunCommand(TournamentManagerWin::kCmdExportPairings);
    pane->RunCommand(TournamentManagerWin::kCmdExportPlayers);
    ASSERT_TRUE(std::filesystem::exists(pairings));
    ASSERT_TRUE(std::filesystem::exists(players));
    EXPECT_GT(std::filesystem::file_size(players), 0u);
    // The round read back from its file.
    round->FillEmpty(1, 0);
    // Empties the round first, so the pairings found afterwards can only have come from the file.
    pane->RunCommand(TournamentManagerWin::kCmdImportPairings);
    // Fetched again, because the import may have put another round in the old one's place.
    round = outside.GetRound(outside.currentRound);
    ASSERT_EQ(round->pairings.size(), 2u);
    EXPECT_EQ(round->pairings[0].white, 0);
    EXPECT_EQ(round->pairings[0].black, 3);
    EXPECT_EQ(round->pairings[1].white, 2);
    EXPECT_EQ(round->pairings[1].black, 1);
    EXPECT_EQ(pane->GetItems().GetCount(), 2);
    // Two exports that save and one import that opens, in the order of the commands.
    EXPECT_EQ(saves, (std::vector<bool>{true, true, false}));
    // A file that is gone is skipped without a word.
    std::filesystem::remove(pairings);
    // A failed import returns false and leaves the round as it was, here with its two pairings.
    EXPECT_FALSE(assistant->ImportPairings());
    EXPECT_EQ(outside.GetRound(outside.currentRound)->pairings.size(), 2u);
}

TEST_F(ManagerPane, TheScoreColumnShowsAForfeitDrawAsSuchAndAPlainDrawAsHalves) {
    // One row of the table: the fields put into the pairing and the texts the list must then show.
    // A status of -1 means that the status is not checked.
    struct Case {
        const char* name;
        std::int32_t result;
        std::uint8_t forfeit;
        std::uint8_t started;
        const char* score;
        std::int32_t status;
    };
    MakePane();
    pane->RunCommand(TournamentManagerWin::kCmdStartRound);
    // The byte BD is the half sign in Latin-1. In forfeits "+" and "-" take the place of 1 and 0,
    // and "=" that of the half.
    for (const Case& c :
         {Case{"unplayed", kNotPlayed, 0, 0, "?-?", -1},
          Case{"playing", kNotPlayed, 0, 1, "?-?", 1}, Case{"white won", kWhiteWon, 0, 1, "1-0", 2},
          Case{"drawn", 1, 0, 1, "\xBD-\xBD", 2}, Case{"forfeit draw", 1, 1, 1, "=:=", 2},
          Case{"forfeit for white", kWhiteWon, 1, 1, "+:-", 2},
          Case{"forfeit for black", kBlackWon, 1, 1, "-:+", 2}}) {
        SCOPED_TRACE(c.name);
        TournamentPairing& pairing = *Tournament().GetPairing(0, 0);
        pairing.result = c.result;
        pairing.forfeit = c.forfeit;
        pairing.started = c.started;
        // The list works out the text from the pairing when asked, so the changed fields show
        // without another Fill.
        EXPECT_EQ(pane->GetItems().GetCellText(0, TournamentGameItemList::ScoreColumn),
                  SString(c.score));
        if (c.status >= 0)
            EXPECT_EQ(pane->GetItems().GetCellText(0, TournamentGameItemList::StatusColumn),
                      SString(std::to_string(c.status).c_str()));
    }
    EXPECT_EQ(pane->GetItems().GetCellText(0, 5), SString("??"));
    EXPECT_EQ(pane->GetItems().GetColumnTitle(5), SString("??"));
}

TEST_F(ManagerPane, AMatchScoresItsGamesByItsRule) {
    assistant->CreateTournament();
    ServerTournament& knockout = Tournament();
    knockout.kind = KindKnockout;
    knockout.firstRoundGames = 2;
    knockout.matchRule = MatchExactGames;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        knockout.GetPlayers().FindOrAdd(name, 1800, 0);
    knockout.Start();
    MakePane();
    pane->RunCommand(TournamentManagerWin::kCmdStartRound);
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    pane->SelectRow(0);
    // The second game is the latest one now, so the draw goes to it and not to the game already
    // won.
    pane->RunCommand(TournamentManagerWin::kCmdDraw);
    // One win and one draw make one and a half to a half, and the number in brackets counts the
    // games: two.
    EXPECT_EQ(pane->GetItems().GetCellText(0, TournamentGameItemList::ScoreColumn),
              SString("1\xBD-\xBD (2)"));
    EXPECT_EQ(pane->GetItems().GetCellText(0, TournamentGameItemList::StatusColumn), SString("3"));
    // Under first-to-N wins the wins alone count.
    knockout.matchRule = MatchFirstToWins;
    // The draw gives neither side a point here, so the same two games read 1-0. The rule is looked
    // up when the text is made, so changing it is enough.
    EXPECT_EQ(pane->GetItems().GetCellText(0, TournamentGameItemList::ScoreColumn),
              SString("1-0 (2)"));
}

// The result a scripted board ends with: White wins, a draw, Black wins, in turn.
std::int32_t ScriptedResult(std::int32_t round, std::int32_t board) {
    constexpr std::int32_t kResults[] = {kWhiteWon, 1, kBlackWon};
    // The sum shifts the row by one place each round. The second round's four boards give a draw,
    // a win for Black, a win for White and a draw.
    return kResults[(round + board) % 3];
}

TEST_F(ManagerPane, ASwissOfEightRunsThreeRoundsToItsClosingReportWithTheModelsStandings) {
    constexpr const char* kNames[] = {"Anna", "Boris",  "Clara", "Dirk",
                                      "Edda", "Frieda", "Greta", "Hanno"};
    // One generator each, with the same seed, so that the hosted tournament and the model draw
    // alike without disturbing each other.
    RandomGenerator hostedRandom(2026);
    RandomGenerator modelRandom(2026);
    assistant->CreateTournament();
    ServerTournament& swiss = Tournament();
    swiss.SetRandom(&hostedRandom);
    swiss.kind = KindSwiss;
    swiss.roundCount = 3;
    ServerTournament model(SString("Model"), nullptr);
    model.SetRandom(&modelRandom);
    model.kind = KindSwiss;
    model.roundCount = 3;
    std::int32_t id = 7101;
    for (const char* name : kNames) {
        // The ratings fall with the list, from 1999 for id 7101 to 1992 for id 7108. Both
        // tournaments need the same ones, so the id moves on only after both entries are made.
        swiss.GetPlayers().FindOrAdd(name, 2000 - id % 100, 0);
        model.GetPlayers().FindOrAdd(name, 2000 - id % 100, 0);
        manager->GetPlayerList()->Append(std::make_unique<PlayerItem>(id++, SString(name)));
    }
    swiss.Start();
    model.Start();
    // Presence comes from the lobby's player list, which is why the eight were added to it above;
    // the model's players are marked by hand.
    assistant->RefreshPresence();
    for (std::int32_t i = 0; i < model.GetPlayers().GetCount(); ++i)
        model.GetPlayers().SetPresent(i, true);
    swiss.PairSwissRound();
    model.PairSwissRound();
    MakePane();
    TournamentAssistant& lobbyAssistant = *manager->GetTournamentAssistant();
    for (std::int32_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(pane->GetShownRound(), round);
        ASSERT_EQ(swiss.GetPairingCount(round), 4);
        pane->RunCommand(TournamentManagerWin::kCmdStartRound);
        for (std::int32_t board = 0; board < 4; ++board) {
            // A reference into the tournament, so the result that the events below bring can be
            // read through it.
            const TournamentPairing& pairing = *swiss.GetPairing(round, board);
            const TournamentPairing& same = *model.GetPairing(round, board);
            ASSERT_EQ(pairing.white, same.white);
            ASSERT_EQ(pairing.black, same.black);
            // The server's game list reports the game's start and its result.
            ClientGameItem game(900 + round * 10 + board);
            game.name = swiss.GetPlayerName(pairing.white);
            game.secondName = swiss.GetPlayerName(pairing.black);
            game.gameFlags = RZSessionData::kTournament;
            game.clock = swiss.clock;
            lobbyAssistant.OnGameEvent(game, HostingAssistant::kGameBeganEvent);
            lobbyAssistant.OnGameEvent(game, ScriptedResult(round, board));
            // The model is scored directly, past the pane and the lobby. Equal standings at the
            // end then show that the way through the events lost or changed nothing.
            model.GetPairing(round, board)->result = ScriptedResult(round, board);
            EXPECT_EQ(pairing.result, ScriptedResult(round, board));
        }
        EXPECT_TRUE(swiss.IsRoundFinished(round));
        pane->RunCommand(TournamentManagerWin::kCmdNextRound);
        // After the third round the pane's command ends the tournament, so the model gets no
        // further round either.
        if (round < 2) {
            model.NextRound();
            model.PairSwissRound();
        }
    }
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(manager->Count(1000, HostingAssistant::kTournamentEndType), 1);
    EXPECT_EQ(swiss.GetStandingsText(), model.GetStandingsText());
}

} // namespace

namespace {

// Looks through the menu's own entries by position; commands inside a submenu are not found.
bool MenuHasCommand(RZPopupMenu& menu, unsigned long command) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (menu.GetMenuItemID(position) == static_cast<int>(command))
            return true;
    return false;
}

} // namespace

TEST_F(ManagerPane, AGameOfTheUserOrTheWatchCommandWatchesThePairingsRunningGame) {
    MakePane();
    ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdStartRound));
    // The server lists both games of the round under the players' ids.
    const TournamentRound* round = Tournament().GetRound(0);
    // A round whose number is still 0 is counted as round 1, so that the game's round number is
    // never 0.
    const std::uint8_t number =
        static_cast<std::uint8_t>(round->roundNumber != 0 ? round->roundNumber : 1);
    std::vector<std::int32_t> blackIds;
    for (std::int32_t board = 0; board < 2; ++board) {
        const TournamentPairing* pairing = Tournament().GetPairing(0, board);
        ClientGameItem game(3001 + board);
        // A pairing holds indexes, the server's list holds ids. The players were given ids from
        // 7001 in the order of their indexes, so adding the index gives the id.
        game.whiteId = 7001 + pairing->white;
        game.blackId = 7001 + pairing->black;
        game.roundNumber = number;
        manager->GetGameList()->items.push_back(game);
        blackIds.push_back(game.blackId);
    }
    // Counts the sessions that watch a game, so a second watch of the same game would be noticed.
    const auto watched = [this] { return manager->GetSessionAssistant()->CountWatchSessions(); };
    EXPECT_EQ(pane->GetItems().FindByPlayer(9999), -1) << "an unknown user";

    // The lobby's event 13 names the opponent of a game of the user's: his row is selected and
    // its game watched, once.
    LobbyEvent began(LobbySessionAssistant::kEventPlayStarted, nullptr, blackIds[1]);
    bed.bus.Broadcast(began, nullptr);
    // The event carried the id of Black on the second board, so row 1 is selected and its game
    // 3002 is the one watched.
    EXPECT_EQ(pane->GetListControl().GetSelection(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(manager->HasSession(3002));
    EXPECT_EQ(watched(), 1);
    // The same event again finds its row selected and must not open a second session.
    bed.bus.Broadcast(began, nullptr);
    EXPECT_EQ(watched(), 1) << "the row was selected already";

    // Watch (1169) in the row menu watches the selected row's game.
    std::unique_ptr<RZPopupMenu> menu = pane->GetListControl().GetItemMenu();
    // Watching needs a row, so the command stands in the menu of a row and not in that of the
    // list.
    EXPECT_TRUE(MenuHasCommand(*menu, TournamentManagerWin::kCmdOpenGame));
    EXPECT_FALSE(
        MenuHasCommand(*pane->GetListControl().GetListMenu(), TournamentManagerWin::kCmdOpenGame));
    // The other row this time, whose game 3001 is not yet watched, so the count has to rise to
    // two.
    pane->SelectRow(0);
    ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdOpenGame));
    EXPECT_TRUE(manager->HasSession(3001));
    EXPECT_EQ(watched(), 2);
}

TEST_F(ManagerPane, TheStatusColumnDrawsOnePicturePerStatus) {
    MakePane();
    // Before the round starts nothing is played; then the boards wait for their games on the
    // server, one is scored.
    const TournamentGameItem& item = *pane->GetItems().GetEntry(0);
    EXPECT_EQ(item.GetStatus(Tournament()), TournamentGameItem::StatusNone);
    ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdStartRound));
    pane->SelectRow(0);
    pane->RunCommand(TournamentManagerWin::kCmdWhiteWins);
    // The entry is asked for again, since the commands in between may have rebuilt the list and
    // left the earlier reference behind.
    EXPECT_EQ(pane->GetItems().GetEntry(0)->GetStatus(Tournament()),
              TournamentGameItem::StatusGameFinished);
    // The start was requested but no server reports the game as begun, so this board goes on
    // waiting.
    EXPECT_EQ(pane->GetItems().GetEntry(1)->GetStatus(Tournament()),
              TournamentGameItem::StatusWaiting);
    // Every status has its picture among the resources; other columns are left to the list.
    const plat::HDC dc = plat::GetDC(pane->GetHWND());
    const CRectangle cell(0, 0, 59, 16);
    for (std::int32_t row = 0; row < 2; ++row) {
        // True means that the list drew the cell itself. False, as for the White column below,
        // leaves the cell to the list control.
        EXPECT_TRUE(pane->GetItems().DrawCell(dc, row, TournamentGameItemList::StatusColumn, cell,
                                              Color(0xFFFFFFul)))
            << "row " << row;
        EXPECT_FALSE(pane->GetItems().DrawCell(dc, row, TournamentGameItemList::WhiteColumn, cell,
                                               Color(0xFFFFFFul)));
    }
    plat::ReleaseDC(pane->GetHWND(), dc);
    // A picture that could not be loaded would have no width.
    for (const unsigned picture : TournamentGameItem::kStatusPictures)
        EXPECT_GT(Bitmap(picture).GetSizePixel().Width(), 0) << "picture " << picture;
}

TEST_F(ManagerPane, TheToolBarShowsTheKindsButtonsAndFollowsTheShownRound) {
    MakePane();
    // Fetched anew for every question, since the buttons change with the tournament's kind.
    const auto bar = [this]() -> RZToolBarCtrl& { return *pane->GetToolBar()->GetPCToolBarCtrl(); };
    // A button that is not there has a negative index, which differs from one that is there but
    // greyed.
    const auto shown = [&](unsigned long command) {
        return bar().CommandToIndex(static_cast<int>(command)) >= 0;
    };
    const auto enabled = [&](unsigned long command) {
        return bar().IsButtonEnabled(static_cast<int>(command));
    };
    // The list's menu greys the round commands as the tool bar does.
    const auto agree = [&](const char* state) {
        // Built anew on each call, so that both menus show the state of the moment.
        std::unique_ptr<RZPopupMenu> menus[] = {pane->GetListControl().GetListMenu(),
                                                pane->GetListControl().GetItemMenu()};
        for (const std::unique_ptr<RZPopupMenu>& menu : menus)
            for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
                const int command = menu->GetMenuItemID(position);
                if (command != int(TournamentManagerWin::kCmdStartRound) &&
                    command != int(TournamentManagerWin::kCmdNextRound) &&
                    command != int(TournamentManagerWin::kCmdPreviousRound))
                    continue;
                // The state is a set of flags, of which the grey one alone is compared with the
                // button.
                const bool greyed = (menu->GetMenuState(plat::UINT(position), plat::MF_BYPOSITION) &
                                     plat::MF_GRAYED) != 0;
                EXPECT_EQ(!greyed, enabled(static_cast<unsigned long>(command)))
                    << state << ": command " << command;
            }
    };
    // A round robin: neither the outside program nor the attendance check.
    ASSERT_NE(pane->GetToolBar(), nullptr);
    EXPECT_EQ(bar().GetButtonCount(), 5);
    EXPECT_FALSE(shown(TournamentManagerWin::kCmdOutsideProgram));
    EXPECT_FALSE(shown(TournamentManagerWin::kCmdAttendance));
    EXPECT_TRUE(shown(TournamentManagerWin::kCmdOpenGame));
    EXPECT_TRUE(enabled(TournamentManagerWin::kCmdStartRound));
    EXPECT_FALSE(enabled(TournamentManagerWin::kCmdNextRound)) << "the round is not started";
    EXPECT_FALSE(enabled(TournamentManagerWin::kCmdPreviousRound)) << "the first round";
    agree("before the start");
    // The tool bar's start button runs the start: the next round may follow, the previous one
    // still not.
    ASSERT_TRUE(pane->ProcessMenuCommand(TournamentManagerWin::kCmdStartRound));
    // One request for each of the two boards shows that the button went the same way as the
    // command.
    EXPECT_EQ(manager->Count(1000, RZStartTournamentGameData::kSubType), 2);
    EXPECT_TRUE(enabled(TournamentManagerWin::kCmdNextRound));
    agree("started");
    // With both games scored the next round can come without a question.
    for (std::int32_t board = 0; board < 2; ++board) {
        pane->SelectRow(board);
        pane->RunCommand(TournamentManagerWin::kCmdDraw);
    }
    ASSERT_TRUE(pane->ProcessMenuCommand(TournamentManagerWin::kCmdNextRound));
    EXPECT_TRUE(enabled(TournamentManagerWin::kCmdPreviousRound));
    ASSERT_TRUE(pane->ProcessMenuCommand(TournamentManagerWin::kCmdPreviousRound));
    // Looking back changes the shown round, not the current one, and an earlier round must not be
    // started again.
    EXPECT_FALSE(enabled(TournamentManagerWin::kCmdStartRound)) << "an earlier round is shown";
    agree("an earlier round");
    // A Swiss tournament has its attendance check, an outside program's its menu.
    Tournament().kind = KindSwiss;
    // The kind was changed behind the pane's back, so Fill has to run before the tool bar shows
    // the right buttons.
    pane->Fill();
    EXPECT_TRUE(shown(TournamentManagerWin::kCmdAttendance));
    EXPECT_FALSE(shown(TournamentManagerWin::kCmdOutsideProgram));
    Tournament().kind = KindOutside;
    pane->Fill();
    EXPECT_TRUE(shown(TournamentManagerWin::kCmdOutsideProgram));
    EXPECT_FALSE(shown(TournamentManagerWin::kCmdAttendance));
}
