// The event's boards open through the lobby window only when the event has players; a tactics
// result reaches the own tactics rating.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the manager passes an event with players on to its window link and answers one
// without players with a message box instead, and that a tactics result given to the manager ends
// up in its games handler's rating data. The link notes the name of every event it is asked to
// open, so an empty list proves that the window was not asked.
class BoardsLink : public LobbyManagerWinLink {
public:
    bool OpenEventBoards(const EventBoardList& event) override {
        opened.push_back(event.name.GetStr());
        return true;
    }
    std::vector<std::string> opened;
};

class LobbyEventBoards : public ::testing::Test {
protected:
    LobbyTestBed bed;
    BoardsLink link;
    // The manager holds the address of link, so link stays declared above it: members are
    // destroyed in reverse order, and the link then outlives the manager.
    LobbyManager manager{LogonIdentity("tester"), &link};
};

TEST_F(LobbyEventBoards, AnEventWithPlayersOpensItsBoards) {
    EXPECT_TRUE(manager.OpenEventBoards(EventBoardList{"Simul", {"Anna", "Boris"}}));
    EXPECT_EQ(link.opened, std::vector<std::string>{"Simul"});
    EXPECT_FALSE(bed.BoxSays("No players"));
}

TEST_F(LobbyEventBoards, AnEventWithoutPlayersSaysSo) {
    EXPECT_FALSE(manager.OpenEventBoards(EventBoardList{"Empty", {}}));
    EXPECT_TRUE(link.opened.empty());
    EXPECT_TRUE(bed.BoxSays("No players"));
}

TEST_F(LobbyEventBoards, ATacticsResultReachesTheOwnRating) {
    TacticsRecord result;
    result.sessionId = 801;
    result.bytes = {1, 2, 3};
    manager.AddTacticsResult(result);
    const TacticsRatingData& rating = manager.GetGamesHandler().GetTacticsRating();
    ASSERT_EQ(rating.results.size(), 1u);
    EXPECT_EQ(rating.results[0].sessionId, 801);
    EXPECT_EQ(rating.results[0].bytes, result.bytes);
}

} // namespace
