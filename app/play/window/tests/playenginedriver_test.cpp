// The program's answer in a play window: after the user's move the program takes the other
// side, and stockfish, found as the user's installed UCI engine, enters a legal black move.
#include "app/chess/gamecursor.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/window/playenginedriver.h"
#include "app/play/window/tests/playwindowtesthelpers.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
constexpr const char* kStockfish = "/usr/games/stockfish";

TEST_F(PlayWindowTest, TheEngineAnswersTheUsersMove) {
    ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
    const std::string root = (folder.Path() / "engines").string();
    fs::create_directories(root);
    std::ofstream(root + "/Stockfish.uci")
        << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
        << "\n";
    LoadedEngineManager::Folders folders;
    for (SString* path : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                          &folders.userUci, &folders.commonUci, &folders.programUci})
        *path = SString(root.c_str());
    LoadedEngineManager engines(folders);
    // A busy machine may keep the engine's first answer waiting.
    engines.uciTimeouts.uciOk = 60000;
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    kernel.PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                    GameCursor::kModeOverwrite);
    win.OnMoveEntered();
    EXPECT_EQ(kernel.GetProgramColour(), GameDocument::PlayGameKernel::kBlack);
    ASSERT_TRUE(win.GetEngineDriver()->IsSearching() || kernel.GetCurrentPly() == 2)
        << "no search started";
    ASSERT_TRUE(searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == 2; }, 30000));
    EXPECT_TRUE(kernel.IsUserToMove());
    EXPECT_FALSE(kernel.IsClockStopped()) << "the user's clock runs after the program's move";
    frame.reset();
}

} // namespace
