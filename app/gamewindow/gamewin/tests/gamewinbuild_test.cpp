// The game window's guarded pane-building steps: a step that fails is reported with its number
// and skipped, the other panes are built, and what later uses the missing pane does nothing; a
// kernel that cannot take the made board is reported the same way.
#include "app/game/gamekernel/gamekernel.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "framework/window/inputevent.h"
#include "platform/system/uiservice.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A kernel that fails to take the board the window hands it once the board is made.
class BoardRefusingKernel : public GameDocument::GameKernel {
public:
    using GameDocument::GameKernel::GameKernel;
    void SetBoard(BoardView* board) override {
        if (board)
            throw std::runtime_error("injected failure");
        GameDocument::GameKernel::SetBoard(board);
    }
};

// A game window whose pane-building step of the number fails.
class FailingGameWin : public TestGameWin {
public:
    FailingGameWin(Window* parent, const DirEntry& layout, int failing)
        : TestGameWin(parent, layout), failing(failing) {}
    void CreateBoardPane() override {
        Fail(kErrCreateBoardPane);
        TestGameWin::CreateBoardPane();
    }
    void CreateNotationPane() override {
        Fail(kErrCreateNotationPane);
        TestGameWin::CreateNotationPane();
    }
    void FillNotationTabs(TabInGridWindow* tabs) override {
        Fail(kErrFillNotationTabs);
        TestGameWin::FillNotationTabs(tabs);
    }
    void AddBookTab() override {
        Fail(kErrBookTab);
        TestGameWin::AddBookTab();
    }
    // A failure outside the four guarded steps ends the building of the panes there.
    void CreateClockPanes() override {
        Fail(kErrCreatePanes);
        TestGameWin::CreateClockPanes();
    }

protected:
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override {
        if (failing != kErrBoardCreated)
            return TestGameWin::CreateGameKernel(game, ownsGame, link);
        return std::make_unique<BoardRefusingKernel>(game, ownsGame, &link);
    }

private:
    void Fail(int step) const {
        if (step == failing)
            throw std::runtime_error("injected failure");
    }
    int failing;
};

struct StepCase {
    const char* name;
    int step;
    bool hasBoard;
    bool hasNotation;
    bool hasLaterPanes; // the clock and the control board
};

class FailingStep : public GameWinTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        ui.ScriptAnswers({plat::IDOK, plat::IDNO}); // the error, then no restart
    }
    void TearDown() override {
        GameWinTest::TearDown();
        plat::SetUiService(previousUi);
    }
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_P(FailingStep, IsReportedWithItsNumberAndSkipped) {
    const StepCase& c = GetParam();
    auto win = std::make_unique<FailingGameWin>(host.get(), folder.Entry("Default.lay"), c.step);
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    // The report may come with a later message on a loaded machine.
    for (int waited = 0; ui.boxes.empty() && waited < 10000; waited += 50)
        PumpFor(50);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].text.find(std::to_string(c.step)), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(win->GetBoardArea() != nullptr, c.hasBoard);
    EXPECT_EQ(win->GetNotationPane() != nullptr, c.hasNotation);
    EXPECT_EQ(win->GetClockPane() != nullptr, c.hasLaterPanes);
    EXPECT_EQ(win->GetControlBoard() != nullptr, c.hasLaterPanes);
    // Later uses test for the pane.
    win->FlipBoard();
    win->Wheel(-120);
    win->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT, 0), 0));
    win->ToggleBookPane();
    win->SelectNextNotationTab();
    win->SelectBookTab();
    win->ToggleNotationPane();
    win->LayoutBoardAndNotation();
    win->LayoutAnalysis();
    win->ToggleClockPane();
    win->ToggleControlBoard();
    win->LayoutBoardAndClock();
    if (!c.hasBoard)
        EXPECT_FALSE(win->SaveBoardPicture()) << "no board, no picture";
    PumpFor(50);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStep,
    ::testing::Values(
        StepCase{"BoardPane", ClockedGameWin::kErrCreateBoardPane, false, true, true},
        StepCase{"NotationPane", ClockedGameWin::kErrCreateNotationPane, true, false, true},
        StepCase{"NotationTabs", ClockedGameWin::kErrFillNotationTabs, true, true, true},
        StepCase{"BookTab", ClockedGameWin::kErrBookTab, true, true, true},
        StepCase{"Panes", ClockedGameWin::kErrCreatePanes, true, true, false},
        // The board is made; the kernel that cannot take it goes on without it.
        StepCase{"BoardCreated", ClockedGameWin::kErrBoardCreated, true, true, true}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
