#include "app/panes/notation/scoresheetnotationwindow.h"
#include "app/panes/notation/tests/panestesthelpers.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/command.h"
#include "app/toolkit/lists/linewindow.h"

#include <gtest/gtest.h>

namespace {

class ScoreSheetWindowTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        kernel = KernelOf(*GameFromFile("fischer_annotated.pgn"));
        pane = std::make_unique<ScoreSheetNotationWindow>(host.get(), kernel.get(), false,
                                                          ::Font(SString("Liberation Sans"), 15));
        pane->SetPosSizePixel(Point(0, 0), Size(600, 460));
        pane->Show();
        Pump();
    }
    void TearDown() override {
        pane.reset();
        kernel.reset();
        PaneTest::TearDown();
    }

    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    std::unique_ptr<ScoreSheetNotationWindow> pane;
};

TEST_F(ScoreSheetWindowTest, ShowsTheSheetWithItsComputedGrid) {
    kernel->GetCursor().GotoPly(23);
    pane->ShowCurrentMove();
    Pump();
    pane->GetBody()->Update();
    ListWinScoreSheetNota& sheet = pane->GetSheet();
    EXPECT_GE(sheet.GetRows(), ScoreSheetNotation::kMinRows);
    EXPECT_EQ(sheet.GetRows() % 5, 0);
    EXPECT_EQ(pane->GetLineCount(), sheet.GetRows() + 1);
    EXPECT_GE(sheet.GetColumns(), 2) << "600 pixels hold more than one column";

    int row = -1;
    int x = -1;
    sheet.CurrentCell(row, x);
    EXPECT_EQ(row, 11) << "after 23 plies White's 12th move was the last";
    EXPECT_EQ(pane->GetCursorLine(), row);
    const CRectangle marked = pane->GetItemRect(row, x);
    const NotationRect cell = sheet.CellRect(row, x);
    EXPECT_EQ(marked.Left(), cell.left);
    EXPECT_EQ(marked.Right(), cell.right - 1);
    // On the first row, Black's cells are grey, White's and the margin the sheet's cream.
    const NotationRect first = sheet.CellRect(0, 0);
    EXPECT_EQ(Pixel(*pane->GetBody(), first.left - 3, 2), plat::COLORREF(0xF0FFFF));
    EXPECT_EQ(Pixel(*pane->GetBody(), first.right - 3, 2), plat::COLORREF(0xF0FFFF));
    EXPECT_EQ(Pixel(*pane->GetBody(), first.right + first.right - first.left - 3, 2),
              plat::COLORREF(0xF8F8F8));
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), ScoreSheetNotationWindow::kHeaderRows);
    SaveScreenshot(*pane, "scoresheetpane.png");
}

// A click that chooses another move tells the owner once; a second click on the same cell
// tells nothing.
TEST_F(ScoreSheetWindowTest, ClicksAndPageKeys) {
    struct Selections : public LinkHdl {
        long On(void*) {
            ++count;
            return 0;
        }
        int count = 0;
    } selections;
    pane->SetSelectLink(Link(&selections, static_cast<Link::Function>(&Selections::On)));
    ListWinScoreSheetNota& sheet = pane->GetSheet();
    pane->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    const NotationRect white = sheet.CellRect(2, 0);
    pane->SelectAt(2, white.left + 3);
    EXPECT_EQ(kernel->GetCursor().GetPly(), 5) << "White's third move";
    EXPECT_EQ(selections.count, 1);
    pane->SelectAt(2, white.left + 3);
    EXPECT_EQ(selections.count, 1);
    EXPECT_EQ(kernel->GetCursor().GetPly(), 5);
    EXPECT_TRUE(pane->HandleKey(1030)) << "the key is used also when no page turns";
    EXPECT_EQ(kernel->GetCursor().GetPly(), 5);
}

TEST_F(ScoreSheetWindowTest, KeepsItsPaperUnderAnyDesignAndRecordsItsCommands) {
    LayoutParams layout;
    layout.windowColors = true;
    BindLayoutSettings(&layout);
    EXPECT_TRUE(pane->OnDesignChanged(0x10));
    BindLayoutSettings(nullptr);
    pane->GetBody()->Update();
    const int bottom = pane->GetBody()->GetOutputSizePixel().Height() - 3;
    EXPECT_EQ(Pixel(*pane->GetBody(), 1, bottom), plat::COLORREF(0xF0FFFF));

    EXPECT_FALSE(pane->ProcessMenuCommand(NotationWindow::NotaCloseWindowCmd));
    EXPECT_STREQ(Command::GetCurrentText().GetStr(), "ScoreSheetNota=632");
}

TEST_F(ScoreSheetWindowTest, ALargerFontShowsEachRowOnce) {
    // The small font fits more rows into the pane than the larger one; the sheet in the
    // larger font, laid out on the font change and once more, leaves none of the small
    // font's rows below its last row.
    constexpr int kFontChanged = 24;
    pane->SetPosSizePixel(Point(0, 0), Size(600, 700));
    pane->OnAppEvent(kFontChanged, ::Font(SString("Liberation Sans"), 11));
    Pump();
    const int smallLines = pane->GetLineCount();
    pane->OnAppEvent(kFontChanged, ::Font(SString("Liberation Sans"), 15));
    pane->Relayout(true);
    Pump();
    ASSERT_LT(pane->GetLineCount(), smallLines);
    ASSERT_LT(pane->GetLineCount() + 1, pane->GetVisibleRows());
    EXPECT_EQ(DrawnRowsBelowTheLines(*pane), 0);
    SaveScreenshot(*pane, "scoresheetpane_largerfont.png");
}

// In a narrow sheet (one column of 20 rows: 40 plies a page, the game has 73) the arrow keys
// turn the page only from the first and the last row, the page keys from any row; a key with a
// modifier turns nothing.
TEST_F(ScoreSheetWindowTest, TheKeysTurnThePagesFromItsEdgesOrAnywhere) {
    constexpr int kDown = 1024, kUp = 1025, kPageUp = 1030, kPageDown = 1031, kShift = 0x1000;
    pane->SetPosSizePixel(Point(0, 0), Size(200, 460));
    Pump();
    pane->Relayout(true);
    ASSERT_EQ(pane->GetSheet().GetPageSize(), 40);
    GameCursor& cursor = kernel->GetCursor();
    const auto at = [&](int ply) {
        cursor.GotoPly(ply);
        pane->ShowCurrentMove();
    };
    at(5);
    ASSERT_EQ(pane->GetCursorLine(), 2);
    EXPECT_FALSE(pane->HandleKey(kDown)) << "the list moves down itself";
    EXPECT_FALSE(pane->HandleKey(kUp)) << "and up";
    EXPECT_FALSE(pane->HandleKey(kPageDown | kShift));
    EXPECT_FALSE(pane->HandleKey('a')) << "another key is the list's";
    EXPECT_EQ(cursor.GetPly(), 5);
    EXPECT_TRUE(pane->HandleKey(kPageDown));
    EXPECT_EQ(cursor.GetPly(), 45);
    EXPECT_TRUE(pane->HandleKey(kPageUp));
    EXPECT_EQ(cursor.GetPly(), 5);

    at(39); // White's 20th move, on the page's last row
    ASSERT_EQ(pane->GetCursorLine(), 19);
    EXPECT_TRUE(pane->HandleKey(kDown));
    EXPECT_EQ(cursor.GetPly(), 73) << "the next page, as far as the game goes";
    EXPECT_EQ(pane->GetCursorLine(), 0);
    EXPECT_TRUE(pane->HandleKey(kUp));
    EXPECT_EQ(cursor.GetPly(), 33);
    EXPECT_EQ(pane->GetCursorLine(), 19);
}

// The header's rows: the players, the event, the round (a sub-round after a dot, alone in
// brackets), the date and the result when known, and the opening.
TEST_F(ScoreSheetWindowTest, TheHeaderRowsNameTheGame) {
    GameHeader& header = kernel->GetCursor().game->header;
    EXPECT_STREQ(pane->HeaderRow(0).GetStr(), "Fischer, Robert J.  -  Kampars, N.");
    EXPECT_STREQ(pane->HeaderRow(1).GetStr(), "Event  Milwaukee Northwestern 1957");
    EXPECT_STREQ(pane->HeaderRow(3).GetStr(), "ECO  B11");
    const struct {
        std::uint8_t round, subRound;
        const char* text;
    } rounds[] = {
        {3, 2, "Round  3.2   Date  1957   Result  \xBD-\xBD"},
        {3, 0, "Round  3   Date  1957   Result  \xBD-\xBD"},
        {0, 2, "Round  [2]   Date  1957   Result  \xBD-\xBD"},
        {0, 0, "Round     Date  1957   Result  \xBD-\xBD"},
    };
    for (const auto& c : rounds) {
        header.SetRoundAndSubRound(c.round, c.subRound);
        EXPECT_STREQ(pane->HeaderRow(2).GetStr(), c.text) << int(c.round) << "." << int(c.subRound);
    }
    header.SetDate(0);
    header.SetResult(3);
    EXPECT_STREQ(pane->HeaderRow(2).GetStr(), "Round     Date     Result  ");
    header.SetEco(0);
    EXPECT_STREQ(pane->HeaderRow(3).GetStr(), "ECO  ");
}

} // namespace
