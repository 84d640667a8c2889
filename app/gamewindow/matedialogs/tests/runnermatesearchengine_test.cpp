// The mate problem solver with the built mate-search plug-in run by the engine runner, on the
// problems of the fixtures set up in a game kernel's game: the key move enters the game and
// the best length is the problem's.
#include "app/gamewindow/matedialogs/runnermatesearchengine.h"

#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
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
using ardenix_testing::operator<<;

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

// The engine manager with the built plug-in's folder, and the user-interface service that
// records what the user is told.
class RunnerMateFixture : public ::testing::Test {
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

    // The plug-in loaded and ready; null when it did not load.
    Engine32* LoadPlugin() {
        std::int32_t status = -1;
        const int index =
            manager->LoadEngine32(nullptr, SString(ARDENIX_MATE_PLUGIN), SString(), status, 1024);
        Engine32* engine = index >= 0 ? manager->GetEngine(index)->AsEngine32() : nullptr;
        if (engine && !ardenix_testing::PumpUntil([&] { return engine->ready; }))
            return nullptr;
        return engine;
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<LoadedEngineManager> manager;
};

class RunnerMateSolver : public RunnerMateFixture,
                         public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(RunnerMateSolver, FindsTheKeyMoveAndTheBestLength) {
    Engine32* engine = LoadPlugin();
    ASSERT_NE(engine, nullptr);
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

// A position that cannot stand in a game, set up as the free set-up lets the user: the plug-in
// refuses it, and the user is told why instead of being shown a solution.
struct RefusedCase {
    const char* name;
    const char* fen;
    const char* reason;
};

class RunnerMateRefusal : public RunnerMateFixture,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RunnerMateRefusal, ThePluginsRefusalIsSaidInWords) {
    Engine32* engine = LoadPlugin();
    ASSERT_NE(engine, nullptr);
    const RefusedCase& refused = GetParam();
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    GameKernelWinLink link;
    GameDocument::GameKernel kernel(new RZGame, true, &link);
    kernel.StartFromSetupPosition(SetupPosition(SString(refused.fen), kFenPieceLetters));
    KernelMateSearchGame game(kernel);
    RunnerMateSearchEngine solving(*engine, kernel, MateProblemSolver::kClassicalMate, 3);
    MateProblemSolver solver(game, solving);
    solver.Solve(MateProblemSolver::kClassicalMate, false);
    EXPECT_EQ(game.LineLength(), 0) << "a refused position got a solution";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(refused.reason), std::string::npos)
        << "told: " << ui.boxes[0].text;
    SetProgramMessageManager(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, RunnerMateRefusal,
    ::testing::Values(
        RefusedCase{"TwoWhiteKings", "4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "more than one king"},
        RefusedCase{"NoBlackKing", "8/8/8/8/8/8/1Q6/K7 w - - 0 1", "has no king"},
        RefusedCase{"PawnOnTheLastRank", "P3k3/8/8/8/8/8/8/K7 w - - 0 1", "first or last rank"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace runnermatesearchenginetest
