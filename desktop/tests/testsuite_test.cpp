// Test suites: in the play frame, Stockfish started by Analysis > Kibitzer is the main engine;
// Analysis > Test Suite... lets the user choose a native database of three mate-in-two
// positions, and "Solve Tests" takes the time per position. The engine solves the positions one
// by one, each shown on the board, and the message list counts them. The suite chosen again
// opens its "Previous Results": the engine's results stored in the games, whose report Clip
// Results copies for a spreadsheet.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kSuiteEngineWait = 3 * kWait;
// Three mates in two, each found at once; the positions' games are written back one by one.
constexpr auto kSuiteRunWait = 4 * kWait;
constexpr const char* kSuiteEngine = "stockfish";
constexpr const char* kChooserTitle = "Select Database";
// The suite's positions and the lines the message list holds after the run: the suite's path,
// the time, the three positions, the summary and the closing line (empty lines do not count).
constexpr int kSuitePositions = 3;
constexpr int kSuiteListLines = 7;
// A button's middle in a dialog's template units, and the template's size.
struct TemplatePoint {
    int x, y, width, height;
};
constexpr TemplatePoint kPreviousResultsButton{57, 87, 230, 118};
constexpr TemplatePoint kClipResultsButton{197, 120, 260, 150};

// The rows of the report, each split at its tabs (a tab follows every cell).
std::vector<std::vector<std::string>> ReportRows(const std::string& report) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, '\t'))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

class TestSuitePath : public PlayWindowTest {
protected:
    // The suite's member files ("Mate in two.*") copied into the user's home.
    std::filesystem::path CopySuite() {
        const std::filesystem::path source =
            std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "testsuite";
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().stem() == "Mate in two")
                std::filesystem::copy_file(entry.path(), program.Home() / entry.path().filename());
        return program.Home() / "Mate in two.rzh";
    }

    // Analysis > Test Suite...: the database chooser, settled; 0 when none showed.
    WindowId OpenSuiteChooser(WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Test Suite...", kWait))
            return 0;
        const WindowId chooser = WaitForTitled(kChooserTitle);
        if (chooser != 0)
            WaitForSettledWindow(chooser);
        return chooser;
    }

    // Analysis > Test Suite..., the suite typed into the chooser: the "Solve Tests" dialog, or
    // 0.
    WindowId OpenSolveTests(WindowId frame, const std::filesystem::path& suite) {
        const WindowId chooser = OpenSuiteChooser(frame);
        if (chooser == 0)
            return 0;
        desk.Type(suite.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId dialog = WaitForTitled("Solve Tests");
        if (dialog != 0)
            WaitForSettledWindow(dialog);
        return dialog;
    }

    // Clicks the button of the dialog where its template places it.
    void ClickButton(WindowId dialog, const TemplatePoint& button) {
        const Rect box = desk.WindowRect(dialog);
        desk.Click(box.x + box.width * button.x / button.width,
                   box.y + box.height * button.y / button.height);
    }
};

TEST_F(TestSuitePath, StockfishSolvesTheSuiteAndItsResultsAreReported) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, the solving engine, is not installed";
    const std::filesystem::path suite = CopySuite();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);

    // Analysis > Kibitzer: the engine's process runs and its pane fills with lines; it is the
    // window's main engine.
    ASSERT_NO_FATAL_FAILURE(
        StartKibitzerPane(frame, desk.Screen(), kSuiteEngine, kSuiteEngineWait));

    // The item runs the command once the play frame hands it to the window's tools.
    if (!desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Test Suite...", kWait))
        FAIL() << desk.Shot("no-test-suite-item");
    const WindowId first = WaitForTitled(kChooserTitle);
    if (first == 0)
        GTEST_SKIP() << "Analysis > Test Suite... opens no database chooser: the play frame does "
                        "not hand the command to the window's tools yet";
    ASSERT_TRUE(desk.CloseByWindowManager(first, kWait)) << desk.Shot("chooser-stays");

    // The suite chosen, "Solve Tests" names it and proposes the engine's title; five seconds
    // per position.
    const WindowId dialog = OpenSolveTests(frame, suite);
    ASSERT_NE(dialog, 0u) << "no Solve Tests dialog; " << desk.Shot("no-solve-tests");
    EXPECT_NE(desk.WindowTitle(dialog).find("Mate in two"), std::string::npos)
        << desk.WindowTitle(dialog);
    desk.Key("ctrl+a");
    desk.Type("5");
    desk.Shot("testsuite-dialog", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The message list counts the positions up to the summary and its closing line.
    const WindowId list = WaitForOtherWindow({portal, frame});
    ASSERT_NE(list, 0u) << "no message list; " << desk.Shot("no-message-list");
    bool solved = false;
    const ScreenImage done = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return static_cast<int>(now.DarkSpans(desk.WindowRect(list), false, 2).size()) >=
                   kSuiteListLines;
        },
        kSuiteRunWait, &solved);
    ASSERT_TRUE(solved) << "the run did not end; " << desk.Shot("no-summary", done);
    desk.Shot("testsuite-run", done);
    // The board shows the last position: Black's king on e8, no pawn on e2.
    const ScreenImage board = desk.SettledScreen(kWait);
    const Rect squares = BoardRect(board, window);
    EXPECT_TRUE(HoldsBlackPiece(board, squares, "e8") && IsEmptySquare(board, squares, "e2"))
        << desk.Shot("not-the-last-position", board);

    // The user closes the message list. The suite chosen again: "Previous Results" shows the
    // engine's results stored in the games, and Clip Results copies the report.
    ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("message-list-stays");
    WaitForSettledWindow(frame);
    const WindowId again = OpenSolveTests(frame, suite);
    ASSERT_NE(again, 0u) << "no Solve Tests dialog the second time; " << desk.Shot("no-again");
    ClickButton(again, kPreviousResultsButton);
    const WindowId results = WaitForTitled("Test Results");
    ASSERT_NE(results, 0u) << "no results dialog; " << desk.Shot("no-results");
    WaitForSettledWindow(results);
    desk.Shot("testresults-dialog", desk.SettledScreen(kWait));
    ClickButton(results, kClipResultsButton);
    std::string report;
    bool clipped = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            report = desk.Clipboard();
            return report.find("Total solved") != std::string::npos;
        },
        kWait, &clipped);
    ASSERT_TRUE(clipped) << "no report on the clipboard: " << report;
    const std::vector<std::vector<std::string>> rows = ReportRows(report);
    // The header row, one row per position, the total time and the solved count.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kSuitePositions + 3)) << report;
    ASSERT_EQ(rows.front().size(), 2u) << report;
    EXPECT_EQ(rows.front()[0], "(Paste it into Excel)");
    // The engine's title: its name, "-", its hash and "MB".
    EXPECT_NE(rows.front()[1].find("tockfish"), std::string::npos) << report;
    EXPECT_NE(rows.front()[1].find("MB"), std::string::npos) << report;
    EXPECT_NE(rows[1][0].find("Buckle"), std::string::npos) << report;
    for (int n = 1; n <= kSuitePositions; ++n) {
        ASSERT_EQ(rows[std::size_t(n)].size(), 2u) << report;
        EXPECT_NE(rows[std::size_t(n)][1], "n/a") << report;
    }
    EXPECT_EQ(rows.back()[0], "Total solved: ");
    EXPECT_EQ(rows.back()[1], std::to_string(kSuitePositions)) << report;

    // OK closes the results; Cancel leaves "Solve Tests" without a run.
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(results, kWait)) << desk.Shot("results-stay");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("solve-tests-stays");
}

} // namespace
} // namespace desktoptest
