// The play kernel's take-back and move-now: the user's last move goes with the program's reply,
// the line ends there and the clocks show the times of that move; move-now lets the program
// take the side to move, and outside a running game the kernel's own engines answer.
#include "app/play/playenginedriver.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

// The window's view of the program's engine, counting how often the default engine's name was
// asked; it names none.
class CountingEngineView final : public PlayEngineView {
public:
    explicit CountingEngineView(int& lookedUp) : lookedUp(lookedUp) {}
    void OpponentChanged() override {}
    ChessEngine64::OpeningsBook* GetShownBook() override { return nullptr; }
    SString GetDefaultEngineName() override { return ++lookedUp, SString(); }

private:
    int& lookedUp;
};

class PlayTakeBackTest : public PlayKernelTest {
protected:
    // The user's move and the program's reply, each with the clock running for its time.
    void PlayPair(const std::string& user, std::int64_t userTime, const std::string& reply,
                  std::int64_t replyTime) {
        kernel->StartClock(false);
        ticks.Advance(userTime);
        ASSERT_TRUE(UserPlays(user)) << user;
        kernel->StartClock(false);
        ticks.Advance(replyTime);
        ASSERT_TRUE(kernel->EnterProgramMove(MoveOf(reply), GameCursor::kModeOverwrite)) << reply;
    }
};

TEST_F(PlayTakeBackTest, TheUsersMoveGoesWithTheProgramsReplyAndTheClocksShowTheirTimes) {
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    const std::int32_t atStart = kernel->GetClock().GetTimeLeftAtPly(0);
    PlayPair("e2e4", 300, "e7e5", 500);
    const std::int32_t atSecondMove = kernel->GetClock().GetTimeLeftAtPly(2);
    PlayPair("g1f3", 700, "b8c6", 200);

    EXPECT_EQ(kernel->TakeBackMove(), 2);
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2) << "the taken moves leave the notation";
    EXPECT_TRUE(kernel->IsUserToMove());
    EXPECT_FALSE(kernel->IsClockStopped()) << "the user's clock runs again";
    EXPECT_EQ(kernel->GetClock().ply, 2);
    EXPECT_EQ(kernel->GetClock().GetTimeLeftAtPly(2), atSecondMove);

    EXPECT_EQ(kernel->TakeBackMove(), 2);
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_EQ(kernel->GetClock().GetTimeLeftAtPly(0), atStart);
    EXPECT_EQ(kernel->TakeBackMove(), 0) << "nothing to take back at the start";
}

// A take-back while the user has stopped the clocks: they stay stopped, without the time the
// interrupted turn had used, and the moves taken back keep no times.
TEST_F(PlayTakeBackTest, AStoppedClockStaysStoppedWithTheRestoredTimes) {
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    PlayPair("e2e4", 300, "e7e5", 500);
    PlayPair("g1f3", 700, "b8c6", 200);
    kernel->StartClock(false);
    ticks.Advance(3000);
    kernel->StopClock();

    EXPECT_EQ(kernel->TakeBackMove(), 2);
    EXPECT_TRUE(kernel->IsClockStopped()) << "the user's stop holds";
    EXPECT_EQ(kernel->GetClock().GetDisplayElapsed(), 0) << "the interrupted turn's time is gone";
    EXPECT_EQ(kernel->GetClock().GetMoveTimeAtPly(2), 0);
    EXPECT_EQ(kernel->GetClock().GetMoveTimeAtPly(3), 0);
    EXPECT_NE(kernel->GetClock().GetMoveTimeAtPly(1), 0) << "the kept moves keep their times";
}

TEST_F(PlayTakeBackTest, WhileTheProgramThinksOnlyTheUsersMoveGoes) {
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_EQ(kernel->TakeBackMove(), 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_TRUE(kernel->IsUserToMove());
}

TEST_F(PlayTakeBackTest, MoveNowLetsTheProgramTakeTheSideToMove) {
    EXPECT_FALSE(kernel->HasActiveEngine()) << "no engine answers until the kernel drives one";
    // No engine is installed: the driver looks for the default engine once and finds none.
    int lookedUp = 0;
    kernel->DriveProgramEngine().SetView(std::make_unique<CountingEngineView>(lookedUp));
    EXPECT_TRUE(kernel->HasActiveEngine());
    kernel->PlayEngineMove();
    EXPECT_EQ(lookedUp, 1) << "the program's engine was asked to move";
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kWhite);
    ASSERT_TRUE(kernel->EnterProgramMove(MoveOf("e2e4"), GameCursor::kModeOverwrite));
    kernel->PlayEngineMove();
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack) << "the sides switch";

    kernel->SetGameResult(PlayGameKernel::kDraw);
    EXPECT_FALSE(kernel->HasActiveEngine()) << "a finished game has no engine to move";
    kernel->PlayEngineMove();
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
}

} // namespace
} // namespace playtest
