// Watching a game of two other members on the loopback server's watching scene: following a
// playing member opens a watch session whose window the lobby opens; the session asks for the
// whole game, loads it and its board follows the players' moves; actions on a position the
// board lacks make it ask for the whole game again.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/watchsession.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lobbywatchingtest {

constexpr std::int32_t kMainHall = 10;
constexpr std::int32_t kWatchedGame = 3211;
constexpr std::int32_t kOrlanda = 7002;

// The watch window of the test: a session kernel on its own game.
class WatchBoard : public GameSessionWinLink {
public:
    explicit WatchBoard(GameSession& session)
        : kernel(new RZGame, true, &kernelLink, ticks, &session) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override {
        return const_cast<SessionGameKernel*>(&kernel);
    }
    // The main line's moves as from-to texts.
    std::string Line() {
        std::string line;
        GameCursor& cursor = kernel.GetCursor();
        const int ply = cursor.GetPly();
        cursor.GotoStart();
        for (;;) {
            const int before = cursor.GetPly();
            cursor.Forward();
            if (cursor.GetPly() == before)
                break;
            const Move move = kernel.GetLastMove();
            line += (line.empty() ? "" : " ") + chesstest::SquareName(move.from) +
                    chesstest::SquareName(move.to);
        }
        cursor.GotoPly(ply);
        return line;
    }

    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    SessionGameKernel kernel;
    std::uint32_t flags = 0;
};

// The lobby window of the test: a session window is a board of the test.
class WatchWindows : public LobbyManagerWinLink {
public:
    void OpenSessionWindow(GameSession& session) override {
        session.SetWinLink(std::make_unique<WatchBoard>(session));
        opened.push_back(&session);
    }
    std::vector<GameSession*> opened;
};

class LobbyWatching : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments{"--rooms", "--user", "tester:secret"};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        ASSERT_TRUE(server.Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] {
            return manager.GetCurrentRoom().roomId == kMainHall &&
                   manager.FindPlayer(manager.GetOwnId());
        }));
    }
    void TearDown() override {
        for (GameSession* session : windows.opened)
            session->SetWinLink(nullptr);
    }
    WatchBoard* Board() {
        return windows.opened.empty()
                   ? nullptr
                   : static_cast<WatchBoard*>(windows.opened.front()->GetWinLink());
    }
    int Plies() { return Board() ? Board()->kernel.GetGame().body.mainLine.GetCount() : 0; }

    LobbyTestBed bed;
    LobbyServer server;
    WatchWindows windows;
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), &windows};
};

TEST_F(LobbyWatching, FollowingAPlayingMemberOpensTheWatchWindowWhichFollowsTheGame) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    manager.FollowPlayer(kOrlanda);
    ASSERT_TRUE(server.WaitForLine("FOLLOW user=7002"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !windows.opened.empty(); }));
    auto* watch = dynamic_cast<WatchSession*>(windows.opened.front());
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->GetId(), kWatchedGame);
    EXPECT_TRUE(server.WaitForLine("WATCHGAME session=3211"));
    EXPECT_TRUE(server.WaitForLine("WATCHJOIN session=3211"));
    EXPECT_TRUE(server.WaitForLine("WATCHOBSERVERS session=3211"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Plies() == 5; })) << Plies();
    EXPECT_EQ(Board()->Line(), "e2e4 e7e5 g1f3 b8c6 f1b5");
    EXPECT_EQ(watch->GetWatchFailedCount(), 0);
}

TEST_F(LobbyWatching, ActionsOnAPositionTheBoardLacksAskForTheWholeGameAgain) {
    ASSERT_NO_FATAL_FAILURE(Start({"--then", "watch-gap"}));
    manager.FollowPlayer(kOrlanda);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !windows.opened.empty(); }));
    auto* watch = dynamic_cast<WatchSession*>(windows.opened.front());
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(server.WaitForLine("GAPMOVE session=3211"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return watch->GetResynchronisations() == 1; }));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Plies() == 5; })) << Plies();
    EXPECT_EQ(Board()->Line(), "e2e4 e7e5 g1f3 b8c6 f1b5");
}

// The server hands the user the transmission of the watched game in the Main Hall, a thematic
// room: the chairman's session opens on its window and asks for the whole game; the room's
// moves and the room's page go to the server; the end of the transmission is written at once.
TEST_F(LobbyWatching, AHandedOverTransmissionIsTheChairmansWhoSetsTheRoomsMoves) {
    ASSERT_NO_FATAL_FAILURE(Start({"--then", "thematic-hall", "--then", "chairman-broadcast"}));
    ASSERT_TRUE(server.WaitForLine("CHAIRMAN session=3211"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !windows.opened.empty(); }));
    auto* chairman = dynamic_cast<WatchSession*>(windows.opened.front());
    ASSERT_NE(chairman, nullptr);
    EXPECT_TRUE(chairman->IsChairman());
    EXPECT_TRUE(chairman->IsBroadcast());
    EXPECT_EQ(chairman->GetId(), kWatchedGame);
    EXPECT_EQ(std::string(chairman->GetStart().firstPlayerName.GetStr()), "Orlanda");
    EXPECT_TRUE(server.WaitForLine("WATCHGAME session=3211"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Plies() >= 2; })) << Plies();

    EXPECT_TRUE(manager.MaySetRoomMoves()) << "a member (rank 3) in a thematic room";
    ASSERT_TRUE(chairman->SetRoomMoves());
    EXPECT_TRUE(server.WaitForLine("ROOMMOVES room=10"));
    EXPECT_TRUE(server.WaitForLine("ROOMTEXT from="));

    chairman->LeaveWatching();
    EXPECT_TRUE(server.WaitForLine("STOPBROADCAST session=3211"));
}

TEST_F(LobbyWatching, RoomMovesNeedAThematicRoom) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_FALSE(manager.MaySetRoomMoves()) << "the Main Hall is no thematic room";
}

} // namespace lobbywatchingtest
