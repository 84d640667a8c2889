// The mate problem solver with the built mate-search plug-in run by the engine runner, on the
// problems of the fixtures set up in a game kernel's game: the key move enters the game and
// the best length is the problem's.
#include "app/gamewindow/matedialogs/runnermatesearchengine.h"

#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engine32.h"
#include "app/engines/loadedenginemanager.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/gamewindow/matedialogs/kernelmatesearchgame.h"
#include "common/testing/pumpmessages.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace runnermatesearchenginetest {
namespace {

namespace fs = std::filesystem;

constexpr int Square(char file, char rank) {
    return (file - 'a') * 8 + (rank - '1');
}

// The first FEN of a PGN file of the fixtures.
std::string FirstFen(const std::string& file) {
    std::ifstream in(std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("[FEN \"", 0) == 0)
            return line.substr(6, line.rfind('"') - 6);
    return {};
}

struct ProblemCase {
    const char* name;
    const char* file;
    int plies;
    const char* key; // from and to squares
};

class RunnerMateSolver : public ::testing::TestWithParam<ProblemCase> {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        LoadedEngineManager::Folders folders;
        folders.programEngine = fs::path(ARDENIX_MATE_PLUGIN).parent_path().c_str();
        manager = std::make_unique<LoadedEngineManager>(folders);
    }
    void TearDown() override {
        manager.reset();
        plat::SetUiService(previousUi);
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<LoadedEngineManager> manager;
};

TEST_P(RunnerMateSolver, FindsTheKeyMoveAndTheBestLength) {
    std::int32_t status = -1;
    const int index =
        manager->LoadEngine32(nullptr, SString(ARDENIX_MATE_PLUGIN), SString(), status, 1024);
    ASSERT_GE(index, 0);
    Engine32* engine = manager->GetEngine(index)->AsEngine32();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return engine->ready; }));

    GameKernelWinLink link;
    GameDocument::GameKernel kernel(new RZGame, true, &link);
    kernel.StartFromSetupPosition(
        SetupPosition(SString(FirstFen(GetParam().file).c_str()), kFenPieceLetters));
    KernelMateSearchGame game(kernel);
    RunnerMateSearchEngine solving(*engine, kernel, MateProblemSolver::kClassicalMate,
                                   GetParam().plies);
    MateProblemSolver solver(game, solving);
    solver.Solve(MateProblemSolver::kClassicalMate, false);
    EXPECT_EQ(solver.BestLength(), GetParam().plies);
    EXPECT_EQ(game.CurrentPly(), 0);
    ASSERT_GE(game.LineLength(), 1);
    const std::string key = GetParam().key;
    EXPECT_EQ(game.MoveAt(0).from, Square(key[0], key[1]));
    EXPECT_EQ(game.MoveAt(0).to, Square(key[2], key[3]));
    EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RunnerMateSolver,
    ::testing::Values(ProblemCase{"MateInTwo", "pychess_mate_in_2.pgn", 3, "d5f6"},
                      ProblemCase{"MateInThree", "pychess_mate_in_3.pgn", 5, "c4b5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace runnermatesearchenginetest
