// The test-suite command on a play kernel with stockfish: the suite of three mates in two
// answered in the database chooser, "Solve Tests" confirmed with five seconds a position, every
// position solved and its result stored in its game, the board left at the last position;
// the run's message list names the suite and the time; without a chosen suite, or on Cancel
// in "Solve Tests", nothing runs and nothing is stored; the position offered after the stored
// one, a whole run storing the start for the next, and a run aborted at a position resumed at it.
#include "app/playwindow/autoplaydialogs/testsuiterun.h"

#include "app/game/kernel/nowindowgamekernelwinlink.h"

#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/playwindow/autoplaydialogs/testsuitedia.h"
#include "app/settings/appparams.h"
#include "app/shell/quarnapp.h"
#include "platform/window/guiapp.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSuiteGames = 3;

// The product application with only its settings of the test-suite runs: the time, the extra
// plies and the position a run resumes at.
class SuiteSettingsApp : public QuarnApp {
public:
    SuiteSettingsApp() { app_ = std::make_unique<AppParams>(); }
    std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override { return nullptr; }
    AppParams& Settings() { return *app_; }
};

class TestSuiteCommandTest : public autoplaytest::StockfishKernelTest {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        StockfishKernelTest::SetUp();
        SetDBManager(std::make_unique<QuarnDBManager>());
        // The suite's member files copied: the run writes its results into them.
        const std::filesystem::path source =
            std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "testsuite";
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().stem() == "Mate in two")
                std::filesystem::copy_file(entry.path(),
                                           dir.Path(entry.path().filename().string()));
        suitePath = dir.Path("Mate in two.rzh");
        DatabaseFileChoice::SetAnswerer([this](int, const DirEntry&, DirEntry& chosen) {
            chosen = DirEntry(SString(suitePath.c_str()));
            return true;
        });
        ASSERT_TRUE(EngineRecord()->LoadEngine(wrapper));
    }
    void TearDown() override {
        DatabaseFileChoice::SetAnswerer(nullptr);
        StockfishKernelTest::TearDown();
    }
    // The result records of the suite's games, in order.
    std::vector<std::string> Records() const {
        RzgDatabase suite(SString(suitePath.c_str()), false, false);
        std::vector<std::string> records;
        for (int n = 1; n <= suite.GetGameCount(); ++n) {
            RZGame game;
            EXPECT_EQ(suite.LoadGame(n, &game, 1), 0);
            records.emplace_back(game.body.GetGameAnnotations().GetText(7).GetStr());
        }
        return records;
    }

    static std::string Plain(int id) { return GetPlainMessageText(id).GetStr(); }

    ModalDialogDriver driver;
    std::string suitePath;
};

TEST_F(TestSuiteCommandTest, TheEngineSolvesTheChosenSuiteAndItsGamesKeepTheResults) {
    std::string caption;
    driver.Arm([&](plat::HWND window) {
        caption = plat::GetWindowText(window);
        plat::SetWindowText(plat::GetDlgItem(window, CTestSuiteDia::kTime), "5");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_TRUE(RunTestSuiteCommand(*kernel, wrapper));
    EXPECT_NE(caption.find("Mate in two"), std::string::npos) << caption;
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0) << "the suite is released after the run";
    const std::vector<std::string> records = Records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kSuiteGames));
    for (const std::string& record : records) {
        // The engine's name, its hash and no machine name.
        EXPECT_EQ(record.rfind("'Stockfish", 0), 0u) << record;
        EXPECT_NE(record.find("-16MB'   "), std::string::npos) << record;
        EXPECT_EQ(record.find('>'), std::string::npos) << "unsolved: " << record;
    }
    // The board shows the last position; the user has nothing to save of it.
    EXPECT_NE(std::string(kernel->GetGame().header.GetShortTitle().GetStr()).find("Morphy"),
              std::string::npos);
    EXPECT_FALSE(kernel->IsModified());
    // The run's message list opens with the suite and the time a position.
    const std::vector<SString>& lines = feedback.GetMessageList().GetTexts();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::string(lines[0].GetStr()), Plain(50048) + ": " + suitePath);
    EXPECT_EQ(std::string(lines[1].GetStr()), Plain(50540) + " = 5s.");
    EXPECT_EQ(std::string(lines[2].GetStr()), "");
}

TEST_F(TestSuiteCommandTest, WithoutAChosenSuiteNothingRuns) {
    DatabaseFileChoice::SetAnswerer([](int, const DirEntry&, DirEntry&) { return false; });
    EXPECT_FALSE(RunTestSuiteCommand(*kernel, wrapper));
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0);
    EXPECT_EQ(Records(), std::vector<std::string>(kSuiteGames));
    EXPECT_TRUE(feedback.GetMessageList().GetTexts().empty());
}

TEST_F(TestSuiteCommandTest, WithoutAnEngineOrPositionsTheCommandShowsItsErrorAndStops) {
    {
        ChessEngine64::EngineWrapper unloaded;
        EXPECT_FALSE(RunTestSuiteCommand(*kernel, unloaded));
    }
    { RzgDatabase empty(dir.SPath("Empty.rzh"), true, false); }
    suitePath = dir.Path("Empty.rzh");
    EXPECT_FALSE(RunTestSuiteCommand(*kernel, wrapper));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Message(50041), Message(50043)}));
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0) << "the empty suite is released";
}

TEST_F(TestSuiteCommandTest, CancelRunsNothing) {
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    EXPECT_FALSE(RunTestSuiteCommand(*kernel, wrapper));
    EXPECT_EQ(GetDBManager()->GetOpenCount(), 0);
    EXPECT_EQ(Records(), std::vector<std::string>(kSuiteGames));
}

// "Solve Tests" offers the position after the one the last run stopped before; past the suite's
// last position (and at it) the run starts at the first again.
TEST_F(TestSuiteCommandTest, TheDialogOffersThePositionAfterTheStoredOne) {
    SuiteSettingsApp app;
    struct Case {
        const char* name;
        int stored;
        const char* offered;
    };
    const Case cases[] = {{"NoneStored", 0, "1"},
                          {"AfterTheFirst", 1, "2"},
                          {"TheLast", kSuiteGames - 1, "3"},
                          {"AtTheCount", kSuiteGames, "1"},
                          {"PastTheCount", kSuiteGames + 1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Settings().TestPos = c.stored;
        std::string offered;
        driver.Arm([&offered](plat::HWND window) {
            offered = plat::GetWindowText(plat::GetDlgItem(window, CTestSuiteDia::kFirst));
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunTestSuiteCommand(*kernel, wrapper));
        EXPECT_EQ(offered, c.offered);
    }
}

// A run that went through to the suite's end stores position 0: the next run starts at the
// first position.
TEST_F(TestSuiteCommandTest, AWholeRunStoresTheStartForTheNextRun) {
    SuiteSettingsApp app;
    app.Settings().TestPos = kSuiteGames - 1;
    driver.Arm([](plat::HWND window) {
        plat::SetWindowText(plat::GetDlgItem(window, CTestSuiteDia::kTime), "5");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_TRUE(RunTestSuiteCommand(*kernel, wrapper));
    EXPECT_EQ(app.Settings().TestPos, 0);
    EXPECT_EQ(app.Settings().TestTime, 5);
}

// A kernel link that asks the running operation to stop, or presses its engine pane's start
// button, as the numbered position of the suite is loaded onto the board: the run is aborted in
// the middle of that position.
class AbortingLink : public NoWindowGameKernelWinLink {
public:
    AbortingLink(FeedBackManager& feedback, int abortAt, bool byPane)
        : feedback(feedback), abortAt(abortAt), byPane(byPane) {}
    void GameLoaded() override {
        const int number = kernel != nullptr ? kernel->GetGame().header.gameNumber : 0;
        if (number == 0)
            return;
        lastLoaded = number;
        if (number == abortAt && byPane)
            GetEngineManager()->OnPaneStartPressed(nullptr);
        else if (number == abortAt)
            feedback.RequestAbort();
    }
    FeedBackManager& feedback;
    const int abortAt;
    const bool byPane;
    GameDocument::PlayGameKernel* kernel = nullptr;
    int lastLoaded = 0;
};

// A run aborted at a position stores the position before it, so that the next "Solve Tests"
// offers the aborted one again: aborted at the first, the second and the last position.
TEST_F(TestSuiteCommandTest, AnAbortedRunIsResumedAtItsAbortedPosition) {
    SuiteSettingsApp app;
    struct Case {
        const char* name;
        int abortAt;
        int stored;
        const char* offered;
        bool byPane;
    };
    const Case cases[] = {{"AtTheFirst", 1, 0, "1", false},
                          {"AtTheSecond", 2, 1, "2", false},
                          {"AtTheLast", kSuiteGames, kSuiteGames - 1, "3", false},
                          {"AtTheSecondByAnEnginePane", 2, 1, "2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbortingLink aborting(feedback, c.abortAt, c.byPane);
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &aborting, ticks);
        aborting.kernel = kernel.get();
        app.Settings().TestPos = 0;
        driver.Arm([](plat::HWND window) {
            plat::SetWindowText(plat::GetDlgItem(window, CTestSuiteDia::kTime), "5");
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_TRUE(RunTestSuiteCommand(*kernel, wrapper));
        EXPECT_EQ(aborting.lastLoaded, c.abortAt) << "no position is loaded after the abort";
        EXPECT_FALSE(aborting.GetEngineManager()->GetPaneStopLink().IsSet()) << "after the run";
        EXPECT_EQ(app.Settings().TestPos, c.stored);
        std::string offered;
        driver.Arm([&offered](plat::HWND window) {
            offered = plat::GetWindowText(plat::GetDlgItem(window, CTestSuiteDia::kFirst));
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunTestSuiteCommand(*kernel, wrapper));
        EXPECT_EQ(offered, c.offered);
        kernel.reset();
    }
}

} // namespace
