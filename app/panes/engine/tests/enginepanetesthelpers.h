#pragma once
// What the engine-pane tests share: a grid window with the game window's engine slots, an
// engine link over it that records the window operations the panes ask for, and the grid
// test fixture with its host window.
#include "app/chess/board.h"
#include "app/chess/evalscore.h"
#include "app/engines/localenginemanager.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panes/book/enginewinlink.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Square names as in "e2".
inline int Sq(const char* name) {
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

// A score in centipawns.
inline EvalScore Centipawns(std::int16_t value) {
    EvalScore score;
    score.kind = 0;
    score.value = value;
    return score;
}

// A grid window whose layout file lies in the test's folder.
class EngineTestGrid : public GridParentWindow {
public:
    EngineTestGrid(Window* parent, const DirEntry& layoutPath)
        : GridParentWindow(parent, 0, SString("Game")), layoutPath(layoutPath) {}
    DirEntry GetDefaultLayoutPath() override { return layoutPath; }

private:
    DirEntry layoutPath;
};

// The game window's answers: engine slots 26 to 31, book slot 1; window operations recorded.
class RecordingEngineWinLink : public EngineWinLink {
public:
    explicit RecordingEngineWinLink(GridParentWindow* grid) : grid(grid) {}
    GridParentWindow* GetWindow() override { return grid; }
    bool IsBoardFlipped() override { return flipped; }
    GameDocument::MiniGameKernel* GetKernel() override { return kernel; }
    void ChangeEngineOfPane(EngineOutputWindow*) override { calls.push_back("change"); }
    void StartABAnalysisOfPane(EngineOutputWindow*) override { calls.push_back("ab"); }
    void CloseEnginePane(EngineOutputWindow*) override { calls.push_back("close"); }
    int FirstEnginePaneSlot() override { return 26; }
    int LastEnginePaneSlot() override { return 31; }
    int BookPaneSlot() override { return 1; }
    BookInGameWindow* CreateBookPane() override { return makeBook ? makeBook() : nullptr; }
    void SelectNotationTab() override { calls.push_back("notation tab"); }
    void PlayKernelNotice(const void*) override { calls.push_back("notice"); }
    void SelectBookTab() override { calls.push_back("book tab"); }
    void OnBookPaneClosed() override { calls.push_back("book closed"); }
    bool FindPositionInDatabase() override { return false; }
    bool OffersLineCopy() override { return offersLineCopy; }
    void OnPaneCreated(EngineOutputWindow* pane) override { created.push_back(pane); }

    GridParentWindow* grid;
    // How the window makes its book pane; none: the window has no book pane.
    std::function<BookInGameWindow*()> makeBook;
    GameDocument::MiniGameKernel* kernel = nullptr;
    bool flipped = false;
    // Whether the window offers the copy of a pane's main line.
    bool offersLineCopy = false;
    std::vector<std::string> calls;
    // The panes the set reported as new.
    std::vector<EngineOutputWindow*> created;
};

class EnginePaneTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        // A folder of this process's own: the same test may run beside it in another build. A
        // parameterised test's name holds a "/", which would make a folder within a folder that
        // the clean-up leaves behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder =
            std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        grid = std::make_unique<EngineTestGrid>(
            host.get(), DirEntry(SString((folder / "Default.lay").string().c_str())));
        grid->Init();
        link = std::make_unique<RecordingEngineWinLink>(grid.get());
    }
    void TearDown() override {
        link.reset();
        grid.reset();
        GridEngineTearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void GridEngineTearDown() { GridWindowTest::TearDown(); }

    std::filesystem::path folder;
    std::unique_ptr<EngineTestGrid> grid;
    std::unique_ptr<RecordingEngineWinLink> link;
};
