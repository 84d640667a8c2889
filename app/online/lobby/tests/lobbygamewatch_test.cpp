// The lobby manager's watching of listed games without a server: the game of two players found
// by name, the operator's watcher of all games with its users, and the selected games watched
// together.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fills a manager's player and game lists by hand, calls its watch methods and reads the result
// from its session assistant and its watcher of all games. The fixture starts with an ordinary
// local user, and the tests that need operator rights call BecomeOperator partway through, so the
// same call is seen both refused and granted. Players and games are tied together by id alone: a
// game holds the ids of its white and black players, and a search by names must go through the
// player list first.
constexpr std::int16_t kOperatorRank = 9;
constexpr std::uint32_t kPlaying = 0x4;

class LobbyGameWatch : public ::testing::Test {
protected:
    LobbyGameWatch() {
        manager.GetLocalPlayer()->userId = 500;
        manager.GetCurrentRoom().flags = 0;
    }
    // The default state 2 leaves the bit of kPlaying (0x4) clear, so a player counts as not
    // playing unless the test says otherwise.
    void AddPlayer(std::int32_t id, const char* name, std::uint32_t state = 2) {
        auto player = std::make_unique<PlayerItem>(id, SString(name));
        player->state = state;
        manager.GetPlayerList()->Append(std::move(player));
    }
    void AddGame(std::int32_t id, std::int32_t white, std::int32_t black, std::uint8_t round = 0,
                 std::uint8_t subNumber = 0) {
        ClientGameItem game(id);
        game.whiteId = white;
        game.blackId = black;
        game.roundNumber = round;
        game.subNumber = subNumber;
        manager.GetGameList()->items.push_back(game);
    }
    void BecomeOperator() {
        manager.GetLocalPlayer()->SetMemberRank(kOperatorRank);
        // A failed ASSERT returns from this helper alone, not from the test that called it; the
        // test goes on, but is marked as failed.
        ASSERT_TRUE(manager.IsSysop());
    }
    std::int32_t Watched() const { return manager.GetSessionAssistant()->CountWatchSessions(); }

    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_F(LobbyGameWatch, TheGameOfTwoPlayersIsFoundByNamesAndKeys) {
    // Two entries named Ines: the one who plays is taken.
    AddPlayer(71, "Ines");
    AddPlayer(72, "Ines", kPlaying);
    AddPlayer(80, "Bruno");
    AddGame(3001, 71, 80, 2, 1);
    AddGame(3002, 72, 80, 2, 0);
    AddGame(3003, 72, 80, 2, 1);
    // The name Ines gives 72, since 71 is not playing, and Bruno gives 80. Game 3001 then falls
    // out by its white player and 3002 by its sub number 0, which leaves 3003 with 72, 80, round 2
    // and sub number 1.
    manager.OpenGameOfPlayers("Ines", "Bruno", 2, 1);
    ASSERT_EQ(Watched(), 1);
    EXPECT_TRUE(manager.HasSession(3003));
}

TEST_F(LobbyGameWatch, NothingOpensWithoutBothPlayersOrTheirGame) {
    struct Case {
        const char* white;
        const char* black;
        std::uint8_t round;
    };
    AddPlayer(71, "Ines");
    AddPlayer(80, "Bruno");
    AddGame(3001, 71, 80, 1);
    // Each case breaks one condition of a match with game 3001: an unknown black, an unknown
    // white, the right players with colours exchanged, and round 2 instead of 1.
    for (const Case& c : {Case{"Ines", "Nobody", 1}, Case{"Nobody", "Bruno", 1},
                          Case{"Bruno", "Ines", 1}, Case{"Ines", "Bruno", 2}}) {
        manager.OpenGameOfPlayers(c.white, c.black, c.round, 0);
        EXPECT_EQ(Watched(), 0) << c.white << " - " << c.black << " round " << int(c.round);
    }
}

TEST_F(LobbyGameWatch, TheAllGamesWatcherIsForOperatorsAndCountsItsUsers) {
    manager.OpenAllGamesWatch();
    EXPECT_EQ(manager.GetAllGamesWatcher(), nullptr);
    BecomeOperator();
    manager.OpenAllGamesWatch();
    manager.OpenAllGamesWatch();
    ASSERT_NE(manager.GetAllGamesWatcher(), nullptr);
    EXPECT_EQ(manager.GetAllGamesWatcher()->users, 2);
    EXPECT_EQ(manager.GetAllGamesWatcher()->games, manager.GetGameList());
    // Two opens were counted, so the first close takes the users from 2 to 1 and the watcher
    // stays. The second close removes it, and a third finds none and changes nothing.
    manager.CloseAllGamesWatch();
    ASSERT_NE(manager.GetAllGamesWatcher(), nullptr);
    manager.CloseAllGamesWatch();
    EXPECT_EQ(manager.GetAllGamesWatcher(), nullptr);
    manager.CloseAllGamesWatch();
    EXPECT_EQ(manager.GetAllGamesWatcher(), nullptr);
}

TEST_F(LobbyGameWatch, AnAllGamesSessionMakesTheWatcherFirst) {
    RZStartGameData start;
    start.sessionId = 3100;
    EXPECT_EQ(manager.OpenAllGamesSession(start), nullptr) << "not an operator";
    BecomeOperator();
    WatchSession* session = manager.OpenAllGamesSession(start);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetId(), 3100);
    EXPECT_TRUE(session->multiBoard);
    ASSERT_NE(manager.GetAllGamesWatcher(), nullptr);
    EXPECT_EQ(manager.GetAllGamesWatcher()->users, 1);
    manager.OpenAllGamesSession(start);
    // Unlike OpenAllGamesWatch, which adds a user at each call, opening a session adds one only
    // when it has to make the watcher.
    EXPECT_EQ(manager.GetAllGamesWatcher()->users, 1) << "the watcher was there";
}

TEST_F(LobbyGameWatch, SelectedGamesWithoutASessionAreWatchedTogether) {
    manager.GetSessionAssistant()->Open(3002, GameSession::Kind::kWatch);
    EXPECT_EQ(manager.WatchSelectedGames({3001, 3003}), 0);
    EXPECT_FALSE(manager.HasSession(1)) << "not an operator";
    BecomeOperator();
    // WatchSelectedGames returns 0 in each of these calls, refused or not, so the outcome is read
    // from the session with id 1, under which the joint watching runs. Game 3002 already has a
    // session of its own and is left out, so a selection of 3002 alone opens nothing.
    EXPECT_EQ(manager.WatchSelectedGames({3002}), 0);
    EXPECT_FALSE(manager.HasSession(1)) << "every game has its session";
    EXPECT_EQ(manager.WatchSelectedGames({3001, 3002, 3003}), 0);
    GameSession* together = manager.GetSessionAssistant()->FindSession(1);
    ASSERT_NE(together, nullptr);
    EXPECT_EQ(together->GetKind(), GameSession::Kind::kWatch);
    EXPECT_EQ(together->calls, std::vector<std::string>{"WatchGames 3001,3003"});
    ASSERT_NE(manager.GetAllGamesWatcher(), nullptr);
}

} // namespace
