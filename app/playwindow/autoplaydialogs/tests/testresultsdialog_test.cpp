// The results dialog over a real test-suite database: Clip Results puts the table of times on
// the clipboard as it is built for a spreadsheet.
#include "app/autoplay/testsuitedatabase.h"
#include "app/autoplay/testsuiterunner.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/playwindow/autoplaydialogs/testresultsdia.h"
#include "framework/window/clipboard.h"
#include "framework/window/zwinit.h"

#include <filesystem>
#include <string>

namespace {

// The framework's clipboard belongs to its window layer.
class TestResultsDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
};

TEST_F(TestResultsDialogTest, ClipResultsCopiesTheReportOfTheDatabase) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-results-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        RzgDatabase database(SString((folder / "Suite.rzh").c_str()), true, false);
        RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5"});
        game.body.GetGameAnnotations().SetText(SString("'Alpha'   3s / 9\n"), 0,
                                               TestSuiteRunner::kRecordKey);
        ASSERT_EQ(database.AppendGame(&game), 0);
        driver.Arm([](plat::HWND window) {
            ClickCheck(window, CTestResultsDia::kClipResults);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_TRUE(RunTestResultsDialog(database, 600));
        SString expected = EngineResults::BuildReport(ReadTestSuitePositions(database, 600));
        SString pasted = Clipboard::PasteString();
        expected.ConvertLineEnd(); // the line ends of the platform's clipboard texts
        EXPECT_STREQ(pasted, expected);
        EXPECT_EQ(std::string(expected.GetStr()).rfind("(Paste it into Excel)\tAlpha\t\r\n", 0),
                  0u);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
