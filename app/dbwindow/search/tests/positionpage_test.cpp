// The search page for positions: the pattern boards' lists, the motif board's geometry and
// clicks, the three boards kept across switches, the move range written back, mirrors, and
// copy board from a game's position.
#include "app/dbwindow/search/cpositiondialog.h"

#include "app/chess/board.h"
#include "app/chess/classicalposition.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/motivboardwindow.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/window/zwinit.h"

#include <functional>

namespace {

using namespace plat;

constexpr std::uint8_t kWhiteKnight = 3;
constexpr std::uint8_t kBlackRook = 5 + PatternBoard::kBlack;

TEST(PatternBoardTest, AFifthPieceDropsTheFirstAndRepeatsAreKeptOnce) {
    PatternBoard board;
    for (std::uint8_t piece : {1, 2, 3, 4})
        board.AddPiece(27, piece);
    board.AddPiece(27, 3);
    EXPECT_EQ(board.Count(27), 4);
    board.AddPiece(27, 5);
    ASSERT_EQ(board.Count(27), 4);
    EXPECT_EQ(board.Entry(27, 0), 2);
    EXPECT_EQ(board.Entry(27, 3), 5);
    board.RemoveEntry(27, 1);
    EXPECT_EQ(board.Count(27), 3);
    EXPECT_EQ(board.Entry(27, 1), 4);
    EXPECT_EQ(board.SquaresOf(4), std::uint64_t{1} << 27);
    board.AddToSquares(0x81, kBlackRook);
    EXPECT_EQ(board.SquaresOf(kBlackRook), 0x81u);
    board.Clear();
    EXPECT_TRUE(board.IsEmpty());
}

// The board's edges and a square's list: a1 and h8 take pieces, squares off the board and the
// empty piece do not; an entry goes only from a listed position, the first and the last included.
TEST(PatternBoardTest, OnlySquaresOnTheBoardAndListedEntriesChange) {
    PatternBoard board;
    board.AddPiece(0, kWhiteKnight);
    board.AddPiece(63, kBlackRook);
    board.AddPiece(-1, kWhiteKnight);
    board.AddPiece(64, kWhiteKnight);
    board.AddPiece(27, 0);
    EXPECT_EQ(board.SquaresOf(kWhiteKnight), std::uint64_t{1});
    EXPECT_EQ(board.SquaresOf(kBlackRook), std::uint64_t{1} << 63);
    EXPECT_EQ(board.Count(27), 0);
    for (std::uint8_t piece : {1, 2, 4})
        board.AddPiece(0, piece); // a1: knight, 1, 2, 4
    board.AddPiece(1, 6);         // a2, beside the full a1
    EXPECT_EQ(board.SquaresOf(6), std::uint64_t{1} << 1);
    board.RemoveEntry(0, -1);
    board.RemoveEntry(0, 4);
    board.RemoveEntry(-1, 0);
    board.RemoveEntry(64, 0);
    ASSERT_EQ(board.Count(0), 4);
    board.RemoveEntry(0, 3);
    board.RemoveEntry(0, 0);
    ASSERT_EQ(board.Count(0), 2);
    EXPECT_EQ(board.Entry(0, 0), 1);
    EXPECT_EQ(board.Entry(0, 1), 2);
    board.RemoveEntry(63, 0);
    EXPECT_EQ(board.Count(63), 0);
}

struct HitCase {
    const char* name;
    int x;
    int y;
    int square;
    int quadrant;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class MotivHitTest : public ::testing::TestWithParam<HitCase> {};

// Squares of 40 pixels: a1 bottom left, h8 top right; quadrants 0 and 1 on the left half.
TEST_P(MotivHitTest, FindsTheSquareAndQuadrant) {
    const MotivBoardWindow::Hit hit =
        MotivBoardWindow::HitTest(Point(GetParam().x, GetParam().y), 40);
    EXPECT_EQ(hit.square, GetParam().square);
    EXPECT_EQ(hit.quadrant, GetParam().quadrant);
}

INSTANTIATE_TEST_SUITE_P(
    Points, MotivHitTest,
    ::testing::Values(HitCase{"A1TopLeft", 5, 285, 0, 0}, HitCase{"A1BottomLeft", 5, 315, 0, 1},
                      HitCase{"A1TopRight", 25, 285, 0, 2},
                      HitCase{"H8BottomRight", 315, 35, 63, 3}, HitCase{"E4", 170, 170, 35, 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(MotivGeometryTest, SquaresAreEvenAndFitTheArea) {
    EXPECT_EQ(MotivBoardWindow::SquareSizeFor(326, 400), 38);
    EXPECT_EQ(MotivBoardWindow::SquareSizeFor(400, 339), 40);
    EXPECT_EQ(MotivBoardWindow::SquareSizeFor(200, 200) % 2, 0);
}

class PositionPageTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        CPositionDialog::SetGamePositionSource({});
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // Runs the search mask on the mask with the script on its position page; true on OK.
    bool Run(GameSearchMask& mask, const std::function<void(CPositionDialog&, HWND)>& script) {
        CSearchMask dialog(nullptr, mask, SString("Search"), false);
        driver.Arm([&](HWND window) {
            ClickCheck(window, CSearchMask::kCheckPosition);
            script(dialog.GetPositionPage(), window);
        });
        return dialog.DoModal() == IDOK;
    }
    // The pixel point of a square's quadrant on the motif board.
    static Point At(const MotivBoardWindow& board, int square, int quadrant) {
        const int s = board.GetSquareSize();
        return Point((square / 8) * s + (quadrant / 2) * s / 2 + s / 4,
                     (7 - square % 8) * s + (quadrant % 2) * s / 2 + s / 4);
    }
    static void Select(CPositionDialog& page, int button) {
        ModalDialogDriver::Click(page.m_hWnd, button);
    }
};

// Look for: a click places the piece, a second click empties the square; or: four pieces a
// square, Ctrl takes the quadrant's entry, the right button the other colour; the boards keep
// their contents across the radio switches and go into the mask on OK.
TEST_F(PositionPageTest, TheBoardsAreDrawnWithTheMouseAndKept) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CPositionDialog& page, HWND window) {
        MotivBoardWindow& board = *page.GetMotivBoard();
        Select(page, CPositionDialog::kWhitePieces[2]); // knight
        board.EditAt(At(board, 12, 0), false, false);   // b5
        board.EditAt(At(board, 20, 0), false, false);   // c5
        board.EditAt(At(board, 20, 0), false, false);
        EXPECT_EQ(page.GetBoard(CPositionDialog::LookForBoard).Count(20), 0);
        EXPECT_EQ(page.GetBoard(CPositionDialog::LookForBoard).Entry(12, 0), kWhiteKnight);
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckPosition));

        ClickCheck(page.m_hWnd, CPositionDialog::kOr);
        Select(page, CPositionDialog::kBlackPieces[4]); // rook
        board.EditAt(At(board, 36, 0), false, false);
        Select(page, CPositionDialog::kWhitePieces[1]); // queen
        board.EditAt(At(board, 36, 0), false, false);
        board.EditAt(At(board, 36, 0), false, true);    // the right button: a black queen
        Select(page, CPositionDialog::kWhitePieces[6]); // joker
        board.EditAt(At(board, 36, 0), false, false);
        board.EditAt(At(board, 36, 0), false, true);
        const PatternBoard& orBoard = page.GetBoard(CPositionDialog::OrBoard);
        ASSERT_EQ(orBoard.Count(36), 4);
        EXPECT_EQ(orBoard.Entry(36, 0), 2);          // the rook was dropped
        board.EditAt(At(board, 36, 2), true, false); // Ctrl: the third entry goes
        EXPECT_EQ(orBoard.Count(36), 3);
        ClickCheck(page.m_hWnd, CPositionDialog::kMirrorHorizontal);
        ClickCheck(page.m_hWnd, CPositionDialog::kMirrorVertical);
        board.EditAt(At(board, 45, 0), false, false);
        Screenshot(window, "search-mask-positions");

        ClickCheck(page.m_hWnd, CPositionDialog::kNot);
        ClickCheck(page.m_hWnd, CPositionDialog::kLookFor);
        EXPECT_EQ(page.GetBoard(CPositionDialog::LookForBoard).Entry(12, 0), kWhiteKnight);
        EXPECT_EQ(page.GetBoard(CPositionDialog::OrBoard).Count(36), 3);
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.positionOn, 1);
    const PositionPattern::Group& group = mask.position.groups[0];
    EXPECT_EQ(group[PositionPattern::WhiteLookFor][3], std::uint64_t{1} << 12);
    EXPECT_EQ(group[PositionPattern::BlackOr][2], std::uint64_t{1} << 36);
    EXPECT_EQ(mask.position.coloursSwapped, 1);
    EXPECT_EQ(mask.position.filesMirrored, 1);
}

struct MirrorCase {
    const char* name;
    std::int16_t coloursSwapped;
    std::int16_t filesMirrored;
    std::uint8_t sacrificeOnly;
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << c.name;
}

class PositionMirrorTest : public PositionPageTest,
                           public ::testing::WithParamInterface<MirrorCase> {};

// A mask's mirrors and its sacrifices-only flag show each on its own box, and the page opens on the
// board to look for.
TEST_P(PositionMirrorTest, AStoredFlagShowsOnItsOwnBox) {
    const MirrorCase& c = GetParam();
    GameSearchMask mask;
    mask.position.coloursSwapped = c.coloursSwapped;
    mask.position.filesMirrored = c.filesMirrored;
    mask.position.sacrificeOnly = c.sacrificeOnly;
    Run(mask, [&](CPositionDialog& page, HWND window) {
        EXPECT_EQ(Checked(page.m_hWnd, CPositionDialog::kMirrorHorizontal), c.coloursSwapped != 0);
        EXPECT_EQ(Checked(page.m_hWnd, CPositionDialog::kMirrorVertical), c.filesMirrored != 0);
        EXPECT_EQ(Checked(page.m_hWnd, CPositionDialog::kSacrifice), c.sacrificeOnly != 0);
        EXPECT_TRUE(Checked(page.m_hWnd, CPositionDialog::kLookFor));
        EXPECT_FALSE(Checked(page.m_hWnd, CPositionDialog::kNot));
        EXPECT_FALSE(Checked(page.m_hWnd, CPositionDialog::kOr));
        ModalDialogDriver::Click(window, IDCANCEL);
    });
}

INSTANTIATE_TEST_SUITE_P(Mirrors, PositionMirrorTest,
                         ::testing::Values(MirrorCase{"ColoursSwapped", 1, 0, 0},
                                           MirrorCase{"FilesMirrored", 0, 1, 0},
                                           MirrorCase{"SacrificesOnly", 0, 0, 1}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) {
                             return info.param.name;
                         });

// With empty boards, sacrifices only is a criterion of its own: ticked it switches the group
// on, a mirror alone switches it off.
TEST_F(PositionPageTest, SacrificesAloneSwitchTheGroupOnAndAMirrorAloneDoesNot) {
    GameSearchMask mask;
    Run(mask, [](CPositionDialog& page, HWND window) {
        ClickCheck(page.m_hWnd, CPositionDialog::kSacrifice);
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckPosition));
        ClickCheck(page.m_hWnd, CPositionDialog::kSacrifice);
        ClickCheck(page.m_hWnd, CPositionDialog::kMirrorHorizontal);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckPosition));
        ModalDialogDriver::Click(window, IDCANCEL);
    });
}

struct MoveRangeCase {
    const char* name;
    const char* first;
    const char* length;
    const char* last;
    int storedFirst;
    int storedLength;
    int storedLast;
};

void PrintTo(const MoveRangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PositionRangeTest : public PositionPageTest,
                          public ::testing::WithParamInterface<MoveRangeCase> {};

TEST_P(PositionRangeTest, IsWrittenBackInOrder) {
    const MoveRangeCase& c = GetParam();
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [&](CPositionDialog& page, HWND window) {
        page.GetMotivBoard()->EditAt(At(*page.GetMotivBoard(), 12, 0), false, false);
        Type(page.m_hWnd, CPositionDialog::kFirst, c.first);
        Type(page.m_hWnd, CPositionDialog::kLength, c.length);
        Type(page.m_hWnd, CPositionDialog::kLast, c.last);
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.position.firstMove, c.storedFirst);
    EXPECT_EQ(mask.position.length, c.storedLength);
    EXPECT_EQ(mask.position.lastMove, c.storedLast);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PositionRangeTest,
    ::testing::Values(MoveRangeCase{"LastBeforeFirst", "10", "2", "5", 10, 2, 11},
                      MoveRangeCase{"ZeroLength", "3", "0", "20", 3, 1, 20},
                      MoveRangeCase{"ZeroFirst", "0", "1", "0", 1, 1, 2}),
    [](const ::testing::TestParamInfo<MoveRangeCase>& info) { return info.param.name; });

// Copy board at ply 20: the position to look for, jokers of both colours on every empty square
// of the not board, moves 9 to 12, length 1.
TEST_F(PositionPageTest, CopyBoardTakesTheGamesPosition) {
    CPositionDialog::SetGamePositionSource([](Board& board, int& ply) {
        ClassicalPosition start;
        start.SetStartPosition();
        board = start.GetBoard();
        ply = 20;
        return true;
    });
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CPositionDialog& page, HWND window) {
        ModalDialogDriver::Click(page.m_hWnd, CPositionDialog::kCopyBoard);
        const PatternBoard& lookFor = page.GetBoard(CPositionDialog::LookForBoard);
        const PatternBoard& notBoard = page.GetBoard(CPositionDialog::NotBoard);
        EXPECT_EQ(lookFor.Entry(0, 0), 5);                        // a1: white rook
        EXPECT_EQ(lookFor.Entry(7, 0), 5 + PatternBoard::kBlack); // a8: black rook
        EXPECT_EQ(lookFor.Count(3), 0);
        ASSERT_EQ(notBoard.Count(3), 2);
        EXPECT_EQ(notBoard.Entry(3, 0), PatternBoard::kJoker);
        EXPECT_EQ(notBoard.Entry(3, 1), PatternBoard::kJoker + PatternBoard::kBlack);
        EXPECT_EQ(notBoard.Count(0), 0);
        EXPECT_EQ(Text(page.m_hWnd, CPositionDialog::kFirst), "9");
        EXPECT_EQ(Text(page.m_hWnd, CPositionDialog::kLast), "12");
        EXPECT_EQ(Text(page.m_hWnd, CPositionDialog::kLength), "1");
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckPosition));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.positionOn, 1);
    EXPECT_EQ(mask.position.firstMove, 9);
    EXPECT_EQ(mask.position.lastMove, 12);
}

} // namespace
