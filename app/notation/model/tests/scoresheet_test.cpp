// The score sheet: pages, rows and columns, cells, clicks, the page row and move times.
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/setupposition.h"
#include "app/chess/timecontrolperiods.h"
#include "app/core/dates/packeddate.h"
#include "app/game/tree/tests/gamebuilders.h"
#include "app/notation/model/movetextletters.h"
#include "app/notation/model/movetimetext.h"
#include "app/notation/model/scoresheetnotation.h"
#include "app/notation/model/tests/notationtesthelpers.h"

#include <gtest/gtest.h>

namespace {

using notationtest::FixedPainter;

// Characters 6 pixels wide in the move fonts and 4 in the small number font; the move and
// number fonts are 12 pixels high, the small numbers 9 and the time 8, each with a descent of 2.
class FixedSheetPainter : public ScoreSheetPainter {
public:
    struct Drawn {
        int x;
        int y;
        std::string text;
        int colour;
    };
    // Both ways of selecting a font reset the colour to -1, so a recorded colour is one that was
    // set after the font was chosen.
    void SelectFont(int) override {
        font = Font::kMove;
        colour = -1;
    }
    void SetNamedColor(int name) override { colour = name; }
    void SetRgbColor(std::uint32_t) override {}
    // The width depends on the font selected at the time of the call. Code that measures before
    // choosing the small number font gets 6 pixels a character instead of smallWidth.
    int MeasureText(const SString& text, unsigned start, unsigned count, bool) override {
        if (start >= text.Len())
            return 0;
        const int n = static_cast<int>(std::min(count, text.Len() - start));
        return n * (font == Font::kSmallNumber || font == Font::kTime ? smallWidth : 6);
    }
    int GetLineHeight() override { return 14; }
    // Records the whole text and ignores the range, unlike the painter in the shared helpers.
    void DrawText(int x, int y, const SString& text, unsigned, unsigned) override {
        drawn.push_back({x, y, text.GetStr(), colour});
    }
    void DrawStretchedText(int, int, int, const SString&, unsigned, unsigned) override {}
    bool GetFigurineMode() const override { return true; }
    void SetFigurineMode(bool) override {}
    NotationSize GetIconSize(int) override { return {10, 10}; }
    void DrawIcon(int, const NotationRect&, bool) override {}
    void DrawMedal(std::int32_t, const NotationRect&) override {}
    void SelectSheetFont(Font chosen) override {
        font = chosen;
        colour = -1;
    }
    int GetFontHeight() override {
        switch (font) {
        case Font::kSmallNumber:
            return 9;
        case Font::kTime:
            return 8;
        default:
            return 12;
        }
    }
    int GetFontDescent() override { return 2; }
    void FillRect(const NotationRect& rect, std::uint32_t rgb) override {
        fills.push_back({rect, rgb});
    }
    void DrawSegment(int, int, int, int, std::uint32_t) override {}

    Font font = Font::kMove;
    // The width of a character of the small number and time fonts.
    int smallWidth = 4;
    int colour = -1;
    std::vector<Drawn> drawn;
    std::vector<std::pair<NotationRect, std::uint32_t>> fills;
};

// A game of the given number of plies with a score sheet on it. The game is declared before the
// cursor that points to it, and the model last, so the model is destroyed first. The constructor
// does not lay out, which lets a test move the cursor or change the game beforehand.
struct Sheet {
    explicit Sheet(int plies, bool blackFirst = false, int width = 200, int height = 400)
        : cursor(&game) {
        if (blackFirst) {
            SetupPosition setup(SString("4k3/8/8/8/8/8/8/4K2R b K - 0 1"), kFenPieceLetters);
            cursor.SetupFromPosition(setup);
            setup.Free();
        }
        // Each shuffle returns its pieces to their starting squares after four plies, so ply % 4
        // can extend a game to any length with legal moves.
        static const char* const kShuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
        static const char* const kBlackShuffle[] = {"e8d8", "e1d1", "d8e8", "d1e1"};
        for (int ply = 0; ply < plies; ++ply) {
            const char* move = blackFirst ? kBlackShuffle[ply % 4] : kShuffle[ply % 4];
            gamebuilders::Add(cursor, {move}, GameCursor::kModeOverwrite);
        }
        auto owned = std::make_unique<FixedSheetPainter>();
        // The model owns the painter; this plain pointer stays usable only as long as the model
        // lives.
        painter = owned.get();
        model = std::make_unique<ScoreSheetNotation>(std::move(owned), cursor);
        model->SetWidth(width);
        model->SetHeight(height);
        model->SetLineHeight(14);
    }
    ScoreSheetNotation& Layout() {
        model->Clear();
        model->Layout(false);
        return *model;
    }
    // The texts drawn for a row.
    std::vector<FixedSheetPainter::Drawn> Row(int row) {
        // DrawLine appends to the record, so it is emptied first and the result holds this row
        // alone.
        painter->drawn.clear();
        model->DrawLine(row, 0, 0, 0);
        return painter->drawn;
    }

    RZGame game;
    GameCursor cursor;
    FixedSheetPainter* painter = nullptr;
    std::unique_ptr<ScoreSheetNotation> model;
};

TEST(ScoreSheetTest, AnEmptyGameShowsPageOneOfOne) {
    Sheet sheet(0);
    sheet.Layout();
    EXPECT_EQ(sheet.model->PageText(), SString("1 / 1"));
    // Move rows count from 0, so the index GetRows() is the page row below the last of them.
    const auto page = sheet.Row(sheet.model->GetRows());
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].text, "<<");
    // Colour 7 is the grey of an arrow that leads nowhere; an arrow that can be used has colour 0.
    EXPECT_EQ(page[0].colour, 7);
    EXPECT_EQ(page[1].text, ">>");
    EXPECT_EQ(page[1].colour, 7);
    EXPECT_EQ(sheet.Row(0).size(), 1u) << "only the move number";
}

// A pane that is busy clears the sheet without laying it out: the 20 rows and the page row
// below them stay.
TEST(ScoreSheetTest, AClearedSheetKeepsItsRowsAndThePageRow) {
    Sheet sheet(45, false, 200, 1000);
    sheet.cursor.GotoEnd();
    sheet.Layout();
    // Having more than 20 rows beforehand proves that the 20 found after Clear come from the reset
    // and not from the pane's height.
    ASSERT_GT(sheet.model->GetRows(), 20);
    sheet.model->Clear();
    EXPECT_EQ(sheet.model->GetRows(), 20);
    // The 20 move rows plus the page row.
    EXPECT_EQ(sheet.model->GetLineCount(), 21);
    EXPECT_EQ(sheet.model->GetPageStart(), 0);
    EXPECT_EQ(sheet.model->GetColumns(), 1);
}

TEST(ScoreSheetTest, BlackToMoveFirstLeavesWhitesFirstCellEmpty) {
    Sheet sheet(3, true);
    sheet.Layout();
    EXPECT_EQ(sheet.model->BlackFirst(), 1);
    const auto row = sheet.Row(0);
    ASSERT_EQ(row.size(), 2u) << "the number and Black's move";
    const NotationRect blackCell = sheet.model->CellRect(0, row[1].x);
    EXPECT_GT(row[1].x, sheet.model->CellRect(0, 0).right - 1) << "drawn in Black's cell";
    // A rectangle's right edge lies outside it, so White's right is the first x of Black's cell.
    // Other tests use the same step to reach Black's cell.
    EXPECT_EQ(blackCell.left, sheet.model->CellRect(0, 0).right);
    int currentRow = -1;
    int x = -1;
    sheet.cursor.GotoPly(1);
    // CurrentCell gives a row and an x rather than a rectangle; passing both to CellRect yields
    // the marked cell.
    sheet.model->CurrentCell(currentRow, x);
    EXPECT_EQ(currentRow, 0);
    EXPECT_EQ(sheet.model->CellRect(0, x), blackCell) << "the mark stands on Black's move";
    EXPECT_EQ(sheet.Row(1).size(), 3u) << "the second row holds both moves";
}

TEST(ScoreSheetTest, FortyPliesFillPageOneOfTwoAndTheFortyFirstStartsPageTwo) {
    Sheet sheet(41, false, 200, 100);
    // Ply 40 is the last cell of page one, 20 rows of two plies, so the page start stays 0
    // although the game goes on to ply 41.
    sheet.cursor.GotoPly(40);
    sheet.Layout();
    EXPECT_EQ(sheet.model->GetRows(), 20) << "a low pane still gets 20 rows";
    EXPECT_EQ(sheet.model->GetColumns(), 1);
    EXPECT_EQ(sheet.model->GetPageSize(), 40);
    EXPECT_EQ(sheet.model->GetPageStart(), 0);

    Sheet forty(40, false, 200, 100);
    forty.cursor.GotoEnd();
    forty.Layout();
    // A page that is exactly full already counts the next one, in line with 40 / 40 + 1 = 2. The
    // empty game gives 0 / 40 + 1 = 1 in the same way.
    EXPECT_EQ(forty.model->PageText(), SString("1 / 2"));
    EXPECT_EQ(forty.Row(20)[1].colour, 7) << ">> stays grey";
    EXPECT_FALSE(forty.model->NeedsLayout());

    sheet.cursor.GotoPly(41);
    // Moving the cursor does not turn the page by itself. NeedsLayout reports that the ply lies
    // outside the laid-out page, and the page start changes only with the next layout.
    EXPECT_TRUE(sheet.model->NeedsLayout());
    sheet.Layout();
    EXPECT_EQ(sheet.model->GetPageStart(), 40);
    EXPECT_EQ(sheet.model->PageText(), SString("2 / 2"));
    EXPECT_EQ(sheet.Row(20)[0].colour, 0) << "<< leads back";
}

TEST(ScoreSheetTest, RowsFitThePaneInFivesAndFollowTheFirstPeriod) {
    Sheet tall(10, false, 200, 560);
    tall.Layout();
    EXPECT_EQ(tall.model->GetRows(), 35) << "560 / (14 + 2) = 35";
    Sheet odd(10, false, 200, 600);
    odd.Layout();
    EXPECT_EQ(odd.model->GetRows(), 35) << "37 fitted rows go down to 35";

    // A first period of 40 moves sets 40 rows although only 35 fit the pane, while 1000 and 10
    // moves leave the fitted 35.
    for (const auto& [moves, rows] : {std::pair{40, 40}, {1000, 35}, {10, 35}}) {
        Sheet sheet(4, false, 200, 560);
        TimeControlPeriods periods;
        periods.periods[0] = {720000, 0, moves, TimeControlPeriod::Tournament};
        // The row count is taken during layout, so the time control has to be in the game before
        // Layout is called.
        sheet.game.body.GetGameAnnotations().SetTimeControl(periods.ToTable());
        sheet.Layout();
        EXPECT_EQ(sheet.model->GetRows(), rows) << moves << " moves";
    }
}

TEST(ScoreSheetTest, TheFirstLayoutFitsTheColumnsAsLaterOnesDo) {
    // Number cells of 8-pixel digits: columns of 40 + 2 x 66 + 6 = 178 pixels, one of which
    // fits into 340; White's cell begins behind the number and a small blank of 8.
    Sheet sheet(10, false, 340, 400);
    // The width of 340 tells the fonts apart. The number cell is five characters wide, so
    // measuring it in the 6-pixel move font would give columns of 30 + 132 + 6 = 168 pixels, and
    // two of them would fit. With 8-pixel digits two columns need 356.
    sheet.painter->smallWidth = 8;
    for (int layout = 1; layout <= 2; ++layout) {
        sheet.Layout();
        EXPECT_EQ(sheet.model->GetColumns(), 1) << "layout " << layout;
        EXPECT_EQ(sheet.model->CellRect(0, 0).left, (340 - 178) / 2 + 40 + 8)
            << "layout " << layout;
    }
}

TEST(ScoreSheetTest, MoveTimes) {
    struct TimeCase {
        std::uint32_t hundredths;
        const char* text;
    };
    // The cases cover a kept tenth (1.50 s), a whole second without a decimal, rounding to whole
    // seconds (2.51 s gives 3), a time too short to show, and the change to minutes at 61 s.
    for (const TimeCase& c : {TimeCase{150, "1.5"}, TimeCase{200, "2"}, TimeCase{251, "3"},
                              TimeCase{5, "0"}, TimeCase{6100, "1:01"}}) {
        PackedTime time;
        time.SetHundredths(c.hundredths);
        EXPECT_EQ(MoveTimeText(time.GetWord()), SString(c.text)) << c.hundredths;
    }
    Sheet sheet(2);
    PackedTime time;
    time.SetHundredths(150);
    // Index 1 is the second ply, Black's first move. Its time is drawn last in the row, behind the
    // number and the two moves.
    sheet.game.body.mainLine.At(1).GetAnnotations()->SetTime(
        static_cast<std::int32_t>(time.GetWord()));
    sheet.Layout();
    const auto row = sheet.Row(0);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[3].text, "1.5");
    // Three characters of 4 pixels end 2 pixels before the cell's right edge. An x of 1000 lies
    // right of all columns and so selects Black's cell of the last one.
    EXPECT_EQ(row[3].x + 3 * 4, sheet.model->CellRect(0, 1000).right - 2) << "right-aligned";
}

TEST(ScoreSheetTest, MoveTextsTakeTheInterfaceLanguagesLetters) {
    // The letter tables are shared by the whole program, so copies are kept and put back at the
    // end. The checks between are EXPECTs, which let the test run on to the restore after a
    // failure.
    const LocalizedNotation notation = GetNotationLetters();
    const LocalizedNotation interface = GetInterfaceLetters();
    GetNotationLetters().SetEnglish();
    const char* german[] = {"K", "D", "S", "L", "T", "B"};
    // The kinds run from 1 to 6 in the order king, queen, knight, bishop, rook, pawn, while the
    // array starts at 0.
    for (int kind = 1; kind <= 6; ++kind)
        GetInterfaceLetters().Set(kind, SString(german[kind - 1]));
    // The lower-case b of bxc3 is a file and stays, while the B of Bb5 is a bishop and changes. A
    // figurine byte is no letter and passes through. Its literal is split because f and 3 are hex
    // digits and would otherwise belong to the escape.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"Nf3", "Sf3"},
                 {"Qxd8+", "Dxd8+"},
                 {"e8=Q#", "e8=D#"},
                 {"Rad1", "Tad1"},
                 {"O-O-O", "O-O-O"},
                 {"bxc3", "bxc3"},
                 {"Kh1!?", "Kh1!?"},
                 {"Bb5", "Lb5"},
                 {"\xA4"
                  "f3",
                  "\xA4"
                  "f3"}};
    for (const auto& c : cases)
        EXPECT_STREQ(LocalizeMoveText(SString(c.stored)).GetStr(), c.shown) << c.stored;
    GetNotationLetters() = notation;
    GetInterfaceLetters() = interface;
}

TEST(ScoreSheetTest, ClicksLeftAndRightOfTheColumns) {
    Sheet sheet(30, false, 400, 100);
    sheet.Layout();
    ASSERT_EQ(sheet.model->GetColumns(), 2);
    // Row 3 is the fourth move, so White's cell there is ply 2 * 3 + 1 = 7.
    sheet.model->ClickAt(3, -50);
    EXPECT_EQ(sheet.cursor.GetPly(), 7) << "left of the margin: first column, White's cell";
    // The second column starts behind the 40 plies of the first, so the cell hit has no move and
    // the cursor stops at the last ply, 30.
    sheet.model->ClickAt(2, 5000);
    EXPECT_EQ(sheet.cursor.GetPly(), 30) << "right of the columns: the last column, Black's "
                                            "cell of row 2 (ply 45) beyond the line's end";
    sheet.model->ClickAt(2, sheet.model->CellRect(2, 0).left + 1);
    EXPECT_EQ(sheet.cursor.GetPly(), 5);

    int row = 0;
    int x = 0;
    sheet.cursor.GotoPly(6);
    sheet.model->CurrentCell(row, x);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(sheet.model->CellRect(row, x),
              sheet.model->CellRect(2, sheet.model->CellRect(2, 0).right))
        << "Black's cell of the third row";
    // The page row has no cells, so any x in it gives an empty rectangle.
    EXPECT_TRUE(sheet.model->CellRect(sheet.model->GetRows(), 10).IsEmpty());
}

TEST(ScoreSheetTest, ThePageRowTurnsPages) {
    Sheet sheet(60, false, 200, 100);
    sheet.cursor.GotoPly(5);
    sheet.Layout();
    EXPECT_TRUE(sheet.model->ClickAt(20, 190));
    // Turning a page moves the cursor by one page size, 5 + 40 = 45, and keeps its place on the
    // page.
    EXPECT_EQ(sheet.cursor.GetPly(), 45);
    sheet.Layout();
    EXPECT_EQ(sheet.model->GetPageStart(), 40);
    EXPECT_TRUE(sheet.model->ClickAt(20, 0));
    EXPECT_EQ(sheet.cursor.GetPly(), 5);
    sheet.Layout();
    // On page one there is nothing to turn back to, and the call says so by returning false.
    EXPECT_FALSE(sheet.model->PreviousPage());
}

TEST(ScoreSheetTest, SteppingBackOntoThePreviousPageLaysOutAgain) {
    Sheet sheet(60, false, 200, 100);
    sheet.cursor.GotoPly(41);
    sheet.Layout();
    ASSERT_EQ(sheet.model->GetPageStart(), 40);
    EXPECT_FALSE(sheet.model->NeedsLayout()) << "ply 41 stands first on page two";
    sheet.cursor.GotoPly(40);
    // Layout has to be asked for when the cursor leaves the page backwards too, not only when it
    // runs past the end.
    EXPECT_TRUE(sheet.model->NeedsLayout()) << "ply 40 stands last on page one";
    sheet.Layout();
    EXPECT_EQ(sheet.model->GetPageStart(), 0);
    EXPECT_EQ(sheet.model->PageText(), SString("1 / 2"));
}

TEST(ScoreSheetTest, PreviousPageTellsThatItTurned) {
    Sheet sheet(60, false, 200, 100);
    sheet.cursor.GotoPly(45);
    sheet.Layout();
    EXPECT_TRUE(sheet.model->PreviousPage());
    EXPECT_EQ(sheet.cursor.GetPly(), 5);
}

TEST(ScoreSheetTest, TheMarkStandsOnWhitesFirstCellBeforeAnyMoveAndAfterWhitesFirst) {
    Sheet sheet(2);
    sheet.Layout();
    const NotationRect white = sheet.model->CellRect(0, 0);
    const NotationRect black = sheet.model->CellRect(0, white.right);
    // Ply 0 and ply 1 share White's first cell, since before any move there is no cell of its own
    // to mark. One layout serves all three plies.
    const std::pair<int, NotationRect> cases[] = {{0, white}, {1, white}, {2, black}};
    for (const auto& [ply, cell] : cases) {
        sheet.cursor.GotoPly(ply);
        int row = -1;
        int x = -1;
        sheet.model->CurrentCell(row, x);
        EXPECT_EQ(row, 0) << ply;
        EXPECT_EQ(sheet.model->CellRect(row, x), cell) << "ply " << ply;
    }
}

TEST(ScoreSheetTest, ThePageRowsRightHalfStartsAtItsMiddle) {
    Sheet sheet(60, false, 200, 100);
    sheet.cursor.GotoPly(45);
    sheet.Layout();
    // A column is 20 + 2 * 66 + 6 = 158 pixels wide, centred in 200 from x 21: its middle is 100.
    ASSERT_EQ(sheet.model->GetColumns(), 1);
    const int middle = 100;
    // The pixels 99 and 100 are neighbours on either side of the boundary, so an error of one
    // pixel in the middle would fail one of the two clicks.
    sheet.model->ClickAt(sheet.model->GetRows(), middle - 1);
    EXPECT_EQ(sheet.cursor.GetPly(), 5) << "left of the middle: back a page";
    sheet.Layout();
    sheet.model->ClickAt(sheet.model->GetRows(), middle);
    EXPECT_EQ(sheet.cursor.GetPly(), 45) << "at the middle: on a page";
}

// A pawn on a7 that promotes at once, each promotion of it in a line of its own.
struct PromotionSheet {
    PromotionSheet() : cursor(&game) {
        SetupPosition setup(SString("4k3/P7/8/8/8/8/8/K7 w - - 0 1"), kFenPieceLetters);
        cursor.SetupFromPosition(setup);
        setup.Free();
        std::unique_ptr<MoveList> list(cursor.position->NewMoveList(true, true));
        // The king on a1 has moves as well, so the list is filtered by the pawn's square. With
        // nothing to capture on b8, the pawn has only a7-a8 with its four promotions.
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->At(i).from == gamebuilders::Square("a7"))
                promotions.push_back(list->At(i));
    }
    void Add(int which, int mode) {
        const CompactMove& move = promotions.at(static_cast<std::size_t>(which));
        ASSERT_EQ(cursor.AddMove(move.from, move.to, move.promotion, mode), 0);
    }
    RZGame game;
    GameCursor cursor;
    std::vector<CompactMove> promotions;
};

// The two sibling lines agree in depth, ply and both squares of the move and differ only in the
// promoted piece. A sheet that compared only those would keep showing the old promotion.
TEST(ScoreSheetTest, AnotherPromotionOnTheSameSquaresLaysOutAgain) {
    PromotionSheet line;
    ASSERT_EQ(line.promotions.size(), 4u);
    line.Add(0, GameCursor::kModeOverwrite);
    line.cursor.GotoPly(0);
    // Mode 0 adds the move beside the existing one as a variation, where overwriting would replace
    // it. Stepping back returns to the branching point, so the next promotion becomes a second
    // variation of the same move.
    line.Add(1, 0);
    line.cursor.Back(true);
    line.Add(2, 0);
    line.cursor.Back(true);
    ASSERT_EQ(line.cursor.VariationsAt(0), 2);
    ASSERT_EQ(line.cursor.EnterVariation(0), 0);
    line.cursor.GotoEnd();

    ScoreSheetNotation sheet(std::make_unique<FixedSheetPainter>(), line.cursor);
    sheet.SetWidth(200);
    sheet.SetHeight(400);
    sheet.SetLineHeight(14);
    sheet.Clear();
    sheet.Layout(false);
    EXPECT_FALSE(sheet.NeedsLayout()) << "the same promotion in the same line";

    line.cursor.GotoPly(0);
    // The first variation has to be left before its sibling can be entered, because variations are
    // numbered from the parent line.
    line.cursor.LeaveVariation();
    ASSERT_EQ(line.cursor.EnterVariation(1), 0);
    line.cursor.GotoEnd();
    ASSERT_EQ(line.cursor.GetDepth(), 1);
    EXPECT_TRUE(sheet.NeedsLayout()) << "the sibling line promotes to another piece";
}

} // namespace
