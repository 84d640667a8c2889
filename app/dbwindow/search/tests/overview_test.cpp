// Game overview: the plies the diagrams show, the moves written under them, the grid on screens
// of any size, the four diagram sizes and a diagram click that answers its ply.
#include "app/dbwindow/search/coverviewdialog.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/dbwindow/search/displayboardwindow.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/window/zwinit.h"
#include "platform/window/screen.h"

#include <sstream>

namespace {

using namespace plat;

// The words of a text.
std::vector<std::string> Words(const SString& text) {
    std::istringstream in(text.GetStr());
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

struct SampleCase {
    const char* name;
    int plies;
    int cells;
    std::vector<int> shown; // the first cells' plies
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.name;
}

class SamplePliesTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplePliesTest, SpreadsTheDiagramsOverTheLine) {
    const SampleCase& c = GetParam();
    const std::vector<int> plies = COverviewDialog::SamplePlies(c.plies, c.cells);
    ASSERT_EQ(plies.size(), std::size_t(COverviewDialog::kMaxCells));
    for (std::size_t k = 0; k < c.shown.size(); ++k)
        EXPECT_EQ(plies[k], c.shown[k]) << "cell " << k;
    // The cells past the used ones show the line's end.
    EXPECT_EQ(plies.back(), c.plies);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SamplePliesTest,
    ::testing::Values(SampleCase{"TenPliesOnFourCells", 10, 4, {1, 3, 6, 8, 10}},
                      SampleCase{"NoMoves", 0, 4, {0, 0, 0, 0}},
                      SampleCase{"ShortLine", 3, 6, {1, 2, 3, 3}},
                      SampleCase{"OneCell", 40, 1, {1}}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

struct GridCase {
    const char* name;
    int width;
    int buttonRow;
    int cells;
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class OverviewGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(OverviewGridTest, HasOneToTwoHundredCells) {
    const GridCase& c = GetParam();
    EXPECT_EQ(COverviewDialog::GridOf(c.width, c.buttonRow, Size(100, 100)).cells, c.cells);
}

INSTANTIATE_TEST_SUITE_P(Screens, OverviewGridTest,
                         ::testing::Values(GridCase{"Tiny", 40, 30, 1},
                                           GridCase{"Usual", 1212, 626, 50},
                                           GridCase{"Huge", 20000, 20000, 200}),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             return info.param.name;
                         });

// Ten plies on four cells: the moves 1-2, 3-5, 6-7 and 8-10 stand under the diagrams and the
// result after the last; the boards are the positions after plies 1, 3, 6 and 8.
TEST(OverviewCellsTest, EveryMoveStandsUnderOneDiagram) {
    RZGame game = rzgtest::MakeGame(5, 10, false);
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.GetLineLength(), 10);
    const std::vector<int> plies = COverviewDialog::SamplePlies(10, 4);
    const std::vector<COverviewDialog::Cell> cells = COverviewDialog::FillCells(cursor, plies, 4);
    ASSERT_EQ(cells.size(), 4u);
    const std::size_t moves[] = {2, 3, 2, 3};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(cells[k].filled);
        std::vector<std::string> words = Words(cells[k].text);
        if (k == 3)
            words.pop_back(); // the result
        std::size_t count = 0;
        for (const std::string& word : words)
            count += word.find_first_not_of("0123456789.") != std::string::npos;
        EXPECT_EQ(count, moves[k]) << "cell " << k << ": " << cells[k].text.GetStr();
    }
    // White's moves carry their numbers, Black's only where they open a cell; the pieces are
    // the figurine font's letters.
    const char* const texts[] = {"1.e3 g5",
                                 "2.c3 b6 3.\xA3"
                                 "a4",
                                 "3...\xA5"
                                 "a6 4.h4",
                                 "4...b5 5.\xA2"
                                 "d1 bxa4 1-0"};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_STREQ(cells[k].text.GetStr(), texts[k]) << "cell " << k;
    GameCursor check(&game);
    check.GotoStart();
    check.Forward();
    EXPECT_EQ(cells[0].board[12], check.position->GetBoard()[12]);
    EXPECT_EQ(std::memcmp(cells[0].board.squares, check.position->GetBoard().squares, 64), 0);
}

TEST(OverviewCellsTest, AGameWithoutMovesShowsItsStartOnce) {
    RZGame game = rzgtest::MakeGame(5, 0, false);
    GameCursor cursor(&game);
    const std::vector<COverviewDialog::Cell> cells =
        COverviewDialog::FillCells(cursor, COverviewDialog::SamplePlies(0, 4), 4);
    EXPECT_TRUE(cells[0].filled);
    EXPECT_EQ(Words(cells[0].text).size(), 1u) << "only the result";
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_FALSE(cells[k].filled);
        EXPECT_EQ(cells[k].text.Len(), 0u);
    }
}

class OverviewDialogTest : public EntryDialogTest {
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

// The size button steps down through the four sizes and back to the largest with the grid of
// the start; a click on a diagram answers its ply.
TEST_F(OverviewDialogTest, SizesCycleAndAClickAnswersThePly) {
    RZGame game = rzgtest::MakeGame(7, 40, false);
    GameCursor cursor(&game);
    int chosen = -1;
    COverviewDialog dialog(nullptr, cursor, chosen);
    driver.Arm([&](HWND window) {
        EXPECT_EQ(dialog.GetPieceSize(), 32);
        const int cells = dialog.GetCellCount();
        EXPECT_GE(cells, 1);
        EXPECT_LE(cells, COverviewDialog::kMaxCells);
        Screenshot(window, "overview-large");
        ModalDialogDriver::Click(window, COverviewDialog::kSizeButton);
        EXPECT_EQ(dialog.GetPieceSize(), 26);
        EXPECT_GE(dialog.GetCellCount(), cells);
        ModalDialogDriver::Click(window, COverviewDialog::kSizeButton);
        ModalDialogDriver::Click(window, COverviewDialog::kSizeButton);
        EXPECT_EQ(dialog.GetPieceSize(), 18);
        Screenshot(window, "overview-small");
        ModalDialogDriver::Click(window, COverviewDialog::kSizeButton);
        EXPECT_EQ(dialog.GetPieceSize(), 32);
        EXPECT_EQ(dialog.GetCellCount(), cells);
        DisplayBoardWindow* second = dialog.GetBoard(std::min(1, cells - 1));
        ASSERT_NE(second, nullptr);
        second->click.Call(second);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(chosen, dialog.GetCellPly(std::min(1, dialog.GetCellCount() - 1)));
    EXPECT_GT(chosen, 0);
}

// The program's overview answers whether it ended with OK.
TEST_F(OverviewDialogTest, TheProgramsOverviewAnswersWhetherItEndedWithOk) {
    RZGame game = rzgtest::MakeGame(7, 12, false);
    for (const int button : {IDOK, IDCANCEL}) {
        GameCursor cursor(&game);
        int chosen = -1;
        driver.Arm([button](HWND window) { ModalDialogDriver::Click(window, button); });
        EXPECT_EQ(ShowGameOverview(cursor, chosen), button == IDOK) << button;
    }
}

// A screen so small that no diagram fits still shows one.
TEST_F(OverviewDialogTest, ATinyScreenGivesOneCell) {
    const RECT tiny{0, 0, 200, 160};
    SetScreenOverride(&tiny, &tiny);
    RZGame game = rzgtest::MakeGame(7, 12, false);
    GameCursor cursor(&game);
    int chosen = -1;
    COverviewDialog dialog(nullptr, cursor, chosen);
    driver.Arm([&](HWND window) {
        EXPECT_EQ(dialog.GetCellCount(), 1);
        // The title is the command's name without its mark, then the game's.
        EXPECT_EQ(plat::GetWindowText(window).rfind("Overview: ", 0), 0u)
            << plat::GetWindowText(window);
        // The one cell has its diagram and text; before it and after it there is none.
        EXPECT_NE(dialog.GetBoard(0), nullptr);
        EXPECT_NE(dialog.GetText(0), nullptr);
        for (const int cell : {-1, 1}) {
            EXPECT_EQ(dialog.GetBoard(cell), nullptr) << cell;
            EXPECT_EQ(dialog.GetText(cell), nullptr) << cell;
        }
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(chosen, -1);
    SetScreenOverride(nullptr, nullptr);
}

} // namespace
