// The mate problem solver's whole run on a game kernel: the dialog confirmed with the
// preselected mate-search plug-in solves the fixtures' mate in 3 into the game and unloads the
// engine; a cancelled dialog changes nothing and loads nothing.
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/loadedenginemanager.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/gamewindow/matedialogs/kernelmatesearchgame.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace mateproblemruntest {
namespace {

namespace fs = std::filesystem;

constexpr int Square(char file, char rank) {
    return (file - 'a') * 8 + (rank - '1');
}

std::string FirstFen(const std::string& file) {
    std::ifstream in(std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("[FEN \"", 0) == 0)
            return line.substr(6, line.rfind('"') - 6);
    return {};
}

// A loaded-engine manager whose program folder holds the mate-search plug-in, and a kernel on
// the fixtures' mate in 3.
class MateProblemRun : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        LoadedEngineManager::Folders folders;
        folders.programEngine = fs::path(ARDENIX_MATE_PLUGIN).parent_path().c_str();
        manager = std::make_unique<LoadedEngineManager>(folders);
        kernel.StartFromSetupPosition(
            SetupPosition(SString(FirstFen("pychess_mate_in_3.pgn").c_str()), kFenPieceLetters));
    }
    void TearDown() override {
        manager.reset();
        EntryDialogTest::TearDown();
    }

    FeedBackManager feedback;
    std::unique_ptr<LoadedEngineManager> manager;
    GameKernelWinLink link;
    GameDocument::GameKernel kernel{new RZGame, true, &link};
    KernelMateSearchGame game{kernel};
};

TEST_F(MateProblemRun, TheConfirmedDialogSolvesTheProblemIntoTheGame) {
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDOK); });
    ASSERT_TRUE(MateProblemSolver::Run(kernel));
    EXPECT_EQ(game.CurrentPly(), 0);
    ASSERT_GE(game.LineLength(), 1);
    EXPECT_EQ(game.MoveAt(0).from, Square('c', '4'));
    EXPECT_EQ(game.MoveAt(0).to, Square('b', '5'));
    EXPECT_EQ(manager->GetEngine(0), nullptr) << "the engine is unloaded";
}

TEST_F(MateProblemRun, ACancelledDialogChangesNothing) {
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    EXPECT_FALSE(MateProblemSolver::Run(kernel));
    EXPECT_EQ(game.LineLength(), 0);
    EXPECT_EQ(manager->GetEngine(0), nullptr);
}

} // namespace
} // namespace mateproblemruntest
