// The control-board pane: the first position shown makes its flat board area and shows the
// snapshot with its marks, a failed creation of the board area is reported with number 11801
// and leaves the pane empty, and a screenshot (screenshots/controlboard.png).
#include "app/gamewindow/gamepanes/controlboardingrid.h"

#include "app/boards/area/boardarea.h"
#include "app/chess/position.h"
#include "app/gamewindow/gamepanes/tests/gamepanestesthelpers.h"
#include "app/looks/boardsettings/boardparams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// A pane whose board area cannot be made.
class FailingControlBoard : public ControlBoardInGrid {
public:
    // Each value picks what MakeBoardArea throws: std::bad_alloc, a std::runtime_error with a
    // known text, or a plain int, which a handler for std::exception does not catch.
    enum class Failure { kMemory, kStandard, kOther };
    FailingControlBoard(Window* parent, Failure failure)
        : ControlBoardInGrid(parent, 0), failure(failure) {}

protected:
    // Every branch leaves by a throw, so no return follows the switch and the caller gets no board
    // area.
    std::unique_ptr<BoardArea> MakeBoardArea(BoardParams*) override {
        switch (failure) {
        case Failure::kMemory:
            throw std::bad_alloc();
        case Failure::kStandard:
            throw std::runtime_error("no board today");
        default:
            throw 7;
        }
    }

private:
    Failure failure;
};

class ControlBoardTest : public GamePaneTest {
protected:
    ControlBoardTest() : GamePaneTest(Size(300, 320)) {}
    void TearDown() override {
        // The pane goes before the base fixture unbinds the settings and the recording user
        // interface.
        pane.reset();
        GamePaneTest::TearDown();
    }
    void Place() {
        pane->SetPosSizePixel(Point(0, 0), Size(300, 320));
        pane->Show();
        Pump();
    }
    // Marks a single square, so that a pane that dropped its marks would fail the HasMarks()
    // check.
    BoardMarks MarkedSquare(int square) {
        BoardMarks marks;
        marks.squares.SetAt(square, 2);
        return marks;
    }

    std::unique_ptr<ControlBoardInGrid> pane;
};

TEST_F(ControlBoardTest, TheFirstPositionMakesAFlatBoardShowingTheSnapshot) {
    pane = CreateControlBoardPane(host.get());
    Place();
    EXPECT_EQ(pane->GetBoardArea(), nullptr) << "no board before a position";
    Play(main, {"e2e4", "e7e5"});
    // Two half-moves have been played, so a pane that showed the starting position would fail the
    // comparison below.
    pane->ShowPosition(main.GetCursor(), MarkedSquare(28));
    // An ASSERT, because the lines below dereference the board area: a null one would crash the
    // run instead of failing this test.
    ASSERT_NE(pane->GetBoardArea(), nullptr);
    pane->GetBoardArea()->Relayout();
    Pump();
    EXPECT_NE(pane->GetBoardArea()->GetBoard(), nullptr);
    EXPECT_EQ(pane->GetBoardArea()->GetBoardKind(), BoardArea::kFlat);
    // Compares the 64 bytes of both square arrays; memcmp gives 0 when they are equal.
    EXPECT_EQ(
        std::memcmp(pane->GetSnapshot().squares, main.GetCursor().position->GetBoard().squares, 64),
        0);
    EXPECT_TRUE(pane->GetMarks().HasMarks());
    SaveScreenshot(*pane, "controlboard.png");
}

// Made visible in the grid, the pane makes its board area once, before any position.
TEST_F(ControlBoardTest, MadeVisibleInTheGridThePaneMakesItsBoardOnce) {
    pane = CreateControlBoardPane(host.get());
    Place();
    pane->OnMadeVisible();
    const BoardArea* area = pane->GetBoardArea();
    ASSERT_NE(area, nullptr);
    pane->OnMadeVisible();
    // Compared by address: a second area made by the second call would be another object.
    EXPECT_EQ(pane->GetBoardArea(), area) << "the same board area";
}

struct FailureCase {
    const char* name;
    FailingControlBoard::Failure failure;
    // A text the message has to contain; "emory" leaves out the first letter and so matches
    // "Memory" as well as "memory".
    const char* reported;
};

// GoogleTest prints a parameter with this operator; without it a failing case would be listed as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class ControlBoardFailureTest : public ControlBoardTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ControlBoardFailureTest, AFailedBoardAreaIsReportedAndThePaneStaysEmpty) {
    pane = std::make_unique<FailingControlBoard>(host.get(), GetParam().failure);
    Place();
    Play(main, {"d2d4"});
    pane->ShowPosition(main.GetCursor(), BoardMarks());
    EXPECT_EQ(pane->GetBoardArea(), nullptr);
    // Has to hold before boxes[0] is read.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].text.find("11801"), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find(GetParam().reported), std::string::npos) << ui.boxes[0].text;
}

// The lambda makes the case names part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, ControlBoardFailureTest,
    ::testing::Values(FailureCase{"OutOfMemory", FailingControlBoard::Failure::kMemory, "emory"},
                      FailureCase{"StandardError", FailingControlBoard::Failure::kStandard,
                                  "no board today"},
                      FailureCase{"OtherError", FailingControlBoard::Failure::kOther, "11801"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
