// A whole game against stockfish at a fixed depth: the engine chooses every move through the
// engine wrapper; the program's moves enter through EnterProgramMove, the user's side through
// the kernel's move entry. The game runs to its end by rule (at the latest the ply limit), every
// move legal, and the finished game is saved with its result.
#include "app/chess/gameheader.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace playtest {
namespace {

using ChessEngine64::EngineWrapper;

using ChessEngine64::SearchSettings;
using GameDocument::PlayGameKernel;
namespace fs = std::filesystem;

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kSearchWaitMs = ardenix_testing::kGenerousWaitMs;
constexpr int kMaxPlies = 600;

// Counts the searches the wrapper reports finished.
class FinishedSearches : public ChessEngine64::EngineSearchListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper&) override { ++count; }
    int count = 0;
};

class PlayStockfishTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        if (!fs::exists(kStockfish))
            FAIL() << "install the package stockfish";
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                                        "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        settings.SetPlies(4);
        wrapper.SetSearchSettings(&settings);
        wrapper.SetGameContext(&finished);
    }
    void TearDown() override {
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        engines.reset();
        PlayKernelTest::TearDown();
    }
    // The engine's move in the kernel's current position; a null move when none came.
    Move EngineMove() {
        const int before = finished.count;
        wrapper.PrepareGameSearch(kernel->GetCursor());
        if (!wrapper.PlayBookOrSearch() ||
            !searchtest::PumpUntil([&] { return finished.count > before; }, kSearchWaitMs))
            return Move();
        Move move;
        return wrapper.ChooseMove(move) ? move : Move();
    }

    std::unique_ptr<LoadedEngineManager> engines;
    SearchSettings settings;
    EngineWrapper wrapper;
    FinishedSearches finished;
};

TEST_F(PlayStockfishTest, AWholeGameAtFixedDepthEndsByRuleAndIsSaved) {
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    kernel->SetOpponentEngine(&wrapper);
    int plies = 0;
    while (kernel->GetResult() == PlayGameKernel::kNoResult && plies < kMaxPlies) {
        const Move move = EngineMove();
        ASSERT_FALSE(move.IsNull()) << "no move at ply " << plies;
        ASSERT_TRUE(kernel->GetCursor().position->IsLegal(move)) << "ply " << plies;
        if (kernel->IsUserToMove())
            kernel->PlayMove(move, GameCursor::kModeOverwrite);
        else
            ASSERT_TRUE(kernel->EnterProgramMove(move, GameCursor::kModeOverwrite));
        ASSERT_EQ(kernel->GetCurrentPly(), ++plies);
    }
    ASSERT_NE(kernel->GetResult(), PlayGameKernel::kNoResult) << "ended after " << plies;
    EXPECT_LE(plies, 580) << "the ply limit ends every game";
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), kernel->GetResult());
    const GameHeader& header = kernel->GetGameHeader();
    EXPECT_EQ(std::string(header.blackPlayer.GetDisplayName().GetStr()),
              Message(PlayGameKernel::kOpponentNameMessage));
    EXPECT_FALSE(ui.boxes.empty()) << "the end was announced";

    const int result = kernel->GetResult();
    ASSERT_TRUE(kernel->NewGameAskVariant(false));
    RzgDatabase database(SString(manager->path.c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 1);
    RZGame saved;
    ASSERT_EQ(database.LoadGame(1, &saved, 0), 0);
    EXPECT_EQ(saved.body.mainLine.GetCount(), plies);
    EXPECT_EQ(saved.header.GetResult(), result);
}

} // namespace
} // namespace playtest
