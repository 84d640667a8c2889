// A Swiss of eight over the project's loopback playing server: the director's lobby manager
// logs on into the room scene, whose eight players the Swiss scene lets play the director's
// games out by script; the pane starts each round, the server's game list brings the results,
// and the next round follows. After three rounds the end is reported to the server and the
// standings are those of the event model fed with the results the server reported.
#include "app/core/numbers/randomgenerator.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/tournament/tournamentmanagerwin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// These names are both what the logon waits for and the field of the two tournaments. Being added
// to both in this order, a player gets the same index in each, so pairings can be compared by
// index.
constexpr const char* kRoomPlayers[] = {"Fenna", "Orlanda", "Grimbald", "Ludo",
                                        "Maren", "Tobias",  "Vesna",    "Ramon"};
constexpr std::int32_t kRounds = 3;
// Half the number of room players. It also cuts the server's game list into rounds: the second
// round's games are entries 4 to 7.
constexpr std::int32_t kBoards = 4;

// A game the server's script played: "SWISSGAME round=R white=W black=B result=X".
struct ScriptedGame {
    std::string white;
    std::string black;
    // The digit as the server printed it, copied unchanged into a pairing's result.
    std::int32_t result;
};

// Lines without a game are passed over and the order of the others is kept, which the test needs
// to find a round's games by their position.
std::vector<ScriptedGame> ScriptedGames(const std::vector<std::string>& lines) {
    // The round number is matched but not captured. A name ends at the first blank, so "white=Ludo
    // black=Maren result=1" gives Ludo, Maren and 1.
    static const std::regex line("SWISSGAME round=-?\\d+ white=(\\S+) black=(\\S+) result=(\\d)");
    std::vector<ScriptedGame> games;
    std::smatch match;
    for (const std::string& text : lines)
        if (std::regex_search(text, match, line))
            games.push_back({match[1], match[2], std::stoi(match[3])});
    return games;
}

class LoopbackSwiss : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit();
        // Has to be in place before the lobby manager is made, for the test casts the manager's
        // assistant to HostingAssistant without a check.
        TournamentAssistant::SetMaker([](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, HostingAssistant::Dialogs());
        });
        TournamentManagerWin::SetAsker([this](const SString&) {
            ++questions;
            return true;
        });
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(480, 240));
        host->Show();
    }
    void TearDown() override {
        // The pane was built on the window and the lobby manager, so it goes before both of them.
        pane.reset();
        host.reset();
        director.reset();
        // The asker holds a pointer to this test object and must not stay installed after it.
        TournamentManagerWin::SetAsker(nullptr);
        TournamentAssistant::SetMaker(nullptr);
        ZWExit();
    }
    // True once the server runs, the eight room players are known and the director has an id of
    // his own; false if the server does not start or the wait ends first.
    bool LogOn() {
        if (!server.Start({"--user", "tester:", "--swiss-results", "--then", "room"}, true))
            return false;
        director = std::make_unique<LobbyManager>(LogonIdentity("tester"), nullptr);
        director->SetTrustFile(LobbyServer::Trust().caFile.c_str());
        director->SetServerList({{"localhost", server.Port(), 20}});
        director->ConnectCurrentServer();
        return ardenix_testing::PumpUntil([this] {
            // Runs again and again while messages are pumped; one missing name is enough to go on
            // waiting.
            for (const char* name : kRoomPlayers)
                if (!director->FindPlayerByName(SString(name)))
                    return false;
            return director->HasOwnId();
        });
    }
    // The results arrive through the message loop, so the round can finish only while this pumps.
    bool RoundPlayed(const ServerTournament& swiss, std::int32_t round) {
        return ardenix_testing::PumpUntil([&] { return swiss.IsRoundFinished(round); });
    }

    LobbyTestBed bed;
    LobbyServer server;
    std::unique_ptr<Window> host;
    std::unique_ptr<LobbyManager> director;
    std::unique_ptr<TournamentManagerWin> pane;
    int questions = 0;
};

TEST_F(LoopbackSwiss, EightScriptedPlayersPlayThreeRoundsToTheModelsStandings) {
    ASSERT_TRUE(LogOn());
    auto* assistant = static_cast<HostingAssistant*>(director->GetTournamentAssistant());
    assistant->LastTournamentFile() =
        DirEntry(SString((bed.folder / "loopback.online-tourn").string().c_str()));
    assistant->CreateTournament();
    ServerTournament& swiss = *assistant->GetTournament();
    // Two generators with one seed: each tournament draws the same sequence, and neither uses up
    // the other's numbers.
    RandomGenerator hostedRandom(2027);
    RandomGenerator modelRandom(2027);
    ServerTournament model(SString("Model"), nullptr);
    for (ServerTournament* tournament : {&swiss, &model}) {
        tournament->kind = KindSwiss;
        tournament->roundCount = kRounds;
        for (const char* name : kRoomPlayers) {
            // The pointer is used unchecked because LogOn has already waited for this very name.
            const PlayerItem* player = director->FindPlayerByName(SString(name));
            tournament->GetPlayers().FindOrAdd(SString(name), player->GetRating(1), 0);
        }
    }
    swiss.SetRandom(&hostedRandom);
    model.SetRandom(&modelRandom);
    swiss.Start();
    model.Start();
    // The hosted field takes its presence through the assistant; the model is not the assistant's
    // tournament, so its players are marked present by hand before pairing.
    assistant->RefreshPresence();
    for (std::int32_t i = 0; i < model.GetPlayers().GetCount(); ++i)
        model.GetPlayers().SetPresent(i, true);
    swiss.PairSwissRound();
    model.PairSwissRound();
    pane =
        std::make_unique<TournamentManagerWin>(host.get(), director.get(), SString("Tournament"));
    pane->SetPosSizePixel(Point(0, 0), Size(480, 240));
    pane->Show();

    for (std::int32_t round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(swiss.GetPairingCount(round), kBoards);
        ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdStartRound));
        ASSERT_TRUE(RoundPlayed(swiss, round)) << "the server's game list brought no results";
        // The model takes the results the server's script reported for the same pairings.
        const std::size_t played = static_cast<std::size_t>((round + 1) * kBoards);
        std::vector<ScriptedGame> games;
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
            server.HasLine("SWISSGAME");
            games = ScriptedGames(server.Lines());
            return games.size() >= played;
        }));
        // The lines of earlier rounds stay in the list, so the second round expects eight in all.
        // One game too many would also shift the slices of later rounds.
        ASSERT_EQ(games.size(), played);
        for (std::int32_t board = 0; board < kBoards; ++board) {
            TournamentPairing& same = *model.GetPairing(round, board);
            const TournamentPairing& hosted = *swiss.GetPairing(round, board);
            ASSERT_EQ(same.white, hosted.white);
            ASSERT_EQ(same.black, hosted.black);
            const std::string white = model.GetPlayerName(same.white).GetStr();
            // The search starts at this round's first game, so a player's game as White in an
            // earlier round cannot stand in for a missing one.
            for (std::size_t k = static_cast<std::size_t>(round * kBoards); k < games.size(); ++k)
                if (games[k].white == white)
                    same.result = games[k].result;
            EXPECT_EQ(hosted.result, same.result) << white;
        }
        ASSERT_TRUE(pane->RunCommand(TournamentManagerWin::kCmdNextRound));
        // The pane's command pairs the hosted tournament's next round, while the model needs both
        // steps by hand. After the third round it stays where it is, for no fourth is played.
        if (round + 1 < kRounds) {
            model.NextRound();
            model.PairSwissRound();
        }
    }
    EXPECT_EQ(questions, 0) << "every round was finished when the next one came";
    // The report travels over the connection, so its line is waited for and not looked up at once.
    EXPECT_TRUE(server.WaitForLine("EVENT sub=29"));
    EXPECT_EQ(swiss.GetStandingsText(), model.GetStandingsText());
}

} // namespace
