// Two lobby managers in one process play a game on the loopback server, which asks their
// clients to link directly: the lobby hands each played session its link, every move but the
// first crosses the link before the server's copy (held back by the server) arrives, and the
// server's copy is dropped; a link that breaks gives way to the server, which carries the rest
// of the game.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playgamesession.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/peer/tests/peerlinkwatch.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace peergame_test {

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
    void ShowMessage(const SString&) override {}
    void ShowClockText(const SString&) override {}
    void StopClock() override {}
    void BeginRunning() override {}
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
};

class PeerGame : public ::testing::Test {
protected:
    // The game with the server's relay held back that many milliseconds.
    void Begin(int relayDelay) {
        const std::string step = "peergame:5:0:" + std::to_string(relayDelay);
        ASSERT_TRUE(server.Start({"--rooms", "--user", "tester:secret", "--then", step}, true));
        PeerLinkWatch watch;
        Connect(white);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(white); }));
        Connect(black);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(black); }));
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Session(white) && Session(black); }))
            << Lines();
        whiteBoard = std::make_unique<Board>(*Session(white), true);
        blackBoard = std::make_unique<Board>(*Session(black), false);
        Session(white)->OnBoardReady(true);
        Session(black)->OnBoardReady(true);
        ASSERT_TRUE(ardenix_testing::PumpUntil(
            [&] { return Session(white)->IsRunning() && Session(black)->IsRunning(); }));
        ASSERT_TRUE(watch.WaitFor([&] {
            return Session(white)->HasPeerLink() && Session(black)->HasPeerLink();
        })) << Lines();
    }
    void TearDown() override {
        whiteBoard.reset();
        blackBoard.reset();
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
    // The server's report of its copy of the ply going out.
    static std::string Relayed(int ply) { return "RELAY ply=" + std::to_string(ply) + " "; }
    // The side to move moves; answers once the move reached the other board. overPeer
    // receives whether it arrived before the server sent its copy.
    bool Move(bool& overPeer) {
        const bool whiteMoves = whiteBoard->IsUserToMove();
        Board& mover = whiteMoves ? *whiteBoard : *blackBoard;
        Board& other = whiteMoves ? *blackBoard : *whiteBoard;
        const int ply = mover.plies;
        mover.UserMoves();
        if (!ardenix_testing::PumpUntil([&] { return other.plies == ply + 1; }))
            return false;
        overPeer = !server.HasLine(Relayed(ply));
        return true;
    }
    // The flag words of the reports the server got.
    std::vector<std::string> ReportFlags() {
        std::vector<std::string> flags;
        server.HasLine("-");
        for (const std::string& line : server.Lines())
            if (line.rfind("REPORT ", 0) == 0)
                flags.push_back(line.substr(line.rfind(' ') + 1));
        return flags;
    }
    // Waits until the server sent its copies of the plies up to the last.
    bool ServerCopiesSent(int last) {
        for (int ply = 1; ply <= last; ++ply)
            if (!server.WaitForLine(Relayed(ply)))
                return false;
        return true;
    }
    // Black, the last to move, resigns: the server's finish follows its copy of the last move.
    void BlackResigns() {
        blackBoard->result = 2;
        Session(black)->Resign();
        Session(black)->SendResult(2);
        ASSERT_TRUE(server.WaitForLine("RESULT code=2"));
        ASSERT_TRUE(ardenix_testing::PumpUntil(
            [&] { return Session(white)->IsFinished() && Session(black)->IsFinished(); }));
    }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    LobbyManager white{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager black{LogonIdentity("Guest"), nullptr};
    std::unique_ptr<Board> whiteBoard;
    std::unique_ptr<Board> blackBoard;
};

TEST_F(PeerGame, TheMovesCrossTheLinkOnceAndTheServersCopiesAreDropped) {
    ASSERT_NO_FATAL_FAILURE(Begin(800));
    EXPECT_TRUE(server.HasLine("PEERREQUEST "));
    bool overPeer = false;
    // The first move goes through the server alone.
    ASSERT_TRUE(Move(overPeer));
    for (int ply = 1; ply < 6; ++ply) {
        ASSERT_TRUE(Move(overPeer)) << "ply " << ply;
        EXPECT_TRUE(overPeer) << "ply " << ply << " came before the server's copy";
    }
    ASSERT_TRUE(ServerCopiesSent(5));
    ASSERT_NO_FATAL_FAILURE(BlackResigns());
    EXPECT_EQ(whiteBoard->plies, 6) << "each server copy dropped";
    EXPECT_EQ(blackBoard->plies, 6);
    // Each side's report says that a peer link served the game.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return ReportFlags().size() == 2; })) << Lines();
    EXPECT_EQ(ReportFlags(), (std::vector<std::string>{"flags=1", "flags=1"}));
    EXPECT_TRUE(Session(white)->WasPeerLinkUsed());
    EXPECT_TRUE(Session(black)->WasPeerLinkUsed());
}

TEST_F(PeerGame, ABrokenLinkGivesWayToTheServer) {
    ASSERT_NO_FATAL_FAILURE(Begin(0));
    bool overPeer = false;
    ASSERT_TRUE(Move(overPeer));
    ASSERT_TRUE(Move(overPeer));
    // White's end of the link breaks: each side's next write finds it gone.
    white.GetPeerManager()->CloseAllPeers();
    for (int ply = 2; ply < 6; ++ply)
        ASSERT_TRUE(Move(overPeer)) << "ply " << ply;
    EXPECT_FALSE(Session(white)->HasPeerLink());
    EXPECT_FALSE(Session(black)->HasPeerLink());
    EXPECT_EQ(white.GetPeerManager()->FindPeer(black.GetOwnId()), nullptr);
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return black.GetPeerManager()->FindPeer(white.GetOwnId()) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(BlackResigns());
    EXPECT_EQ(whiteBoard->plies, 6);
    EXPECT_EQ(blackBoard->plies, 6);
}

// The robot's client is the server's script: the client connects to the address it offers and
// says hello with the link's token; the robot's move crosses the link before the server's copy,
// which is dropped, and the user's resignation crosses the link too.
class PeerRobotGame : public PeerGame {};

TEST_F(PeerRobotGame, TheRobotsMoveCrossesTheLinkAndTheResignationGoesBack) {
    ASSERT_TRUE(server.Start({"--user", "tester:secret", "--then", "room", "--then", "wait:1",
                              "--then", "peerrobotgame:7002"},
                             true));
    PeerLinkWatch watch;
    Connect(white);
    ASSERT_TRUE(server.WaitForLogOn([&] { return Session(white) != nullptr; })) << Lines();
    Board board(*Session(white), false);
    Session(white)->OnBoardReady(true);
    ASSERT_TRUE(watch.WaitFor([&] { return Session(white)->HasPeerLink(); })) << Lines();
    EXPECT_TRUE(
        server.WaitForLine("PEER HELLO from=" + std::to_string(white.GetOwnId()) + " token=ok"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return board.plies == 1; })) << Lines();
    EXPECT_FALSE(server.HasLine("ROBOT MOVE ")) << "the server's copy came later";
    ASSERT_TRUE(server.WaitForLine("ROBOT MOVE "));
    board.result = 2;
    Session(white)->Resign();
    EXPECT_TRUE(server.WaitForLine("PEER REQUEST code=260")) << Lines();
    // The server's finish follows its copy of the move on the one connection.
    Session(white)->SendResult(2);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Session(white)->IsFinished(); }));
    EXPECT_EQ(board.plies, 1) << "the server's copy dropped";
}

} // namespace peergame_test
