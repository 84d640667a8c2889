// The multi-board area: the grid it chooses for a number of cells in a content area (a table),
// the one cell at the top, the maximized cell, and on a real area the hidden cells of a
// maximized area without selection, the captions too narrow to show, the selection frame's
// width, the strips a deselected cell gets back and the selection after removing a board that no
// cell holds; the display flags of a board; the background after a design change.
#include "app/playwindow/multiwatch/multiboardarea.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/core/events/appevent.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/window/tests/pumpandpaint.h"
#include "framework/window/tooltip.h"
#include "platform/controls/tooltipcontrol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

const Color kYellowFrame = RgbColor(255, 255, 0);

struct GridCase {
    const char* name;
    int cells;
    Size content;
    int side;
    std::vector<Point> places;
};

std::ostream& operator<<(std::ostream& out, const GridCase& grid) {
    return out << grid.cells << " cells in " << grid.content.Width() << " x "
               << grid.content.Height();
}

class MultiBoardGridTable : public testing::TestWithParam<GridCase> {};

TEST_P(MultiBoardGridTable, PlacesTheCellsInEqualSquares) {
    const GridCase& grid = GetParam();
    const std::vector<CRectangle> places =
        MultiBoardArea::PlaceCells(grid.cells, Point(0, 0), grid.content);
    ASSERT_EQ(places.size(), grid.places.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        EXPECT_EQ(places[k].TopLeft(), grid.places[k]) << "cell " << k;
        EXPECT_EQ(places[k].GetSize(), Size(grid.side, grid.side)) << "cell " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, MultiBoardGridTable,
    testing::Values(
        // One row: gaps 2 across and 1 down.
        GridCase{"ThreeInAWideStrip",
                 3,
                 Size(600, 200),
                 197,
                 {Point(2, 1), Point(201, 1), Point(400, 1)}},
        GridCase{"ThreeInATallStrip",
                 3,
                 Size(200, 600),
                 197,
                 {Point(1, 2), Point(1, 201), Point(1, 400)}},
        // The equal candidate of two rows does not replace the row.
        GridCase{
            "TwoInASquareSideBySide", 2, Size(500, 500), 247, {Point(2, 126), Point(251, 126)}},
        // Three columns of two rows, filled column by column.
        GridCase{"FiveInThreeColumns",
                 5,
                 Size(800, 600),
                 263,
                 {Point(2, 24), Point(2, 311), Point(267, 24), Point(267, 311), Point(532, 24)}},
        // One cell touches the top and is centred across only.
        GridCase{"OneAtTheTop", 1, Size(400, 300), 297, {Point(51, 0)}},
        GridCase{"NoneWithoutCells", 0, Size(400, 300), 0, {}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(MultiBoardGrid, TheMaximizedCellIsCentredAndFiveSmallerThanTheShorterSide) {
    const CRectangle place = MultiBoardArea::PlaceMaximized(Size(800, 600));
    EXPECT_EQ(place.TopLeft(), Point(102, 2));
    EXPECT_EQ(place.GetSize(), Size(595, 595));
    EXPECT_EQ(MultiBoardArea::ChooseGrid(5, 800, 600).columns, 3);
    EXPECT_EQ(MultiBoardArea::ChooseGrid(5, 800, 600).rows, 2);
}

class MultiBoardAreaTest : public GameWinTest {
protected:
    void TearDown() override {
        area.reset();
        GameWinTest::TearDown();
    }
    MultiBoardArea& MakeArea(int cells, const Size& size, bool withIndicator = false) {
        area = std::make_unique<MultiBoardArea>(
            host.get(), Link(), Link(), Link(), Link(),
            std::make_unique<MultiBoardOptions>(MultiBoardOptions{withIndicator, 400, true}));
        area->SetPosSizePixel(Point(0, 0), size);
        area->AddCells(cells);
        area->Show();
        area->ArrangeContent();
        ardenix_testing::PumpAndPaint();
        return *area;
    }
    std::unique_ptr<MultiBoardArea> area;
};

TEST_F(MultiBoardAreaTest, AMaximizedAreaWithoutSelectionHidesEveryCell) {
    MultiBoardArea& boards = MakeArea(3, Size(900, 400));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boards.GetCell(i)->IsVisible()) << i;
    boards.ToggleMaximized();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(boards.GetCell(i)->IsVisible()) << i;
    // Selecting a cell lays the maximized area out with that cell alone.
    boards.SelectCell(1);
    EXPECT_TRUE(boards.GetCell(1)->IsVisible());
    EXPECT_FALSE(boards.GetCell(0)->IsVisible());
    EXPECT_EQ(boards.GetSelectedBoard(), boards.GetCell(1)->GetBoard());
    boards.ClearMaximized();
    EXPECT_FALSE(boards.IsMaximized());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boards.GetCell(i)->IsVisible()) << i;
    // Clearing an area that is not maximized keeps the grid.
    boards.ClearMaximized();
    EXPECT_FALSE(boards.IsMaximized());
    EXPECT_TRUE(boards.GetCell(2)->IsVisible());
}

// Each cell has its indicator lamp when the area's owner asks for lamps, and none otherwise.
TEST_F(MultiBoardAreaTest, TheCellsHaveIndicatorLampsOnlyWhenTheOwnerAsks) {
    for (const bool lamps : {false, true}) {
        SCOPED_TRACE(lamps ? "WithLamps" : "WithoutLamps");
        MultiBoardArea& boards = MakeArea(2, Size(600, 400), lamps);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(boards.GetCell(i)->GetIndicator() != nullptr, lamps) << i;
    }
}

// Turning a cell turns its board, to Black's side and back.
TEST_F(MultiBoardAreaTest, FlippingACellTurnsItsBoardBothWays) {
    MultiBoardArea& boards = MakeArea(1, Size(600, 400));
    MultiBoardItemWin* cell = boards.GetCell(0);
    ASSERT_NE(cell->GetBoard(), nullptr);
    ASSERT_FALSE(cell->GetBoard()->IsFlipped());
    for (const bool flipped : {true, false}) {
        SCOPED_TRACE(flipped ? "ToBlack" : "BackToWhite");
        cell->SetFlipped(flipped);
        EXPECT_EQ(cell->IsFlipped(), flipped);
        EXPECT_EQ(cell->GetBoard()->IsFlipped(), flipped);
    }
}

// With the optional parts shown, a caption's tool tip is its long form, or the caption itself
// when there is none.
TEST_F(MultiBoardAreaTest, ACaptionsToolTipIsItsLongFormOrTheCaption) {
    LayoutParams* layout = GetLayoutSettings();
    FrameParams* frameSettings = GetFrameSettings();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(frameSettings, nullptr);
    layout->optionalPane = true;
    frameSettings->life = 0;
    MultiBoardArea& boards = MakeArea(1, Size(600, 400));
    CenteredText* caption = boards.GetCell(0)->GetCaption();
    const auto tip = [caption] {
        char text[80] = "(nothing)";
        plat::TOOLINFOA info;
        info.hwnd = caption->GetHWND();
        info.uId = 0;
        info.lpszText = text;
        EXPECT_NE(caption->GetPToolTip(), nullptr);
        if (caption->GetPToolTip())
            plat::SendMessage(caption->GetPToolTip()->GetHWND(), plat::TTM_GETTEXTA, 0,
                              reinterpret_cast<plat::LPARAM>(&info));
        return std::string(text);
    };
    boards.GetCell(0)->SetCaption(SString("Orlanda-Grimbald"), SString("Orlanda,Anna-Grimbald"));
    EXPECT_EQ(tip(), "Orlanda,Anna-Grimbald");
    boards.GetCell(0)->SetCaption(SString("Maren-Vesna"), SString());
    EXPECT_EQ(tip(), "Maren-Vesna");
}

TEST_F(MultiBoardAreaTest, CaptionsOfFiftyPixelsOrLessAreHidden) {
    MultiBoardArea& boards = MakeArea(12, Size(640, 300));
    MultiBoardItemWin* small = boards.GetCell(0);
    EXPECT_LE(small->GetCaption()->GetOutputSizePixel().Width(),
              MultiBoardItemWin::kNarrowestCaption);
    EXPECT_FALSE(small->GetCaption()->IsVisible());
    boards.ResetCells(1);
    boards.ArrangeContent();
    ardenix_testing::PumpAndPaint();
    EXPECT_GT(boards.GetCell(0)->GetCaption()->GetOutputSizePixel().Width(),
              MultiBoardItemWin::kNarrowestCaption);
    EXPECT_TRUE(boards.GetCell(0)->GetCaption()->IsVisible());
}

TEST_F(MultiBoardAreaTest, TheSelectionFrameIsOnePixelOnBoardsNarrowerThan250) {
    EXPECT_EQ(MultiBoardItemWin::FrameThickness(249), 1);
    EXPECT_EQ(MultiBoardItemWin::FrameThickness(250), 2);
    MultiBoardArea& boards = MakeArea(2, Size(900, 500));
    boards.SelectCell(0);
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(boards.GetCell(0)->IsSelected());
    EXPECT_FALSE(boards.GetCell(1)->IsSelected());
    EXPECT_EQ(boards.GetCell(0)->GetFrameThickness(), 2);
}

TEST_F(MultiBoardAreaTest, ADeselectedCellGetsTheStripsUnderItsFrameBack) {
    MultiBoardArea& boards = MakeArea(2, Size(900, 500));
    MultiBoardItemWin* cell = boards.GetCell(0);
    ASSERT_TRUE(cell->HasFrameStrips());
    const Color before = cell->GetPixel(Point(0, 0));
    ASSERT_NE(before, kYellowFrame);

    boards.SelectCell(0);
    EXPECT_TRUE(ardenix_testing::PaintUntil([&] { return cell->IsFrameDrawn(); }))
        << "the frame is drawn once its timer ran";
    EXPECT_EQ(cell->GetPixel(Point(0, 0)), kYellowFrame);
    // A drawn frame is never taken for the cell's own pixels.
    cell->CaptureFrameStrips();

    boards.SelectCell(-1);
    EXPECT_TRUE(ardenix_testing::PaintUntil([&] { return !cell->IsFrameDrawn(); }))
        << "the frame goes once its timer ran";
    EXPECT_TRUE(cell->HasFrameStrips());
    EXPECT_EQ(cell->GetPixel(Point(0, 0)), before);
    EXPECT_EQ(cell->GetPixel(Point(cell->GetOutputSizePixel().Width() - 1, 10)), before);
}

TEST_F(MultiBoardAreaTest, RemovingABoardNoCellHoldsStillSelectsTheFirstCell) {
    MultiBoardArea& boards = MakeArea(3, Size(900, 400));
    boards.SelectCell(2);
    boards.RemoveCell(nullptr);
    EXPECT_EQ(boards.GetBoardCount(), 3);
    EXPECT_TRUE(boards.GetCell(0)->IsSelected());
    EXPECT_EQ(boards.IndexOfBoard(nullptr), -1);
    MultiBoardItemWin* first = boards.GetCell(0);
    MultiBoardItemWin* third = boards.GetCell(2);
    boards.RemoveCell(boards.GetCell(1)->GetBoard());
    ASSERT_EQ(boards.GetBoardCount(), 2);
    EXPECT_EQ(boards.GetCell(0), first);
    EXPECT_EQ(boards.GetCell(1), third);
}

TEST_F(MultiBoardAreaTest, AttentionOffRestoresTheCaption) {
    MultiBoardArea& boards = MakeArea(1, Size(600, 400));
    MultiBoardItemWin* cell = boards.GetCell(0);
    cell->SetCaption(SString("Orlanda-Grimbald"), SString());
    cell->ShowCaptionState(RgbColor(255, 0, 0), SString("MUST RESTART"));
    EXPECT_EQ(cell->GetCaption()->GetText(), SString("MUST RESTART"));
    cell->RestoreCaption();
    EXPECT_EQ(cell->GetCaption()->GetText(), SString("Orlanda-Grimbald"));
}

// A board's display flags: bit 0 or bit 27 takes the user's moves, bit 6 draws the marks and
// bit 27 drags piece pictures; each on alone and all off.
TEST_F(MultiBoardAreaTest, TheDisplayFlagsSwitchTheBoardsInputMarksAndDragPictures) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool input;
        bool marks;
        bool drag;
    };
    const Case cases[] = {
        {"None", 0u, false, false, false},
        {"MovesOnly", 0x1u, true, false, false},
        {"MarksOnly", 0x40u, false, true, false},
        {"DragPictures", 0x8000000u, true, false, true},
        {"OwnBoard", 0x0ACDD9FFu, true, true, true},
    };
    MultiBoardArea& boards = MakeArea(1, Size(600, 400));
    BoardWindow2D* board = boards.GetCell(0)->GetBoard();
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boards.SetBoardDisplayFlags(0, c.flags);
        EXPECT_EQ(board->inputEnabled, c.input);
        EXPECT_EQ(board->marksEnabled, c.marks);
        EXPECT_EQ(board->HasDragImages(), c.drag);
    }
}

// A design change of the board looks or of the background paints the area and its cells in the
// settings' background and their captions in it lightened by 90 %; a design change of other
// things, or another event with those flags, keeps the background they have.
TEST_F(MultiBoardAreaTest, ADesignChangeOfTheBackgroundRepaintsTheAreaAndItsCells) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t word;
        Color colour;
        Color caption;
        bool follows;
    };
    const Case cases[] = {
        {"AnotherEvent", InGridWindow::kDesignChangeKind + 1, MultiBoardArea::kBackgroundChanged,
         RgbColor(200, 0, 0), RgbColor(249, 229, 229), false},
        {"OtherDesignFlags", InGridWindow::kDesignChangeKind, 0x10, RgbColor(0, 0, 200),
         RgbColor(229, 229, 249), false},
        {"Background", InGridWindow::kDesignChangeKind, MultiBoardArea::kBackgroundChanged,
         RgbColor(0, 96, 0), RgbColor(229, 239, 229), true},
        {"BoardLooks", InGridWindow::kDesignChangeKind, MultiBoardArea::kBoardLooksChanged,
         RgbColor(96, 0, 96), RgbColor(239, 229, 239), true},
    };
    MultiBoardArea& boards = MakeArea(2, Size(900, 500));
    MultiBoardItemWin* cell = boards.GetCell(0);
    ASSERT_GT(cell->GetPosPixel().X(), 0) << "the area's own pixels show left of the first cell";
    CenteredText* caption = cell->GetCaption();
    Color area = boards.GetPixel(Point(0, 0));
    Color inCell = cell->GetPixel(Point(0, 0));
    Color inCaption = caption->GetPixel(Point(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(area, c.colour);
        ASSERT_NE(inCell, c.colour);
        board.backgroundTexture = Texture(c.colour);
        AppEvent event(c.kind, c.word);
        boards.OnAppEvent(event);
        ardenix_testing::PumpAndPaint();
        if (c.follows) {
            area = inCell = c.colour;
            inCaption = c.caption;
        }
        EXPECT_EQ(boards.GetPixel(Point(0, 0)), area);
        EXPECT_EQ(cell->GetPixel(Point(0, 0)), inCell);
        EXPECT_EQ(caption->GetPixel(Point(0, 0)), inCaption);
    }
}

} // namespace
