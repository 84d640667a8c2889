// The frame's own target: the benchmark program beside the program is started when it exists,
// and its command is off without it; the product's play-outs and mate search run through the play
// window's tools, which put the window back on every exit, the engine's state among it; each
// analysis reads its own training and replace settings; each mode of the Level menu opens its
// own dialog.
#include "app/playwindow/quarnframe/playquarnframetarget.h"

#include "app/autoplay/montecarlo.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarndialogs/sparringdialog.h"
#include "app/playwindow/quarnframe/playquarnfirstchildwin.h"
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/generouswait.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/system/uiservice.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

class FrameTargetTest : public QuarnFrameTest {
protected:
    void SetUp() override {
        QuarnFrameTest::SetUp();
        system =
            std::make_unique<SystemInfo>(SString((folder.Path() / "Ardenix11").string().c_str()));
    }
    void TearDown() override {
        system.reset();
        QuarnFrameTest::TearDown();
    }
    std::unique_ptr<SystemInfo> system;
};

TEST_F(FrameTargetTest, TheBenchmarkRunsWhenItsProgramLiesBesideTheProgram) {
    TestQuarnFrame frame;
    PlayQuarnFrameTarget target(frame);
    const std::filesystem::path program = folder.Path() / "Ardenix Chess Benchmark";
    EXPECT_EQ(std::string(PlayQuarnFrameTarget::GetBenchmarkPath().GetStr()), program.string());
    EXPECT_FALSE(target.CanStartBenchmark());
    EXPECT_FALSE(target.StartBenchmark());

    // A stand-in benchmark that leaves a mark when it runs.
    const std::filesystem::path mark = folder.Path() / "benchmark ran";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_TRUE(target.CanStartBenchmark());
    EXPECT_TRUE(target.StartBenchmark());
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!std::filesystem::exists(mark) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(mark));
}

// The window's training dialogs with the training of the current game confirmed.
class CurrentGameConfirmed final : public TrainingDialogs {
public:
    bool AskCurrentGameTraining(LineTrainer&) override { return true; }
};

// The frame's own target on the real play window: tools that run put the display-flag word, the
// long operation and the automatic-play flag back whether their work ran or failed; the engine
// tools stay off without a main engine; the trainings toggle on the window's kernel.
class RealWindowToolsTest : public QuarnFrameTest {
protected:
    PlayQuarnGameWin& MakeWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
};

TEST_F(RealWindowToolsTest, ToolsPutTheWindowBackOnEveryExit) {
    PlayQuarnGameWin& window = MakeWindow();
    ASSERT_NE(window.GetQuarnKernel(), nullptr);
    PlayQuarnFrameTarget real(*quarnFrame);
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);

    // Without a main engine the engine tools are off and Monte Carlo does not start.
    EXPECT_FALSE(real.HasLoadedMainEngine());
    EXPECT_FALSE(real.CanRunMonteCarlo());
    EXPECT_FALSE(real.RunMonteCarlo());
    // The analyses stand enabled: chosen, they start the user's engine, and without one
    // installed they end before their dialog.
    EXPECT_TRUE(real.CanAnnotateGame());
    EXPECT_TRUE(real.CanBlunderCheckGame());
    EXPECT_TRUE(real.CanCompareEngines());
    EXPECT_FALSE(real.BlunderCheckGame());
    EXPECT_EQ(window.GetDisplayFlags(), PlayQuarnWinTools::kAllCommands);

    // The mate search runs its bracket; what it sets comes back.
    EXPECT_TRUE(real.SearchMate());
    EXPECT_EQ(window.GetDisplayFlags(), PlayQuarnWinTools::kAllCommands);
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_FALSE(window.IsAutomaticPlay());
    EXPECT_EQ(window.GetKernel()->GetCursor().GetLineLength(), 5);

    // The training of the current game (its dialog confirmed) runs on the window's kernel and
    // stops again.
    window.GetQuarnKernel()->GetLineTraining().SetView(std::make_unique<CurrentGameConfirmed>());
    EXPECT_TRUE(real.ToggleTraining(PlayQuarnCommandTarget::Training::Theme));
    EXPECT_TRUE(real.IsTrainingOn(PlayQuarnCommandTarget::Training::Theme));
    EXPECT_TRUE(real.ToggleTraining(PlayQuarnCommandTarget::Training::Theme));
    EXPECT_FALSE(real.IsTrainingOn(PlayQuarnCommandTarget::Training::Theme));
}

// A Monte Carlo run takes the book pane's book out of the pane while the book manager keeps it
// open; it comes back once, however often the tools hand it back. Without an engine nothing
// runs, and the program's keeper of the run's book stays installed.
TEST_F(RealWindowToolsTest, TheRunHoldsTheBookPanesBookAndHandsItBackOnce) {
    PlayQuarnGameWin& window = MakeWindow();
    InstallRtgBookOpener();
    const std::string path = (folder.Path() / "Held.rtg").string();
    {
        PositionTree tree{SString(path.c_str())};
        booktest::ForEachGame(
            booktest::RealGames("pgn-extract_test_fischer.pgn"), 5,
            [&tree](RZGame& game) { tree.AddGame(game, PositionTree::kAddGames); });
    }
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(path.c_str()));
    ASSERT_NE(book, nullptr);
    window.SetBook(book);
    books.ReleaseBook(book);
    ASSERT_EQ(window.GetBook(), book);
    ASSERT_EQ(books.GetUserCount(book), 1);

    PlayQuarnWinToolHost tools(*quarnFrame, window);
    tools.HoldBook();
    EXPECT_EQ(window.GetBook(), nullptr) << "the run plays without the pane's book";
    EXPECT_EQ(books.GetUserCount(book), 1) << "the held reference keeps the book open";
    tools.ReturnBook();
    EXPECT_EQ(window.GetBook(), book);
    EXPECT_EQ(books.GetUserCount(book), 1) << "only the pane's reference is left";
    tools.ReturnBook();
    EXPECT_EQ(window.GetBook(), book);
    EXPECT_EQ(books.GetUserCount(book), 1);

    int asked = 0;
    MonteCarlo::SetBookKeeper([&asked](MonteCarloBook&) { ++asked; });
    EXPECT_FALSE(tools.RunTool(PlayQuarnToolHost::Tool::MonteCarlo));
    const MonteCarlo::BookKeeper keeper = MonteCarlo::GetBookKeeper();
    MonteCarlo::SetBookKeeper(nullptr);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(asked, 0);
    window.SetBook(nullptr);
    EXPECT_EQ(books.GetUserCount(book), 0);
}

// While a long operation runs the frame's client window refuses to close: the operation is
// asked to stop and the box names it; without an operation the game decides.
TEST_F(RealWindowToolsTest, TheFrameStaysWhileAnOperationRunsAndSaysWhy) {
    MakeWindow();
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayQuarnFirstChildWin child(host.get(), quarnFrame.get());
    ASSERT_TRUE(feedback->BeginOperation(SString("Blunder check")));
    EXPECT_EQ(feedback->GetOperationName(), SString("Blunder check"));
    EXPECT_FALSE(child.CanClose());
    EXPECT_TRUE(feedback->IsAbortRequested());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text,
              std::string("Blunder check: ") +
                  GetMessageText(PlayQuarnFirstChildWin::kMsgOperationRuns).GetStr() + ".");
    feedback->EndOperation();
    EXPECT_EQ(feedback->GetOperationName(), SString());
    EXPECT_TRUE(child.CanClose());
    plat::SetUiService(previous);
}

// A tool that switches the engine off or on gives the window back the engine's state it had,
// from either state.
TEST_F(RealWindowToolsTest, TheWindowGetsItsEngineStateBackAfterATool) {
    PlayQuarnGameWin& window = MakeWindow();
    PlayQuarnWinToolHost host(*quarnFrame, window);
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "off" : "on");
        window.SetEngineOff(off);
        host.SaveEngineState();
        window.SetEngineOff(!off);
        host.RestoreEngineState();
        EXPECT_EQ(window.IsEngineOff(), off);
    }
}

// The training questions and the stored game's replacement of the two analyses come from each
// one's own settings, both ways round; the other tools ask no training questions.
TEST_F(RealWindowToolsTest, EachAnalysisReadsItsOwnTrainingAndReplaceSettings) {
    PlayQuarnGameWin& window = MakeWindow();
    PlayQuarnWinToolHost host(*quarnFrame, window);
    using Tool = PlayQuarnToolHost::Tool;
    AnalysisParams analysis;
    BlunderCheckParams blunders;
    BindAnalysisSettings(&analysis);
    BindBlunderCheckSettings(&blunders);
    for (const bool annotateSet : {true, false}) {
        SCOPED_TRACE(annotateSet ? "annotation set" : "blunder check set");
        analysis.Training = analysis.Replace = annotateSet;
        blunders.Training = blunders.Replace = !annotateSet;
        EXPECT_EQ(host.IsTrainingSet(Tool::Annotate), annotateSet);
        EXPECT_EQ(host.IsReplaceSet(Tool::Annotate), annotateSet);
        EXPECT_EQ(host.IsTrainingSet(Tool::BlunderCheck), !annotateSet);
        EXPECT_EQ(host.IsReplaceSet(Tool::BlunderCheck), !annotateSet);
        EXPECT_FALSE(host.IsTrainingSet(Tool::ShootOut));
    }
    BindBlunderCheckSettings(nullptr);
    BindAnalysisSettings(nullptr);
}

// Each mode of the Level menu opens its own dialog (here cancelled, so no level is set).
TEST_F(RealWindowToolsTest, EachModeOfTheLevelMenuOpensItsOwnDialog) {
    PlayingApp app;
    MakeWindow();
    PlayQuarnFrameTarget real(*quarnFrame);
    ModalDialogDriver driver;
    struct Case {
        const char* name;
        bool (PlayQuarnFrameTarget::*set)(bool);
        int marker; // a control only that mode's dialog has
    };
    const Case cases[] = {
        {"Friend", &PlayQuarnFrameTarget::SetLevelFriend, CFriendModeDia::kGames},
        {"Sparring", &PlayQuarnFrameTarget::SetLevelSparring, CSparringDia::kWinSignal},
        {"Handicap", &PlayQuarnFrameTarget::SetLevelHandicap, CHandicapDia::kDefaults}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool own = false;
        driver.Arm([&own, &c](plat::HWND dialog) {
            own = plat::GetDlgItem(dialog, c.marker) != nullptr;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE((real.*c.set)(false));
        EXPECT_TRUE(own);
    }
}

} // namespace
