// The calculation trainer of a play kernel: every step answers no without a training, a training
// started with Black to move names that side, and the engine check opens the engine pane only
// for a legal line, which becomes a normal game from the start with the cursor at its end; a
// running training checks its line, shows its help and resets its line only on OK; scoring with
// the opponent engine (stockfish, when installed) waits for its every answer.
#include "app/play/training/calculationtrainer.h"

#include "app/chess/moveannoblock.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

class CalculationTrainerTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        playView.toggleMainEnginePane = [this] { ++enginePaneToggles; };
    }
    // Enters the moves on the rule-less board as the board enters them.
    bool Enters(const std::string& moves) {
        std::istringstream stream(moves);
        for (std::string text; stream >> text;)
            if (kernel->GetCursor().AddMove(MoveOf(text), GameCursor::kModeOverwrite) != 0)
                return false;
        return true;
    }

    int enginePaneToggles = 0;
};

TEST_F(CalculationTrainerTest, WithoutATrainingEveryStepAnswersNoAndChangesNothing) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    EXPECT_FALSE(kernel->CheckTrainingLineLegal());
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine());
    EXPECT_FALSE(kernel->ScoreTrainingLine());
    EXPECT_FALSE(kernel->ShowTrainingHelp());
    EXPECT_FALSE(kernel->ResetTrainingLine());
    kernel->MergeTrainingLine();
    kernel->EndCalculationTraining();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_TRUE(Shown().empty()) << "no question was asked";
    EXPECT_EQ(enginePaneToggles, 0);
    EXPECT_FALSE(kernel->IsCalculationTraining());
}

TEST_F(CalculationTrainerTest, ATrainingWithBlackToMoveNamesBlackAndKeepsTheSide) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    EXPECT_EQ(kernel->GetGameHeader().whitePlayer.GetDisplayName().GetStr(),
              Message(PlayGameKernel::kBlackToMoveNameMessage));
    EXPECT_TRUE(kernel->GetCursor().position->IsBlackToMove());
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
}

TEST_F(CalculationTrainerTest, TheEngineLooksOnlyAtALegalLineMadeANormalGame) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    const Board start = kernel->GetCursor().position->GetBoard();
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1g5"));
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine());
    EXPECT_EQ(enginePaneToggles, 0) << "an illegal line is not looked at";
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
    kernel->GetCursor().ClearGame();
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine()) << "the training goes on";
    EXPECT_EQ(enginePaneToggles, 1);
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the engine looks at the line's last position";
    kernel->GetCursor().GotoPly(0);
    EXPECT_TRUE(kernel->GetCursor().position->GetBoard().Equals(start)) << "from the start";
}

TEST_F(CalculationTrainerTest, ARunningTrainingChecksTheLineAndShowsItsHelp) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    EXPECT_TRUE(kernel->CheckTrainingLineLegal());
    EXPECT_TRUE(kernel->ShowTrainingHelp());
    EXPECT_TRUE(kernel->IsCalculationTraining()) << "the training goes on";
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
}

TEST_F(CalculationTrainerTest, AResetClearsTheLineOnlyOnOk) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
}

// The opponent engine compares the line as the program runs it: the kernel's clock is the steady
// one, so that the trainer's own ceiling bounds every wait for the engine.
class CalculationTrainerStockfishTest : public CalculationTrainerTest {
protected:
    void SetUp() override {
        CalculationTrainerTest::SetUp();
        if (!std::filesystem::exists(kStockfish))
            FAIL() << "install the package stockfish";
        kernel = std::make_unique<PlayGameKernel>(new RZGame, true, &link, steadyTicks);
        kernel->SetView(&playView);
        playView.showPanel = [](const SString&, const SString&,
                                const std::function<void()>& action) { action(); };
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                                        "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.bookSwitch = false;
    }
    void TearDown() override {
        if (kernel)
            kernel->SetOpponentEngine(nullptr);
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        engines.reset();
        CalculationTrainerTest::TearDown();
    }
    std::string GameText() {
        const MoveAnnoBlock* block = kernel->GetGame().body.gameAnnotations;
        return block == nullptr ? std::string() : block->GetText(7).GetStr();
    }

    static constexpr const char* kStockfish = "/usr/games/stockfish";
    SteadyClockTickSource steadyTicks;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
};

// White mates in two, 1. Re8+ Rxe8 2. Rxe8#, and every ply of the line is the engine's choice:
// the score is the mean of the whole line legal and all of it matched.
TEST_F(CalculationTrainerStockfishTest, TheEngineAnswersEveryPositionAndTheLineScoresFully) {
    const std::unique_ptr<Position> start =
        chesstest::SetupFromFen("3r2k1/5ppp/8/8/8/8/4R3/4R1K1 w - - 0 1");
    kernel->GetCursor().ClearGame();
    kernel->GetCursor().SetStartPosition(*start);
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("e2e8 d8e8 e1e8"));
    kernel->SetOpponentEngine(&wrapper);
    EXPECT_TRUE(kernel->ScoreTrainingLine()) << "the engine answered every position";
    EXPECT_EQ(GameText(), Message(PlayGameKernel::kScoreMessage) + " = 100\n");
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 3);
}

} // namespace
} // namespace playtest
