// The robot's kernel of a played server game on Debian's stockfish at 2000 nodes: the robot
// moves on its turn and its move goes to the opponent, the opponent's reply makes it move
// again, the user cannot move a piece, and the expected reply, when the opponent plays it,
// shows in brackets without its move number.
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/sessionhost.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/playserverrobotgamekernel.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/robot/tests/robotlobbyfake.h"
#include "common/testing/pumpmessages.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace robot_kernel_test {

namespace fs = std::filesystem;

constexpr const char* kStockfishProgram = "/usr/games/stockfish";
constexpr std::int32_t kRobotOwnId = 41;
constexpr std::int32_t kRobotOpponentId = 52;
constexpr std::int32_t kRobotGameId = 3701;

// The lobby side of the session: it keeps what the session sends.
class RobotGameHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kRobotOwnId; }
    SString GetOwnName() const override { return "Walda"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 100000; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    std::vector<SocketsMessage> sent;
};

class RobotKernelStockfish : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kStockfishProgram)) << "install the package stockfish";
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        root = fs::temp_directory_path() / ("ardenix-robot-kernel-" + std::to_string(getpid()));
        previousUi = plat::SetUiService(&ui);
        engines = enginetest::ScratchEngineManager(root.string());
        robot = std::make_unique<EngineRobot>(lobby);
        const std::string descriptor = enginetest::WriteUciDescriptor(
            root.string(), "Stockfish", kStockfishProgram, "Threads=1\n");
        ChessEngine64::EngineSpec spec(SString(kStockfishProgram), SString(descriptor.c_str()),
                                       16 * 1024);
        spec.Name = SString("Stockfish");
        ASSERT_TRUE(robot->LoadEngine(spec));
        robot->GetSearchSettings().NodeLimit = 2000;
        robot->GetSearchSettings().Kind = ChessEngine64::kLevelNodes;
    }
    void TearDown() override {
        kernel.reset();
        session.reset();
        robot.reset();
        engines.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The robot plays White in a five-minute game, running after the opponent's answer; in a
    // plain played session or in the robot's own.
    void Open(bool ownSession = false) {
        RZStartGameData start;
        start.sessionId = kRobotGameId;
        start.firstPlayerId = kRobotOwnId;
        start.secondPlayerId = kRobotOpponentId;
        start.firstPlayerName = "Walda";
        start.secondPlayerName = "Bertil";
        start.ownId = kRobotOwnId;
        start.flags = RZStartGameData::kTimed;
        start.clock = ClockParams(5, 0, 0);
        if (ownSession) {
            auto own = std::make_unique<RobotGameSession>(*robot, lobby, start);
            robotSession = own.get();
            session = std::move(own);
        } else {
            session = std::make_unique<PlayGameSession>(start);
        }
        session->SetHost(&host);
        kernel = std::make_unique<PlayServerRobotGameKernel>(*robot, new RZGame, true, &link, ticks,
                                                             session.get());
        session->OnBoardReady(true);
        session->TakeRequest(RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer,
                                                kRobotGameId, kRobotOpponentId));
    }
    // Waits for the robot's move of the ply. The robot counts each search that ends before it
    // hands the move on, so a search that ends without the ply fails the wait at once, not at
    // its ceiling.
    bool WaitForPly(int ply) {
        const std::uint32_t searches = robot->GetStats().Count;
        ardenix_testing::PumpUntil(
            [&] { return kernel->GetCurrentPly() >= ply || robot->GetStats().Count > searches; });
        return kernel->GetCurrentPly() >= ply;
    }
    void OpponentMoves(int from, int to) {
        SessionMoveRecord record;
        record.sessionId = kRobotGameId;
        record.moveIndex = static_cast<std::int16_t>(kernel->GetCurrentPly());
        record.timeHundredths = 100;
        record.fromSquare = static_cast<std::uint8_t>(from);
        record.toSquare = static_cast<std::uint8_t>(to);
        kernel->HandleOpponentMove(record);
    }

    ProgramMessageManager messages{0};
    fs::path root;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    std::unique_ptr<LoadedEngineManager> engines;
    robottest::FakeRobotLobby lobby;
    std::unique_ptr<EngineRobot> robot;
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    RobotGameHost host;
    std::unique_ptr<PlayGameSession> session;
    RobotGameSession* robotSession = nullptr;
    std::unique_ptr<PlayServerRobotGameKernel> kernel;
};

// Black's knight from g8 to f6.
const int kG8 = chesstest::Square("g8");
const int kF6 = chesstest::Square("f6");

TEST_F(RobotKernelStockfish, TheRobotMovesOnItsTurnAndAgainAfterTheOpponentsReply) {
    Open();
    ASSERT_TRUE(session->IsRunning());
    EXPECT_EQ(robot->GetKernel(), kernel.get()) << "the robot is bound to its kernel";
    EXPECT_FALSE(kernel->AcceptsMoveInput()) << "the user moves no piece";
    ASSERT_TRUE(WaitForPly(1)) << "the robot's first move";
    EXPECT_TRUE(robot->GetWrapper()->IsPondering()) << "on the reply it expects";
    const std::size_t sentAfterFirst = host.sent.size();
    EXPECT_GT(sentAfterFirst, 0u) << "the move goes to the opponent";
    // Black's knight to f6 is legal after any first move of White.
    OpponentMoves(kG8, kF6);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_FALSE(kernel->AcceptsMoveInput()) << "the robot's turn is not the user's either";
    // The robot searches its answer from the position the reply made: at once, whether it
    // expected the reply or not.
    const Position* searched = robot->GetWrapper()->GetPosition();
    ASSERT_NE(searched, nullptr) << "the robot searches its answer";
    ASSERT_FALSE(searched->IsDifferent(*kernel->GetCursor().position));
    ASSERT_TRUE(WaitForPly(3)) << "the robot's answer to the reply";
    EXPECT_GT(host.sent.size(), sentAfterFirst);
    kernel.reset();
    EXPECT_EQ(robot->GetKernel(), nullptr) << "the kernel's end frees the robot";
}

// A search that ends on the opponent's turn (the engine pane's analysis, a pondering that
// stops) plays no move for the opponent.
TEST_F(RobotKernelStockfish, AnEngineMoveOnTheOpponentsTurnIsNotPlayed) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    robot->SetMoveLink(Link());
    const std::size_t sent = host.sent.size();
    kernel->PlayEngineMove(Move(kG8, kF6, 0));
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
    EXPECT_EQ(host.sent.size(), sent) << "nothing goes to the opponent";
}

// A search that ends after the opponent resigned on the robot's turn plays no move: the game
// is over.
TEST_F(RobotKernelStockfish, AnEngineMoveAfterTheResignationIsNotPlayed) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    OpponentMoves(kG8, kF6);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    robot->StopThinking();
    robot->SetMoveLink(Link());
    kernel->OnOpponentResigned();
    const std::size_t sent = host.sent.size();
    // A pawn step of White that his first move left legal.
    const bool aPawnMoved = kernel->GetLastMove(1).from == chesstest::Square("a2");
    const int pawn = chesstest::Square(aPawnMoved ? "h2" : "a2");
    kernel->PlayEngineMove(Move(pawn, pawn + 8, 0));
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(host.sent.size(), sent) << "nothing goes to the opponent";
}

TEST_F(RobotKernelStockfish, TheExpectedReplyShowsInBracketsWhenTheOpponentPlaysIt) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    // The engine's own pondering is left out: it expects the knight to f6.
    robot->StopThinking();
    robot->SetPonderLink(Link());
    kernel->StoreExpectedReply(Move(kG8, kF6, 0));
    const int before = kernel->GetCurrentPly();
    OpponentMoves(kG8, kF6);
    ASSERT_EQ(kernel->GetCurrentPly(), before + 1);
    std::string comment;
    if (MoveAnnoBlock* notes = kernel->GetCursor().GetMove(before).GetAnnotations())
        for (int key = 0; key < 16; ++key)
            comment += notes->GetText(key).GetStr();
    // The knight's letter or figurine as the notation settings draw it, then the square.
    ASSERT_FALSE(comment.empty());
    EXPECT_EQ(comment.front(), '(') << comment;
    EXPECT_NE(comment.find("f6)"), std::string::npos) << comment;
    EXPECT_EQ(comment.find('.'), std::string::npos) << "no move number: " << comment;
    EXPECT_TRUE(kernel->GetExpectedReply().IsNull()) << "the expected reply is used once";
}

// The expected reply shows only when the opponent played it and the user's playing mode asks
// for it.
struct ExpectedReplyCase {
    const char* name;
    bool playedOther;
    bool sendExpectedMove;
    int mode;
};

void PrintTo(const ExpectedReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class RobotKernelExpectedReply : public RobotKernelStockfish,
                                 public ::testing::WithParamInterface<ExpectedReplyCase> {};

TEST_P(RobotKernelExpectedReply, StaysOutOfTheGame) {
    const ExpectedReplyCase& c = GetParam();
    lobby.settings.sendExpectedMove = c.sendExpectedMove;
    lobby.settings.mode = c.mode;
    Open();
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    robot->SetPonderLink(Link());
    kernel->StoreExpectedReply(Move(kG8, c.playedOther ? chesstest::Square("h6") : kF6, 0));
    const int before = kernel->GetCurrentPly();
    OpponentMoves(kG8, kF6);
    ASSERT_EQ(kernel->GetCurrentPly(), before + 1);
    const MoveAnnoBlock* notes = kernel->GetCursor().GetMove(before).GetAnnotations();
    std::string comment;
    for (int key = 0; notes && key < 16; ++key)
        comment += notes->GetText(key).GetStr();
    EXPECT_EQ(comment, "");
}

INSTANTIATE_TEST_SUITE_P(Replies, RobotKernelExpectedReply,
                         ::testing::Values(ExpectedReplyCase{"AnotherReply", true, true,
                                                             PlayingModeSettings::kComputer},
                                           ExpectedReplyCase{"ExpectedMovesNotSent", false, false,
                                                             PlayingModeSettings::kComputer},
                                           ExpectedReplyCase{"PlayingAsAHuman", false, true,
                                                             PlayingModeSettings::kHuman}),
                         [](const auto& info) { return std::string(info.param.name); });

// The opponent's resignation wins the robot's game without a box that would wait for somebody
// at the keyboard.
TEST_F(RobotKernelStockfish, TheOpponentsResignationEndsTheGameWithoutABox) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    const std::size_t boxes = ui.boxes.size();
    kernel->OnOpponentResigned();
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kWhiteWon) << "the robot is White";
    EXPECT_EQ(ui.boxes.size(), boxes);
    // The decided game is searched no more, though its position has moves left.
    kernel->ThinkNow();
    ASSERT_NE(robot->GetWrapper(), nullptr);
    EXPECT_FALSE(robot->GetWrapper()->IsThinking());
    robot->StopThinking();
}

// A draw offer before the engine's draw counters are reached stays pending for the user.
TEST_F(RobotKernelStockfish, AnEarlyDrawOfferStaysPending) {
    Open(true);
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    kernel->OnOpponentDrawOffer();
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kNoResult);
    EXPECT_TRUE(robotSession->IsOpponentDrawOfferPending());
}

// A draw offer once the engine's judge takes draws (here: it counted a lost position) ends the
// game drawn at once, with no offer left for the user.
TEST_F(RobotKernelStockfish, ADrawOfferAtTheJudgesCountersIsTaken) {
    Open(true);
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    ASSERT_NE(robot->GetWrapper(), nullptr);
    robot->GetWrapper()->judge.lostCount = 1;
    kernel->OnOpponentDrawOffer();
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kDraw);
    EXPECT_FALSE(robotSession->IsOpponentDrawOfferPending());
}

// A decided result shows in the lobby's output as "White-Black result"; before the game is
// stored, the machine's, the book's and the hash's marks go into the game's comment.
TEST_F(RobotKernelStockfish, TheResultLineAndTheEngineCommentFollowTheGame) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    kernel->SetGameResult(GameDocument::PlayGameKernel::kNoResult);
    EXPECT_EQ(lobby.output, std::vector<std::string>{}) << "no result decided, no line";
    kernel->SetResult(GameDocument::PlayGameKernel::kWhiteWon);
    ASSERT_EQ(lobby.output.size(), 1u);
    const GameHeader& header = kernel->GetGame().header;
    EXPECT_EQ(lobby.output[0],
              "10 bold: " + std::string(header.whitePlayer.GetLastName().GetStr()) + "-" +
                  header.blackPlayer.GetLastName().GetStr() + " 1-0");
    kernel->MarkEngineMoves();
    std::string comment = kernel->GetGame().body.GetGameAnnotations().GetText(7).GetStr();
    EXPECT_EQ(comment, " 16 MB") << "no opponent's machine report came, the engine has no book";
}

// An engine that runs without a hash table leaves no size in the game's comment.
TEST_F(RobotKernelStockfish, AnEngineWithoutAHashLeavesNoCommentOfIt) {
    Open();
    ASSERT_TRUE(WaitForPly(1));
    robot->StopThinking();
    robot->GetWrapper()->hashSize = 0;
    kernel->MarkEngineMoves();
    EXPECT_EQ(std::string(kernel->GetGame().body.GetGameAnnotations().GetText(7).GetStr()), "");
}

} // namespace robot_kernel_test
