// The lobby manager in the loopback server's room: the room's client list with friend and foe
// marks and distances, players who enter and leave, challenges and seeks, damaged client
// lists, the friends and foes sent to the server, the names asked of it, and the hops of a
// route trace reported to it.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "common/testing/pumpmessages.h"
#include "platform/internet/traceroute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The room scene's players.
constexpr std::int32_t kFenna = 7001;
constexpr std::int32_t kOrlanda = 7002;
constexpr std::int32_t kGrimbald = 7003;
constexpr std::int32_t kLudo = 7004;
constexpr std::int32_t kMaren = 7005;
constexpr int kRoomSize = 9;

class LobbyRoom : public ::testing::Test {
protected:
    // Fenna is a friend and Grimbald a foe; the server runs the steps after the log-on.
    void Start(const std::vector<std::string>& steps) {
        manager.GetFriendsFoes().AddFriend("Fenna");
        manager.GetFriendsFoes().AddFoe("Grimbald");
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server->WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    }
    bool WaitForPlayers(std::int32_t count) {
        return ardenix_testing::PumpUntil(
            [&] { return manager.GetPlayerList()->GetCount() == count; });
    }
    // How many messages the handler of the name took.
    int Handled(const std::string& handler) const {
        const auto& handled = manager.GetHandled();
        return static_cast<int>(std::count_if(handled.begin(), handled.end(), [&](const auto& one) {
            return one.handler == handler;
        }));
    }
    std::string NameAt(const PlayerItemList& players, std::int32_t row) {
        return players.GetItem(row)->GetName().GetStr();
    }

    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    OutputHearing heard{bed.output, manager};
};

TEST_F(LobbyRoom, TheRoomsPlayersAreListedWithTheirMarksAndDistances) {
    ASSERT_NO_FATAL_FAILURE(Start({"room"}));
    ASSERT_TRUE(WaitForPlayers(kRoomSize));
    const PlayerItemList& players = *manager.GetPlayerList();
    EXPECT_EQ(players.FindById(kFenna)->friendMarker, GetMessageText(2084));
    EXPECT_EQ(players.FindById(kGrimbald)->friendMarker, GetMessageText(2085));
    EXPECT_EQ(players.FindById(kOrlanda)->friendMarker.Len(), 0u);
    // Distances from the own player's position in Hamburg; the guest has none.
    EXPECT_NEAR(players.FindById(kOrlanda)->GetDistance(), 1309, 5);
    EXPECT_EQ(std::string(players.FindById(kLudo)->GetDistanceText().GetStr()), "---");
    EXPECT_EQ(players.FindById(kOrlanda)->GetRating(0), 2310);
    EXPECT_EQ(players.FindById(kMaren)->GetImageIndex(), 6 + 11) << "a rank with plus marks";
    EXPECT_NE(players.FindById(manager.GetOwnId()), nullptr) << "the user is in his room";

    // Friends first, then by rating, the foe last.
    PlayerItemList sorted = players;
    sorted.Sort(8, true);
    EXPECT_EQ(NameAt(sorted, 0), "Fenna");
    EXPECT_EQ(NameAt(sorted, 1), "Orlanda");
    EXPECT_EQ(NameAt(sorted, kRoomSize - 1), "Grimbald");

    EXPECT_TRUE(server->WaitForLine("FRIENDS 1 fenna"));
    EXPECT_TRUE(server->WaitForLine("FOES 1 grimbald"));
}

TEST_F(LobbyRoom, PlayersEnterAndLeave) {
    ASSERT_NO_FATAL_FAILURE(Start({"room", "entered:Quirin", "left:7004"}));
    // The server's lists come in order: once the list of those who left is handled (or refused
    // as damaged), Quirin has entered and Ludo is marked, or never will be.
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return Handled("HandleClientIds") > 0 || manager.GetDamagedCount() > 0; }));
    EXPECT_EQ(manager.GetDamagedCount(), 0);
    EXPECT_EQ(manager.GetPlayerList()->GetCount(), kRoomSize + 1);
    ASSERT_NE(manager.FindPlayer(kLudo), nullptr);
    EXPECT_NE(manager.FindPlayer(kLudo)->state & PlayerItem::kLeft, 0u);
    EXPECT_TRUE(bed.output.Has("Quirin " + std::string(GetMessageText(2054).GetStr())));
    EXPECT_EQ(manager.PurgeLeftPlayers(), 1);
    EXPECT_EQ(manager.FindPlayer(kLudo), nullptr);
}

// A challenge and a seek of listed players are kept and shown; a foe's challenge is declined
// at once, back to him, and never shown.
TEST_F(LobbyRoom, ChallengesAndSeeksReachTheListAndTheOutput) {
    ASSERT_NO_FATAL_FAILURE(Start({"room", "challenge:7002", "seek:7005", "challenge:7003"}));
    ASSERT_TRUE(server->WaitForLine("CHALLENGE state=3 from=7003"));
    const ChallengeItemList& challenges = *manager.GetChallengeList();
    ASSERT_EQ(challenges.GetCount(), 2);
    EXPECT_EQ(challenges.FindByChallenger(kOrlanda)->GetState(), 0);
    EXPECT_EQ(std::string(challenges.FindByChallenger(kOrlanda)->GetName().GetStr()), "Orlanda");
    EXPECT_EQ(challenges.FindByChallenger(kMaren)->GetState(), 6);
    EXPECT_TRUE(challenges.FindByChallenger(kMaren)->IsOpenSeek());
    const std::string from = " " + std::string(GetMessageText(1118).GetStr()) + " ";
    EXPECT_TRUE(bed.output.Has(from + "Orlanda"));
    EXPECT_TRUE(bed.output.Has(from + "Maren"));
    EXPECT_FALSE(bed.output.Has(from + "Grimbald"));
}

// Lists whose count lies, whose record is cut or whose name announces too much are dropped
// whole, as is a cut challenge; the good list behind them is read.
TEST_F(LobbyRoom, DamagedClientListsAreDroppedWhole) {
    ASSERT_NO_FATAL_FAILURE(Start({"room-damaged"}));
    ASSERT_TRUE(WaitForPlayers(1));
    EXPECT_EQ(manager.GetPlayerList()->GetItem(0)->userId, kOrlanda);
    EXPECT_EQ(manager.GetDamagedCount(), 4);
    EXPECT_EQ(manager.GetChallengeList()->GetCount(), 0);
}

TEST_F(LobbyRoom, NamesTheCacheLacksAreAskedForOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(Start({"room"}));
    ASSERT_TRUE(WaitForPlayers(kRoomSize));
    EXPECT_TRUE(server->WaitForLine("NAMES "));
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return manager.GetPlayerIdCache().GetName(kGrimbald).Len() != 0; }));
    EXPECT_EQ(std::string(manager.GetPlayerIdCache().GetName(kFenna).GetStr()), "Fenna");
    EXPECT_EQ(manager.GetPlayerIdCache().FindId("orlanda"), kOrlanda);
}

// The one hop to the loopback address is shown in the output and reported to the server.
TEST_F(LobbyRoom, ARouteTracesHopsReachTheOutputAndTheServer) {
    if (!plat::TraceRoute::Init())
        GTEST_SKIP() << "no ICMP socket may be opened here";
    ASSERT_NO_FATAL_FAILURE(Start({}));
    std::vector<plat::CHostTraceMultiReply> hops;
    ASSERT_TRUE(manager.GetTraceRoute().Trace("127.0.0.1", hops, 5, 1000, 1));
    EXPECT_TRUE(server->WaitForLine("TRACE 127.0.0.1"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has("1\t"); }));
}

} // namespace

TEST_F(LobbyRoom, IncomingChallengesPassTheOwnFormula) {
    ASSERT_NO_FATAL_FAILURE(Start({"room"}));
    ASSERT_TRUE(WaitForPlayers(kRoomSize));
    LocalPlayerItem* own = manager.GetLocalPlayer();
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(manager.IsGuest());
    ChallengeFormula& formula = own->modeSettings.formula;
    formula.flags |= ChallengeFormula::kActive;
    formula.minRank = 16; // no room player reaches it

    ChallengeItem challenge;
    challenge.challengerId = kOrlanda;
    EXPECT_FALSE(manager.AcceptsChallenge(challenge)) << "below the formula's rank";

    challenge.stakes.a = -5;
    EXPECT_TRUE(manager.AcceptsChallenge(challenge)) << "the stakes stand in for the player";

    ChallengeItem stranger;
    stranger.challengerId = 9999;
    EXPECT_FALSE(manager.AcceptsChallenge(stranger)) << "not in the room";
    stranger.challengeFlags |= ChallengeItem::kNoFormulaTest;
    EXPECT_TRUE(manager.AcceptsChallenge(stranger));

    formula.minRank = 0;
    EXPECT_TRUE(manager.AcceptsChallenge(challenge));
}

// With the formula switched off, its connection restriction still refuses a slow challenger
// while the own connection is good, and stops doing so once the own connection is poor.
TEST_F(LobbyRoom, AnInactiveFormulaKeepsTheConnectionRestriction) {
    ASSERT_NO_FATAL_FAILURE(Start({"room"}));
    ASSERT_TRUE(WaitForPlayers(kRoomSize));
    LocalPlayerItem* own = manager.GetLocalPlayer();
    ASSERT_NE(own, nullptr);
    PlayerItem* challenger = manager.FindPlayer(kOrlanda);
    ASSERT_NE(challenger, nullptr);
    ChallengeFormula& formula = own->modeSettings.formula;
    formula.flags =
        (formula.flags & ~ChallengeFormula::kActive) | ChallengeFormula::kConnectionTest;
    own->connection = 0x0A20;        // 300 ms, 32 lost
    challenger->connection = 0x2A20; // 1260 ms

    ChallengeItem challenge;
    challenge.challengerId = kOrlanda;
    EXPECT_FALSE(manager.PassesChallengeFormula(challenge));
    own->connection = 0x0A96; // 150 lost: the own connection is poor itself
    EXPECT_TRUE(manager.PassesChallengeFormula(challenge));
    own->connection = 0x0A20;
    formula.flags &= ~ChallengeFormula::kConnectionTest;
    EXPECT_TRUE(manager.PassesChallengeFormula(challenge));
}
