// Two lobby managers in one process play a game through the loopback server's played games
// scene: the handshake, the moves relayed and judged by the server, a draw offer, resignation
// with the server's finish, and each side's report.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/watchsession.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace servergame_two_clients_test {

constexpr std::int32_t kGameId = 3301;
constexpr std::int32_t kMainHall = 10;

// A board of the test: plies counted, the user's turn by the ply's parity.
class Board : public PlaySessionKernelLink, public LinkHdl {
public:
    Board(PlayGameSession& session, bool white) : session(session), white(white) {
        session.AttachKernel(this, Link(this, static_cast<Link::Function>(&Board::OnMove)));
    }
    long OnMove(void*) {
        ++plies;
        return 1;
    }
    void UserMoves() {
        ++plies;
        session.SendUserMove(Move(12, 28, 0), plies - 1, 100, 0);
    }
    int GetResult() const override { return result; }
    void SetResult(int value) override { result = value; }
    int GetPlyCount() const override { return plies; }
    bool IsUserToMove() const override { return (plies % 2 == 0) == white; }
    std::int32_t GetLagAverage() const override { return 0; }
    void ShowMessage(const SString& text) override { comments.push_back(text.GetStr()); }
    void ShowClockText(const SString&) override {}
    void StopClock() override { ++clockStops; }
    void BeginRunning() override { ++runs; }
    void EndPlay() override {}
    void ClaimFlag() override {}
    void ResignForUser() override {}
    void OnOpponentResigned() override { result = white ? 2 : 0; }
    void OnOpponentLostOnTime() override {}
    void OnOpponentDrawOffer() override {}
    void OnOpponentAcceptedDraw() override { result = 1; }
    void OnDrawDeclined() override {}
    bool OnTakebackRequest() override { return false; }
    void OnTakebackGranted() override {}
    void OnTakebackRefused() override {}
    void ShowLagSummary() override {}
    bool IsDrawOfferAllowed() const override { return true; }

    PlayGameSession& session;
    bool white;
    int result = 3;
    int plies = 0;
    int runs = 0;
    int clockStops = 0;
    std::vector<std::string> comments;
};

// The game's window as far as the session tells it: the texts it shows.
class Window : public GameSessionWinLink {
public:
    explicit Window(std::vector<std::string>& shown) : shown(shown) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    void ShowText(const SString& text) override { shown.push_back(text.GetStr()); }

    std::vector<std::string>& shown;
    std::uint32_t flags = 0;
};

class ServerGameTwoClients : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            server.Start({"--rooms", "--user", "tester:secret", "--then", "servergame:5:0"}, true));
        Connect(white);
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return InMainHall(white); }));
        Connect(black);
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return InMainHall(black); }));
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Session(white) && Session(black); }))
            << Lines();
        whiteBoard = std::make_unique<Board>(*Session(white), true);
        blackBoard = std::make_unique<Board>(*Session(black), false);
        Session(white)->OnBoardReady(true);
        Session(black)->OnBoardReady(true);
        ASSERT_TRUE(ardenix_testing::PumpUntil(
            [&] { return Session(white)->IsRunning() && Session(black)->IsRunning(); }));
    }
    void TearDown() override {
        whiteBoard.reset();
        blackBoard.reset();
        // What the managers posted to their message window last (a decided game's report) is
        // handled while they stand.
        ardenix_testing::PumpUntil([] { return true; });
    }
    void Connect(LobbyManager& manager) {
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
    }
    std::string Lines() {
        std::string all;
        server.HasLine("-");
        for (const std::string& line : server.Lines())
            all += line + "\n";
        return all;
    }
    static bool InMainHall(LobbyManager& manager) {
        return manager.GetCurrentRoom().roomId == kMainHall &&
               manager.FindPlayer(manager.GetOwnId());
    }
    static PlayGameSession* Session(LobbyManager& manager) {
        return dynamic_cast<PlayGameSession*>(manager.FindSession(kGameId));
    }
    // The side to move moves; answers once the move reached the other board.
    bool Move() {
        const bool whiteMoves = whiteBoard->IsUserToMove();
        Board& mover = whiteMoves ? *whiteBoard : *blackBoard;
        Board& other = whiteMoves ? *blackBoard : *whiteBoard;
        const int expected = mover.plies + 1;
        mover.UserMoves();
        return ardenix_testing::PumpUntil([&] { return other.plies == expected; });
    }

    // The texts the white game's window showed; before the lobbies, so that it outlives the
    // window a session keeps until its lobby goes.
    std::vector<std::string> shown;
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    LobbyManager white{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager black{LogonIdentity("Guest"), nullptr};
    std::unique_ptr<Board> whiteBoard;
    std::unique_ptr<Board> blackBoard;
};

TEST_F(ServerGameTwoClients, MovesOffersAndTheEndGoThroughTheServer) {
    EXPECT_TRUE(server.WaitForLine("REQUEST code=400"));
    EXPECT_EQ(whiteBoard->runs, 1);
    EXPECT_EQ(blackBoard->runs, 1);
    for (int ply = 0; ply < 6; ++ply)
        ASSERT_TRUE(Move()) << "ply " << ply;
    EXPECT_TRUE(server.WaitForLine("MOVE ply=5"));
    Session(black)->OfferDraw();
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Session(white)->HasOpponentDrawOffer(); }));
    // White resigns as his kernel does: the request, then the result.
    whiteBoard->result = 0;
    Session(white)->Resign();
    Session(white)->SendResult(0);
    EXPECT_TRUE(server.WaitForLine("RESULT code=0"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Session(black)->IsFinished(); }));
    EXPECT_EQ(blackBoard->result, 0);
    EXPECT_TRUE(server.WaitForLine("REPORT "));
    EXPECT_EQ(Session(white)->GetReportCount(), 1);
    EXPECT_EQ(Session(black)->GetReportCount(), 1);
}

// White's connection is lost mid-game: his game's clocks stop and its window says that the
// connection is gone; the server's restart record, once he is back, resumes the game and the
// window says that it goes on.
TEST_F(ServerGameTwoClients, ALostConnectionStopsTheClocksAndTheRestartSaysTheGameGoesOn) {
    Session(white)->SetWinLink(std::make_unique<Window>(shown));
    ASSERT_TRUE(Move());
    white.Reconnect();
    EXPECT_EQ(whiteBoard->clockStops, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GetMessageText(LobbyManager::kMsgGameConnectionLost).GetStr());
    EXPECT_EQ(blackBoard->clockStops, 0) << "the other side's connection stands";

    SocketsMessage restart(UserDataMessage::kType, 1, white.GetOwnId());
    restart.subType = 11;
    Session(white)->GetStart().WritePayload(restart.GetStream());
    // The server's block after the record: its length and eight bytes of nothing.
    restart.GetStream().WriteInt(8);
    restart.GetStream().WriteInt(0);
    restart.GetStream().WriteInt(0);
    white.RestartGame(restart);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], GetMessageText(LobbyManager::kMsgGameResumed).GetStr());
    // The server sends the game again; the game goes on, and its notation says who is back.
    EXPECT_TRUE(server.WaitForLine("WATCHGAME moves=1"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        return std::count(whiteBoard->comments.begin(), whiteBoard->comments.end(),
                          std::string("tester reconnected.")) == 1;
    })) << (whiteBoard->comments.empty() ? "" : whiteBoard->comments.back());
    EXPECT_EQ(whiteBoard->runs, 2) << "running again";
    // The resumed game's requests go out before the test ends.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return white.GetPendingSends() == 0; }));
}

// After a lost connection the server may not resume the game: its adjournment, or an end it
// decided (a result or its finish), is said in the window in words of its own before the game
// takes it, once; the same request from the opponent, or before any lost connection, adds
// nothing.
struct ServersWord {
    const char* name;
    std::int32_t code;
    std::int32_t text;
};

class ServersWordAfterALostConnection : public ServerGameTwoClients,
                                        public ::testing::WithParamInterface<ServersWord> {};

TEST_P(ServersWordAfterALostConnection, IsSaidAsSuchOnce) {
    constexpr std::int32_t kServer = 1;
    const ServersWord& word = GetParam();
    const std::string said = GetMessageText(word.text).GetStr();
    const auto count = [&] { return std::count(shown.begin(), shown.end(), said); };
    Session(white)->SetWinLink(std::make_unique<Window>(shown));
    white.HandleGameStatus(RZGameStatusChange(406, kGameId, kServer));
    EXPECT_EQ(count(), 0) << "no connection was lost";
    white.Reconnect();
    white.HandleGameStatus(RZGameStatusChange(word.code, kGameId, black.GetOwnId()));
    EXPECT_EQ(count(), 0) << "the opponent's word is not the server's";
    white.HandleGameStatus(RZGameStatusChange(word.code, kGameId, kServer));
    EXPECT_EQ(count(), 1);
    white.HandleGameStatus(RZGameStatusChange(word.code, kGameId, kServer));
    EXPECT_EQ(count(), 1) << "said once";
    EXPECT_EQ(std::count(shown.begin(), shown.end(),
                         std::string(GetMessageText(LobbyManager::kMsgGameResumed).GetStr())),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ServersWordAfterALostConnection,
    ::testing::Values(ServersWord{"Adjourned", 406, LobbyManager::kMsgGameAdjournedByServer},
                      ServersWord{"Finished", 285, LobbyManager::kMsgGameDecidedByServer},
                      ServersWord{"BlackWon", 0, LobbyManager::kMsgGameDecidedByServer}),
    [](const auto& info) { return std::string(info.param.name); });

// A third client logging on while the game runs finds it in the room's game list, its result
// open ("*"); once the game is decided the row shows the result and the game is finished.
TEST_F(ServerGameTwoClients, AThirdClientListsTheRunningGameAndThenItsResult) {
    LobbyManager third{LogonIdentity("Guest"), nullptr};
    Connect(third);
    const auto listed = [&]() -> const ClientGameItem* {
        return third.GetGameList() ? third.GetGameList()->FindById(kGameId) : nullptr;
    };
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return InMainHall(third) && listed(); }))
        << Lines();
    EXPECT_EQ(std::string(listed()->GetResultText().GetStr()), "*");
    EXPECT_EQ(listed()->whiteId, white.GetOwnId());
    EXPECT_EQ(listed()->blackId, black.GetOwnId());

    ASSERT_TRUE(Move());
    whiteBoard->result = 0;
    Session(white)->Resign();
    Session(white)->SendResult(0);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return listed() && listed()->state == ClientGameItem::kStateFinished;
    })) << Lines();
    EXPECT_EQ(std::string(listed()->GetResultText().GetStr()), "0-1");
}

// Each player's status in the other's list reads "Playing" while the game runs; once it is
// decided both are free again, though their games' windows stay open for a look at the game.
TEST_F(ServerGameTwoClients, OnceTheGameIsDecidedBothPlayersAreFreeInTheOthersList) {
    constexpr std::uint32_t kPlaying = 0x4;
    const auto playing = [](LobbyManager& viewer, LobbyManager& player) {
        const PlayerItem* listed = viewer.FindPlayer(player.GetOwnId());
        return listed && (listed->state & kPlaying) != 0;
    };
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return playing(white, black) && playing(black, white);
    })) << Lines();
    ASSERT_TRUE(Move());
    whiteBoard->result = 0;
    Session(white)->Resign();
    Session(white)->SendResult(0);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        return !playing(white, black) && !playing(black, white);
    })) << Lines();
    EXPECT_EQ(white.GetLocalPlayer()->state & kPlaying, 0u);
    EXPECT_NE(Session(white), nullptr) << "the decided game stays open";
    EXPECT_NE(Session(black), nullptr);
}

// A third client follows White from the player list: the server answers with his game, whose
// watch session asks for the whole game (the move so far comes with it) and joins; the
// players' next move goes to it too.
TEST_F(ServerGameTwoClients, AThirdClientFollowingAPlayerWatchesHisGameAndGetsItsMoves) {
    LobbyManager third{LogonIdentity("Guest"), nullptr};
    Connect(third);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return InMainHall(third); })) << Lines();
    ASSERT_TRUE(Move());
    third.WatchPlayer(white.GetOwnId());
    EXPECT_TRUE(server.WaitForLine("FOLLOW user=" + std::to_string(white.GetOwnId())));
    EXPECT_TRUE(server.WaitForLine("WATCHGAME moves=1"));
    EXPECT_TRUE(server.WaitForLine("WATCHJOIN user=" + std::to_string(third.GetOwnId())));
    EXPECT_NE(dynamic_cast<WatchSession*>(third.FindSession(kGameId)), nullptr);
    ASSERT_TRUE(Move());
    EXPECT_TRUE(server.WaitForLine("WATCHMOVE to=" + std::to_string(third.GetOwnId())));
}

} // namespace servergame_two_clients_test
