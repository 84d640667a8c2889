// The product level against stockfish, an engine that limits its own strength: a rated level
// hands the Elo to the engine (which then plays it by the clock) and takes the limit off again
// when the rated level ends; stockfish's debug log shows what it was told.
#include "app/play/quarn/level/quarnplaylevel.h"
#include "app/play/quarn/tests/stockfishkerneltest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class QuarnPlayLevelStockfishTest : public quarntest::StockfishKernelTest {
protected:
    QuarnPlayLevel& Level() { return kernel->GetPlayLevel(); }
};

TEST_F(QuarnPlayLevelStockfishTest, ARatedLevelHandsTheEloToTheEngineAndTakesItBackAtItsEnd) {
    Level().UseRated(1500);
    EXPECT_EQ(Level().Get().EloLimiterData.TargetElo, 1500);

    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_TRUE(searched->EloLimiterData.SkipDepthLimit)
        << "the engine plays the Elo by the clock, not to a shallow depth";
    EXPECT_TRUE(LogShows("setoption name UCI_LimitStrength value true"));
    EXPECT_TRUE(LogShows("setoption name UCI_Elo value 1500"));

    Level().EndRated();
    Level().CopyForEngine(searched);
    EXPECT_NE(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
    EXPECT_TRUE(LogShows("setoption name UCI_LimitStrength value false")) << "full strength again";
}

// Another level never limits the engine: it searches to the level's own limits.
TEST_F(QuarnPlayLevelStockfishTest, AnotherLevelLeavesTheEngineUnlimited) {
    Level().Get().SetPlies(6);
    Level().Mirror();
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelPlies);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
}

// The engine limited by a rated level is unloaded before the level ends: the level's end
// touches no engine.
TEST_F(QuarnPlayLevelStockfishTest, AnEngineUnloadedWhileLimitedIsLeftAlone) {
    Level().UseRated(1500);
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(LogShows("setoption name UCI_Elo value 1500"));
    kernel->StopEngine();
    kernel->DetachEngine();
    link.GetEngineManager()->RemoveEngine(&wrapper);
    ASSERT_EQ(kernel->GetEngine(), nullptr);
    Level().EndRated();
    Level().CopyForEngine(searched);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
}

// A second stockfish, with a debug log of its own, answers the user as the opponent engine.
class QuarnPlayLevelOpponentTest : public QuarnPlayLevelStockfishTest {
protected:
    void SetUp() override {
        QuarnPlayLevelStockfishTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        opponentLog = dir.Path("opponent.log");
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(
            *engines, dir.Path("engines"), "Opponent", kStockfish,
            "Threads=1\nDebug Log File=" + opponentLog + "\n", status);
        ASSERT_GE(index, 0) << status;
        opponent.SetEngine(engines->GetEngine(index));
        kernel->SetOpponentEngine(&opponent);
    }
    void TearDown() override {
        kernel->SetOpponentEngine(nullptr);
        opponent.SetEngine(nullptr);
        QuarnPlayLevelStockfishTest::TearDown();
    }

    std::string opponentLog;
    ChessEngine64::EngineWrapper opponent;
};

// The rated level limits the engine that answers the user: the opponent engine, never the main
// engine beside it.
TEST_F(QuarnPlayLevelOpponentTest, ARatedLevelLimitsTheOpponentEngineAndLeavesTheMainOne) {
    Level().UseRated(1500);
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_TRUE(searched->EloLimiterData.SkipDepthLimit);
    // One of the two engines is told the Elo; it must be the opponent.
    const std::string limit = "setoption name UCI_Elo value 1500";
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] {
            return FileText(opponentLog).find(limit) != std::string::npos ||
                   FileText(log).find(limit) != std::string::npos;
        },
        ardenix_testing::kGenerousWaitMs));
    EXPECT_NE(FileText(opponentLog).find(limit), std::string::npos);
    EXPECT_EQ(FileText(log).find("setoption name UCI_Elo"), std::string::npos)
        << "the main engine was not limited";
}

} // namespace
