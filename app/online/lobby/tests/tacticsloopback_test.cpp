// A tactics run through the loopback server, which deals the tasks out, judges and times the
// answers itself and sends the results: the rating keeps the server's count, whatever the
// client counted or claimed.
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/sessionlist.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/tactics/tests/taskgames.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using tacticstest::MoveOf;
using tacticstest::Square;
using tacticstest::TaskGame;

namespace {

// One line of the server's task file: the game's buffer form in hexadecimal, then the
// solutions.
std::string TaskLine(const RZGame& game, const std::vector<CompactMove>& solutions) {
    DataBuffer buffer;
    game.Write(buffer);
    std::string line;
    // Two hexadecimal digits and the terminating zero.
    char digits[3];
    for (std::int32_t i = 0; i < buffer.GetDataLength(); ++i) {
        // The fixed width keeps the leading zero, so each byte takes two digits: 10 becomes "0a",
        // not "a".
        std::snprintf(digits, sizeof digits, "%02x", buffer.GetData()[i]);
        line += digits;
    }
    // Each solution adds a blank and "from,to,promotion"; the newline at the end lets the lines of
    // several tasks simply be joined.
    for (const CompactMove& solution : solutions)
        line += " " + std::to_string(solution.from) + "," + std::to_string(solution.to) + "," +
                std::to_string(solution.promotion);
    return line + "\n";
}

// Runs a real client against the loopback server without a game frame. The frame opener is shared
// by all sessions, so the constructor puts in one that only reports success and the destructor
// clears it again, which keeps it from reaching later tests.
class TacticsLoopback : public ::testing::Test {
protected:
    TacticsLoopback() {
        TacticGameSession::InstalledFrameOpener() = [](TacticGameSession&) { return true; };
    }
    ~TacticsLoopback() override { TacticGameSession::InstalledFrameOpener() = nullptr; }

    // Two tasks: White's queen move and a promotion to a queen.
    void Start(const std::vector<std::string>& extra = {}) {
        {
            // The inner block closes the stream, so both lines are on disk before the server
            // starts. The bare file name and the path under bed.folder must mean the same file, so
            // the test bed's folder has to be the working directory here.
            std::ofstream tasks("tasks.txt");
            tasks << TaskLine(TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}),
                              {MoveOf("d1", "d8")});
            tasks << TaskLine(TaskGame(tacticstest::kPromotionTask, {"a7", "a8", 2}),
                              {MoveOf("a7", "a8", 2)});
        }
        std::vector<std::string> arguments = {
            "--user", "tester:secret",   "--then",
            "room",   "--tactics-tasks", (bed.folder / "tasks.txt").string()};
        // Extra arguments go last and add to the standard ones: {"--then", "tactics-start"} gives
        // the server a second step after "room".
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server.WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    }
    // Looks the run up afresh at each call and answers null as long as the session list holds
    // none, which is what the waits below rely on.
    TacticGameSession* Run() { return TacticGameSession::FindIn(manager.GetSessionList()); }
    // Asks for a run and waits for the server's grant and first task.
    TacticGameSession* Granted() {
        // The order matters: the session must exist before its board can be reported ready, and
        // the first task is awaited only after that report.
        manager.Send(TacticGameSession::MakeRunRequest(manager.GetOwnId()));
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return Run() != nullptr; }));
        TacticGameSession* run = Run();
        // ASSERT macros cannot be used in a function that returns a value, so a missing run goes
        // back as null and the calling test stops on it.
        if (!run)
            return nullptr;
        // The installed opener does nothing but answer true, so the test itself has to report the
        // board as ready.
        run->OnBoardReady(true);
        EXPECT_TRUE(server.WaitForLine("TACTICS 804 task=1"));
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !run->GetSolutions().IsEmpty(); }));
        return run;
    }
    bool WaitForTask(TacticGameSession& run, int number) {
        // The server's line only shows that the task went out. The client has it once the run is
        // no longer marked as answered and holds solutions; the first condition tells the new task
        // from the one just answered.
        return server.WaitForLine("TACTICS 804 task=" + std::to_string(number)) &&
               ardenix_testing::PumpUntil(
                   [&] { return !run.IsAnswered() && !run.GetSolutions().IsEmpty(); });
    }

    // Members are built in this order and destroyed in reverse, so the test bed is there before
    // the server and the manager and outlasts both.
    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
};

} // namespace

// The loopback server's own tasks (when a test names none) are the program's task games: White's
// queen to d8, and Black's queen to d1.
TEST(TacticsServerTasks, AreTheProgramsOwnTaskGames) {
    // The comparison covers the whole text, so the order of the two tasks, the blanks and the
    // final newline count as well.
    const std::string expected =
        TaskLine(TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}), {MoveOf("d1", "d8")}) +
        TaskLine(TaskGame(tacticstest::kBlackTask, {"d8", "d1"}), {MoveOf("d8", "d1")});
    const std::filesystem::path shipped =
        std::filesystem::path(ARDENIX_LOBBY_SERVER).parent_path() / "payloads" /
        "tactics-tasks.txt";
    // A file that cannot be opened leaves the text empty, and the comparison then fails.
    std::ifstream file(shipped);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), expected) << "write the expected lines into " << shipped;
}

TEST_F(TacticsLoopback, TheServersJudgementOfARunReachesTheRating) {
    ASSERT_NO_FATAL_FAILURE(Start());
    TacticGameSession* run = Granted();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetParams(), TacticParams());
    run->SubmitMove(MoveOf("d1", "d8"), 0, 420, 420, 0);
    ASSERT_TRUE(server.WaitForLine("TACTICS 803 solved"));
    ASSERT_TRUE(WaitForTask(*run, 2));
    // The squares are right but the promotion is 5 where the task asks for 2, so the server must
    // judge the promotion piece too.
    run->SubmitMove(MoveOf("a7", "a8", 5), 0, 300, 300, 0);
    ASSERT_TRUE(server.WaitForLine("TACTICS 803 failed"));
    ASSERT_TRUE(server.WaitForLine("TACTICS 805 solved=1 failed=1"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return run->IsFinished(); }));

    const TacticsRating& rating = manager.GetGamesHandler().GetTacticsSamples();
    // The whole run makes one sample, while solved and tried count its tasks: one solved and one
    // failed give 1 of 2.
    EXPECT_EQ(rating.sampleCount, 1);
    EXPECT_EQ(rating.solvedCount, 1);
    EXPECT_EQ(rating.triedCount, 2);
    ASSERT_EQ(run->GetShownResults().size(), 1u);
    EXPECT_EQ(run->GetShownResults()[0].firstServerValue, 1500);
    EXPECT_EQ(run->GetShownResults()[0].secondServerValue, 2);
    EXPECT_EQ(run->GetReportsSent(), 1);
}

TEST_F(TacticsLoopback, AForgedQuickAnswerThatCameLateChangesNothing) {
    // Every answer reaches the server as if 70 seconds had passed since its task went out.
    ASSERT_NO_FATAL_FAILURE(Start({"--tactics-skew", "70"}));
    TacticGameSession* run = Granted();
    ASSERT_NE(run, nullptr);
    // The move is the right one and the claimed time is short, so only the server's own timing can
    // fail it.
    run->SubmitMove(MoveOf("d1", "d8"), 0, 50, 50, 0);
    EXPECT_EQ(run->GetResults().solved, 1) << "the client believed its own clock";
    ASSERT_TRUE(server.WaitForLine("TACTICS 803 failed claimed=50"));
    ASSERT_TRUE(WaitForTask(*run, 2));
    // Again the correct solution, this time with a claim of 10; it fails as well, which makes the
    // total 0 solved and 2 failed.
    run->SubmitMove(MoveOf("a7", "a8", 2), 0, 10, 10, 0);
    ASSERT_TRUE(server.WaitForLine("TACTICS 805 solved=0 failed=2"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return run->IsFinished(); }));

    const TacticsRating& rating = manager.GetGamesHandler().GetTacticsSamples();
    // The client had counted the first answer as solved, so a 0 here can only come from the
    // server's result.
    EXPECT_EQ(rating.solvedCount, 0) << "the server's count, not the client's";
    EXPECT_EQ(rating.triedCount, 2);
    ASSERT_EQ(run->GetShownResults().size(), 1u);
    EXPECT_EQ(run->GetShownResults()[0].GetRate(), 0.5);
}

TEST_F(TacticsLoopback, AServerStartedRunOpensAndGivingUpEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"--then", "tactics-start"}));
    // The test sends no run request, so it waits for the session to appear instead of calling
    // Granted.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Run() != nullptr; }));
    TacticGameSession* run = Run();
    run->OnBoardReady(true);
    ASSERT_TRUE(WaitForTask(*run, 1));
    run->GiveUp();
    ASSERT_TRUE(server.WaitForLine("TACTICS 801"));
    // Checked only after the 801 line has come: by then a judgement caused by giving up would have
    // had its chance to show.
    EXPECT_FALSE(server.HasLine("TACTICS 803"));
    EXPECT_TRUE(run->IsFinished());
}
