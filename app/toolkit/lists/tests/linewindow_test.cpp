// The mouse on the body of a list: presses, drags and releases select rows, Ctrl toggles,
// double clicks activate lines; after each step the body shows exactly a fresh paint.
#include "app/toolkit/lists/tests/listtesthelpers.h"

namespace {

// Both styles are needed for drags that select a range of rows. Without a horizontal bar MakeList
// adds no extra height, so a list made for 20 rows shows rows 0 to 19 and ends right below row 19.
constexpr std::uint32_t kMouseRowStyle = ListStyleMultiSelect | ListStyleRowCursor;

using LineWindowTest = ListTest;

// The range is anchored at the pressed row: each pressed move selects from row 2 to the row under
// the pointer, so going back from row 4 to row 3 drops row 4 again.
TEST_F(LineWindowTest, PressDragAndReleaseSelectARange) {
    auto list = MakeList(kMouseRowStyle, 100, 20);
    ListCallCounter pressed;
    ListCallCounter clicked;
    list->mousePressedLink = pressed.MakeLink();
    list->lineClickedLink = clicked.MakeLink();
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 2));
    EXPECT_EQ(list->GetCursorRow(), 2);
    EXPECT_EQ(SelectionText(*list), "2");
    // Both links have been called once by the press itself; no release has been sent yet.
    EXPECT_EQ(pressed.calls, 1);
    EXPECT_EQ(clicked.calls, 1);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, RowY(*list, 4));
    EXPECT_EQ(SelectionText(*list), "2..4");
    EXPECT_EQ(list->GetCursorRow(), 4);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, RowY(*list, 3));
    EXPECT_EQ(SelectionText(*list), "2..3") << "moving back gives rows up";
    EXPECT_TRUE(ShowsFreshPaint(*list));
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 3));
    EXPECT_EQ(SelectionText(*list), "2..3") << "an extended selection stays";
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

TEST_F(LineWindowTest, DraggingSidewaysOnTheLastRowScrollsDown) {
    // Two lists one after the other: the second one's body is likely to take the memory of the
    // first, whose last mouse move was sideways on the last row; a new body starts from the
    // top-left corner all the same.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first list" : "second list");
        auto list = MakeList(kMouseRowStyle, 100, 20);
        Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 17));
        // The middle of row 19, the last one shown: low enough in the row for a sideways move to
        // scroll.
        const int lastRowY = 19 * list->GetLineHeight() + list->GetLineHeight() / 2;
        // This move goes two rows down and not at all sideways, so it only extends the selection.
        // It also sets the position from which the next move is measured.
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, lastRowY);
        EXPECT_EQ(list->GetTopLine(), 0) << "mostly downwards: no scroll";
        // Now 20 pixels sideways and none down, which scrolls by one line.
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 30, lastRowY);
        EXPECT_EQ(list->GetTopLine(), 1);
        EXPECT_EQ(list->GetCursorRow(), 19);
        EXPECT_EQ(SelectionText(*list), "16..19");
        EXPECT_TRUE(ShowsFreshPaint(*list));
        Mouse(*list, plat::WM_LBUTTONUP, 0, 30, lastRowY);
    }
}

// A move of one pixel from the last one is a tremble, not a drag; two pixels drag: down into
// the next row, and sideways on the last row, which scrolls.
TEST_F(LineWindowTest, APressedMoveDragsFromTwoPixelsOn) {
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        auto list = MakeList(kMouseRowStyle, 100, 20);
        // The lowest pixel of row 2, so that a single pixel more already lies in row 3. With a
        // line height of 16 this is y 47, and 48 belongs to row 3; a selection still at "2" after
        // one pixel is thus due to the distance, not to the row.
        const int lastOfRowTwo = 3 * list->GetLineHeight() - 1;
        Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, lastOfRowTwo);
        // A new body measures its first move from the top-left corner, which would count as a long
        // drag. This move to the pressed point makes the next one exactly `step` pixels long.
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, lastOfRowTwo);
        ASSERT_EQ(SelectionText(*list), "2");
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, lastOfRowTwo + step);
        EXPECT_EQ(SelectionText(*list), step == 1 ? "2" : "2..3");
        EXPECT_TRUE(ShowsFreshPaint(*list));
        Mouse(*list, plat::WM_LBUTTONUP, 0, 10, lastOfRowTwo + step);

        auto sideways = MakeList(kMouseRowStyle, 100, 20);
        const int lastRowY = RowY(*sideways, 19);
        Mouse(*sideways, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, lastRowY);
        // Measured from the corner, this first move is mostly downwards and must not scroll; after
        // it only the sideways step counts.
        Mouse(*sideways, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, lastRowY);
        ASSERT_EQ(sideways->GetTopLine(), 0);
        Mouse(*sideways, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10 + step, lastRowY);
        EXPECT_EQ(sideways->GetTopLine(), step == 1 ? 0 : 1);
        Mouse(*sideways, plat::WM_LBUTTONUP, 0, 10 + step, lastRowY);
    }
}

// Sideways on the last row scrolls only below its first quarter; a drag below the last row
// selects nothing more.
TEST_F(LineWindowTest, TheLastRowScrollsBelowItsFirstQuarterAndNothingBelowItIsSelected) {
    for (int below : {0, 1}) {
        SCOPED_TRACE(below);
        auto list = MakeList(kMouseRowStyle, 100, 20);
        const int height = list->GetLineHeight();
        // The last y that does not scroll. With a line height of 16 it is 19 * 16 + 4 = 308, and
        // 309 scrolls.
        const int quarter = 19 * height + height / 4;
        Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 17));
        // Slightly above the quarter but still in row 19, so that the next move goes 20 pixels
        // sideways and only 3 or 4 down.
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, quarter - 3);
        ASSERT_EQ(SelectionText(*list), "17..19");
        Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 30, quarter + below);
        // `below` doubles as the expected top line: 0 on the quarter itself, 1 a pixel further
        // down.
        EXPECT_EQ(list->GetTopLine(), below);
        Mouse(*list, plat::WM_LBUTTONUP, 0, 30, quarter + below);
    }
    auto list = MakeList(kMouseRowStyle, 100, 20);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 17));
    Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, RowY(*list, 18));
    ASSERT_EQ(SelectionText(*list), "17..18");
    // Row 20 lies just below the body. The pointer jumps there from row 18, and row 19, which it
    // passed over, is not filled in either.
    Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, RowY(*list, 20));
    EXPECT_EQ(SelectionText(*list), "17..18");
    EXPECT_EQ(list->GetTopLine(), 0);
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 20));
}

TEST_F(LineWindowTest, AClickInAMultiRowSelectionKeepsItUntilTheRelease) {
    auto list = MakeList(kMouseRowStyle, 100, 20);
    list->SetCursorRow(2);
    // Mouse passes Shift only in the flags of the message, not in the key state. The range runs
    // from the cursor row 2 to the pressed row 6, which becomes the cursor row.
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 6), kShift);
    EXPECT_EQ(SelectionText(*list), "2..6");
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 6), kShift);
    EXPECT_EQ(SelectionText(*list), "2..6") << "a Shift click extended it";
    EXPECT_TRUE(ShowsFreshPaint(*list));
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 4));
    EXPECT_EQ(SelectionText(*list), "2..6") << "a drag of the selection may follow";
    EXPECT_TRUE(ShowsFreshPaint(*list));
    // The plain press on row 4 did not move the cursor from row 6, so the release reduces the
    // selection to 6, not to the clicked row 4.
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 4));
    EXPECT_EQ(SelectionText(*list), "6") << "only the cursor row is left";
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

TEST_F(LineWindowTest, AClickOutsideAMultiRowSelectionStartsAtTheClickedRow) {
    auto list = MakeList(kMouseRowStyle, 100, 20);
    list->SetCursorRow(2);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 6), kShift);
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 6), kShift);
    // The case needs several selected rows with row 9 outside them, hence the ASSERT. Unlike a
    // press inside the range, this one replaces the selection at once, without waiting for the
    // release.
    ASSERT_EQ(SelectionText(*list), "2..6");
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 9));
    EXPECT_EQ(SelectionText(*list), "9");
    EXPECT_EQ(list->GetCursorRow(), 9);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 9));
    EXPECT_EQ(SelectionText(*list), "9");
}

// Rows are drag-selected only by a move with the left button held after a press on a row
// list: a hover after the release, a move with the right button, or a pressed move in cell
// mode select nothing.
TEST_F(LineWindowTest, OnlyALeftButtonPressedOnARowListDragsASelection) {
    auto list = MakeList(kMouseRowStyle, 100, 20);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 2));
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 2));
    // Both moves go far beyond the two pixels of a drag, so only the missing left button can keep
    // the selection at row 2.
    Mouse(*list, plat::WM_MOUSEMOVE, 0, 10, RowY(*list, 6));
    EXPECT_EQ(SelectionText(*list), "2");
    Mouse(*list, plat::WM_MOUSEMOVE, plat::MK_RBUTTON, 10, RowY(*list, 8));
    EXPECT_EQ(SelectionText(*list), "2");
    EXPECT_TRUE(ShowsFreshPaint(*list));

    // Without ListStyleRowCursor the list is in cell mode.
    auto cells = MakeList(ListStyleMultiSelect | ListStyleHorizontalBar, 100, 20);
    Mouse(*cells, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*cells, 2));
    // The moves are compared with whatever the press left selected, so the test does not depend on
    // what a press selects in cell mode.
    const std::string pressed = SelectionText(*cells);
    Mouse(*cells, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 10, RowY(*cells, 6));
    EXPECT_EQ(SelectionText(*cells), pressed);
    Mouse(*cells, plat::WM_LBUTTONUP, 0, 10, RowY(*cells, 6));
}

TEST_F(LineWindowTest, CtrlClickTogglesRowsEvenWithoutMultiSelection) {
    auto list = MakeList(ListStyleRowCursor, 100, 20);
    list->SetCursorRow(1);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 5), kCtrl);
    Mouse(*list, plat::WM_LBUTTONUP, 0, 10, RowY(*list, 5), kCtrl);
    EXPECT_EQ(SelectionText(*list), "1,5");
    EXPECT_EQ(list->GetCursorRow(), 5);
    EXPECT_TRUE(RowLooksInverted(*list, 5));
    EXPECT_TRUE(ShowsFreshPaint(*list));
    // The second Ctrl press takes row 5 out again, already before a release. The cursor goes with
    // it: -1 stands for no cursor row, even though row 1 is still selected.
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 10, RowY(*list, 5), kCtrl);
    EXPECT_EQ(SelectionText(*list), "1");
    EXPECT_EQ(list->GetCursorRow(), -1);
    EXPECT_FALSE(RowLooksInverted(*list, 5));
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

// The modifiers are held only during the double click message; `activations` is the number of
// ActivateLine calls expected after the whole sequence.
struct DoubleClickCase {
    const char* name;
    std::uint32_t style;
    unsigned modifiers;
    int activations;
};

class LineDoubleClickTest : public ListTest,
                            public ::testing::WithParamInterface<DoubleClickCase> {};

// The messages come in the order the platform sends them for a double click: press, release,
// double click in place of the second press, release. One activation therefore also shows that the
// first, plain click activates nothing.
TEST_P(LineDoubleClickTest, ActivatesTheLineUnlessAModifierIsHeld) {
    auto list = MakeList(GetParam().style, 100, 20);
    Mouse(*list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 40, RowY(*list, 3));
    Mouse(*list, plat::WM_LBUTTONUP, 0, 40, RowY(*list, 3));
    Mouse(*list, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, 40, RowY(*list, 3),
          GetParam().modifiers);
    Mouse(*list, plat::WM_LBUTTONUP, 0, 40, RowY(*list, 3));
    EXPECT_EQ(list->activated, GetParam().activations);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

// Style 0 is cell mode. Shift blocks the activation in row mode but not in pixel mode, where the
// line is still activated once. The names become part of the test names, so they must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, LineDoubleClickTest,
    ::testing::Values(
        DoubleClickCase{"RowBarPlain", ListStyleMultiSelect | ListStyleRowCursor, kNoModifier, 1},
        DoubleClickCase{"RowBarCtrl", ListStyleMultiSelect | ListStyleRowCursor, kCtrl, 0},
        DoubleClickCase{"RowBarShift", ListStyleMultiSelect | ListStyleRowCursor, kShift, 0},
        DoubleClickCase{"CellPlain", 0, kNoModifier, 1}, DoubleClickCase{"CellCtrl", 0, kCtrl, 0},
        DoubleClickCase{"PixelShift", ListStylePixelCursor, kShift, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineWindowTest, ARightPressGoesToTheSubclassAlone) {
    auto list = MakeList(kMouseRowStyle, 100, 20);
    // The cursor starts away from the pressed row 6, so that a right press which moved it would be
    // noticed.
    list->SetCursorRow(1);
    Mouse(*list, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, 10, RowY(*list, 6));
    EXPECT_EQ(list->rightPresses, 1);
    EXPECT_EQ(list->GetCursorRow(), 1);
}

} // namespace
