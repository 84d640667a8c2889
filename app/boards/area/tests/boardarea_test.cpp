// The board area: the square size of the flat board for the space it has, the choice of the
// diagram font, the board kinds and the leave to try an accelerated board, the navigation strip
// following the display flags, the margin highlight, resizes gathered by the layout timer (never
// nested, ignored while hidden), the busy lamp under the board, and a screenshot of a flat board
// with its strip (screenshots/boardarea_flat.png).
#include "app/boards/area/boardarea.h"
#include "app/boards/area/boardareaingrid.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/boards/replay/gamereplaycontrol.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/animationwindow.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the boards announced to the owner (null included) and may ask for a relayout from
// inside the announcement, as an owner reacting to a new board could.
class Owner : public LinkHdl {
public:
    // Runs inside the area's own layout. Only a real board triggers the nested Relayout; the null
    // that announces a board's removal is just recorded.
    long OnBoardCreated(void* board) {
        announced.push_back(board);
        if (board && relayoutInside)
            area->Relayout();
        return 0;
    }
    Link BoardCreated() { return Link(this, static_cast<Link::Function>(&Owner::OnBoardCreated)); }

    // A rebuild adds two entries, null for the old board and then the new one, so the tests
    // measure rebuilds by the growth in size. The pointers may outlive their boards and must not
    // be dereferenced.
    std::vector<void*> announced;
    // Not owned. MakeArea sets it, so it must point at a live area before relayoutInside is turned
    // on.
    BoardArea* area = nullptr;
    bool relayoutInside = false;
};

class BoardAreaTest : public HostWindowTest {
protected:
    BoardAreaTest() : HostWindowTest(Size(480, 420), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        // The recording service collects message boxes in ui.boxes, where tests can count them;
        // the former service is kept so that TearDown can put it back.
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        // These settings are global to the process, so they are reset here to keep one test's
        // values from reaching the next.
        D3Setting::Global().SetDefaults();
        // Without the strip the whole height goes to the board, which the square sizes below rely
        // on. Tests that want a strip turn this on before calling MakeArea.
        settings.replayControls = false;
    }
    void TearDown() override {
        // The area must go first, while the settings, the message manager and the host window it
        // was built with are still in place. Leaving it to the member destructors would be too
        // late, as they run after TearDown.
        area.reset();
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }
    // An initialized area of the size, laid out once.
    void MakeArea(const Size& size) {
        // When a test calls this again, the new area is constructed before the previous one is
        // deleted.
        area = std::make_unique<BoardArea>(host.get(), &settings, owner.BoardCreated(), Link(),
                                           Link(), false, 0);
        // Set before the first layout, because OnBoardCreated may use the pointer as soon as a
        // board is announced.
        owner.area = area.get();
        area->Initialize();
        area->SetPosSizePixel(Point(0, 0), size);
        // Called directly, so that a board exists on return without waiting for the 100 ms timer.
        area->Relayout();
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ChessParams chess;
    FrameParams frame;
    BoardParams settings;
    Owner owner;
    // Declared after the settings and the owner it refers to, so that it is also destroyed before
    // them if TearDown did not get to it.
    std::unique_ptr<BoardArea> area;
};

// Without a strip the flat board gets the width less 18 and the height less 20 pixels, less a
// border of "Margin" per cent of half the smaller side on each side.
struct SquareCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    Size area;
    int square;
};

class BoardAreaSquareTest : public BoardAreaTest,
                            public ::testing::WithParamInterface<SquareCase> {};

TEST_P(BoardAreaSquareTest, SquareSizeIsEvenAndAtLeastSix) {
    MakeArea(GetParam().area);
    EXPECT_EQ(area->GetLastSquareSize(), GetParam().square);
    ASSERT_NE(dynamic_cast<BoardWindow2D*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kFlat);
}

// Before any border, the first case has 126 - 20 = 106 pixels of height, 13 for each of eight
// rows, taken down to the even 12. The tiny one has 30 - 20 = 10, one pixel a row, so the minimum
// of 6 applies. The last has 400 - 20 = 380, giving 47 and then 46.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardAreaSquareTest,
                         ::testing::Values(SquareCase{"Thirteen_RoundsToTwelve", Size(800, 126),
                                                      12},
                                           SquareCase{"Tiny_GetsSix", Size(40, 30), 6},
                                           SquareCase{"Square_400", Size(400, 400), 46}),
                         [](const auto& info) { return std::string(info.param.name); });

// ChooseDiagramFont is static and works on a plain list of names, so this test needs neither the
// fixture nor a window.
TEST(BoardAreaFontTest, OnlyAPrefixWithASuffixNamesAChessFont) {
    const SString wanted("DiagramTTQuarn");
    struct Case {
        std::vector<SString> fonts;
        bool found;
        const char* last;
    };
    // The bare prefix "DIAGRAMTT" does not count as a chess font. In the second case the wanted
    // font stays the last one seen although another chess font follows it. In the third the wanted
    // font is missing, but the other chess font is still reported as a possible substitute.
    const Case cases[] = {
        {{SString("Arial"), SString("DIAGRAMTT")}, false, ""},
        {{SString("DiagramTTQuarn"), SString("DiagramTTAlpha")}, true, "DIAGRAMTTQUARN"},
        {{SString("DiagramTTAlpha"), SString("Arial")}, false, "DIAGRAMTTALPHA"},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        const BoardArea::FontChoice choice = BoardArea::ChooseDiagramFont(c.fonts, wanted);
        EXPECT_EQ(choice.found, c.found);
        EXPECT_EQ(choice.lastDiagramFont, SString(c.last));
    }
}

// With force2D set, a request for a 3D kind must not even leave its trace in the settings: threeD
// stays false, so a later rebuild has no reason to leave the flat board.
TEST_F(BoardAreaTest, Force2DKeepsTheFlatBoardForEveryKind) {
    settings.force2D = true;
    MakeArea(Size(400, 400));
    for (int kind : {1, 2, 3}) {
        area->SetBoardKind(kind);
        EXPECT_EQ(area->GetBoardKind(), BoardArea::kFlat) << kind;
        EXPECT_FALSE(settings.threeD);
        EXPECT_NE(dynamic_cast<BoardWindow2D*>(area->GetBoard()), nullptr);
    }
}

TEST_F(BoardAreaTest, FullScreenWithoutLeaveBuildsTheSoftwareBoard) {
    MakeArea(Size(400, 400));
    // This flag is the leave to try an accelerated board. It is cleared after the first layout and
    // before the request, so the request itself meets the refusal.
    chess.D3CloseOk = false;
    area->SetBoardKind(BoardArea::kFullScreen3D);
    EXPECT_FALSE(settings.directX);
    EXPECT_TRUE(settings.threeD);
    // The wish for full screen is still recorded in the frame settings, although the board shown
    // is the software one.
    EXPECT_TRUE(frame.fullScreen3D);
    EXPECT_NE(dynamic_cast<D3BoardWin*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kSoftware3D);
    // No message, because CreateAcceleratedBoard, which tells the user, is not reached without the
    // leave.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BoardAreaTest, AcceleratedKindTellsTheUserOnceAndFallsBack) {
    MakeArea(Size(400, 400));
    area->SetBoardKind(BoardArea::kAccelerated3D);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("accelerated 3D board is not available"), std::string::npos);
    EXPECT_NE(dynamic_cast<D3BoardWin*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kSoftware3D);
    // The failed attempt leaves the flag cleared, the same state that bars an attempt in the
    // full-screen test above.
    EXPECT_FALSE(chess.D3CloseOk);
    // A rebuild without a new request tries no accelerated board again.
    AppEvent rebuild(BoardArea::kDesignChangeKind, BoardArea::kRebuildFlag);
    area->OnAppEvent(rebuild);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Back to the flat board.
    area->SetBoardKind(BoardArea::kFlat);
    EXPECT_NE(dynamic_cast<BoardWindow2D*>(area->GetBoard()), nullptr);
    EXPECT_FALSE(settings.threeD);
    // The answer concerns the files a kind needs, not whether an accelerated board can be made, so
    // it stays true after the fallback.
    EXPECT_TRUE(area->CanShowKind(BoardArea::kAccelerated3D));
}

TEST_F(BoardAreaTest, DesignChangeForOtherSettingsIsIgnored) {
    MakeArea(Size(400, 400));
    BoardParams other;
    AppEvent event(BoardArea::kDesignChangeKind, BoardArea::kRebuildFlag);
    event.payload = &other;
    // Taken after MakeArea, whose own layout has already announced a board.
    const std::size_t before = owner.announced.size();
    area->OnAppEvent(event);
    EXPECT_EQ(owner.announced.size(), before);
    event.payload = &settings;
    area->OnAppEvent(event);
    EXPECT_EQ(owner.announced.size(), before + 2); // the old board goes, a new one comes

    // An area not yet set up builds nothing on a design change.
    BoardArea early(host.get(), &settings, owner.BoardCreated(), Link(), Link(), false, 0);
    // The event still carries these settings and has just rebuilt the other area, so only the
    // missing Initialize can hold this one back.
    early.OnAppEvent(event);
    EXPECT_EQ(early.GetBoard(), nullptr);
}

TEST_F(BoardAreaTest, StripFollowsDisplayBitFour) {
    settings.replayControls = true;
    MakeArea(Size(400, 440));
    ASSERT_NE(area->GetReplayControl(), nullptr);
    EXPECT_EQ(area->GetControlsHeight(), area->GetReplayControl()->GetSizePixel().Height() + 8);
    // Clears just the strip bit; the strip must go at once, without a layout in between.
    area->SetDisplayFlags(0xFFFFFFFF & ~BoardArea::kStripFlag);
    EXPECT_EQ(area->GetReplayControl(), nullptr);
    EXPECT_EQ(area->GetControlsHeight(), 0);
    // The settings still ask for a strip here, so this layout shows that the cleared display bit
    // outweighs them.
    area->Relayout();
    EXPECT_EQ(area->GetReplayControl(), nullptr);
    area->SetDisplayFlags(0xFFFFFFFF);
    // Setting the bit again does not create the strip by itself; the flat layout does.
    area->Relayout();
    EXPECT_NE(area->GetReplayControl(), nullptr);
}

TEST_F(BoardAreaTest, TheStripIsTheSliderForReplayTypeOneAndButtonsOtherwise) {
    settings.replayControls = true;
    for (const int type : {1, 0, 2}) {
        // Chosen before MakeArea, since each pass checks the strip of a newly made area.
        settings.replayType = type;
        MakeArea(Size(400, 440));
        ASSERT_NE(area->GetReplayControl(), nullptr);
        EXPECT_EQ(area->GetReplayControl()->IsSlider(), type == 1) << "type " << type;
    }
}

TEST_F(BoardAreaTest, TheBoardsTopCornersAreThoseOfItsScreenRectangle) {
    MakeArea(Size(400, 400));
    ASSERT_NE(area->GetBoard(), nullptr);
    const CRectangle rect = area->GetBoardScreenRect();
    EXPECT_EQ(area->GetBoardTopLeft(), Point(rect.Left(), rect.Top()));
    EXPECT_EQ(area->GetBoardTopRight(), Point(rect.Right(), rect.Top()));
    // Rules out the area's own top right corner, (400, 0) here, being given for the board's.
    EXPECT_NE(area->GetBoardTopRight(), Point(area->GetOutputSizePixel().Width(), 0));
}

TEST_F(BoardAreaTest, IndicatorMakesRoomUnderTheBoardAndGivesItBack) {
    MakeArea(Size(400, 400));
    EXPECT_EQ(area->GetControlsHeight(), 0);
    const int squareBefore = area->GetLastSquareSize();
    // Called without ShowIndicator before it: starting a lamp that does not exist yet also creates
    // it.
    area->StartIndicator();
    ASSERT_NE(area->GetIndicator(), nullptr);
    EXPECT_TRUE(area->GetIndicator()->IsRunning());
    EXPECT_EQ(area->GetIndicator()->GetSizePixel(), Size(25, 25));
    // One still picture and the three entries of kIndicatorFrames; a picture number that occurs
    // twice there still counts as two frames.
    EXPECT_EQ(area->GetIndicator()->GetFrameCount(), 4);
    EXPECT_EQ(area->GetControlsHeight(), 25 + 8);
    // The lamp and its gap take 33 pixels, more than 4 for each of eight rows, so rounding to even
    // sizes cannot hide the loss.
    EXPECT_LT(area->GetLastSquareSize(), squareBefore);
    // Without a strip the lamp sits centred, 8 pixels under the board.
    const BoardWindow* board = area->GetBoard();
    const Point lamp = area->GetIndicator()->GetPosPixel();
    EXPECT_EQ(lamp.X(), board->GetPosPixel().X() + (board->GetSizePixel().Width() - 25) / 2);
    EXPECT_EQ(lamp.Y(), board->GetPosPixel().Y() + board->GetSizePixel().Height() + 8);
    area->StopIndicator();
    // Stopping keeps the lamp and its room; only RemoveIndicator deletes it.
    EXPECT_FALSE(area->GetIndicator()->IsRunning());
    area->RemoveIndicator();
    EXPECT_EQ(area->GetIndicator(), nullptr);
    // No Relayout is called here, so the removal itself must have laid the board out again.
    EXPECT_EQ(area->GetLastSquareSize(), squareBefore);
    EXPECT_EQ(area->GetControlsHeight(), 0);
}

TEST_F(BoardAreaTest, PaneKeepsItsAreaOnTheClientPart) {
    BoardAreaInGrid pane(host.get(), SString("Board"));
    pane.SetPosSizePixel(Point(0, 0), Size(400, 380));
    pane.Show();
    BoardArea* inPane =
        pane.CreateBoardArea(&settings, owner.BoardCreated(), Link(), Link(), true, 0);
    ASSERT_EQ(pane.GetBoardArea(), inPane);
    EXPECT_TRUE(inPane->IsFlipped());
    EXPECT_EQ(inPane->GetPosPixel(), pane.GetClientOrigin());
    EXPECT_EQ(inPane->GetSizePixel(), pane.GetClientSize());
    pane.SetPosSizePixel(Point(0, 0), Size(300, 260));
    pane.Resize();
    EXPECT_EQ(inPane->GetSizePixel(), pane.GetClientSize());
    EXPECT_TRUE(inPane->GetLayoutTimer().IsActive());
    // Leaves no layout pending when the pane and its area are destroyed at the end of the test.
    inPane->GetLayoutTimer().Stop();
}

TEST_F(BoardAreaTest, DisplayFlagsReachTheBoard) {
    MakeArea(Size(400, 400));
    area->SetDisplayFlags(BoardArea::kMarksFlag);
    // The marks bit, 0x40, shares no bit with kInputFlags, 0x8000001, so input goes off.
    EXPECT_FALSE(area->GetBoard()->inputEnabled);
    EXPECT_TRUE(area->GetBoard()->marksEnabled);
    EXPECT_FALSE(area->GetBoard()->HasDragImages());
    area->SetDisplayFlags(BoardArea::kDragImagesFlag);
    // The drag bit, 0x8000000, is one of the two bits in kInputFlags, and either of them is enough
    // to enable input.
    EXPECT_TRUE(area->GetBoard()->inputEnabled);
    EXPECT_FALSE(area->GetBoard()->marksEnabled);
}

TEST_F(BoardAreaTest, HighlightTwiceChangesNothingAndMovementClearsIt) {
    MakeArea(Size(400, 400));
    area->SetHighlight(true, 9);
    EXPECT_TRUE(area->IsHighlighted());
    // A different colour on purpose: the second call must leave the highlight on, not toggle it.
    area->SetHighlight(true, 4);
    EXPECT_TRUE(area->IsHighlighted());
    area->MouseMove(MouseEvent());
    EXPECT_FALSE(area->IsHighlighted());
}

TEST_F(BoardAreaTest, ResizesAreGatheredAndIgnoredWhileHidden) {
    MakeArea(Size(400, 400));
    area->Resize();
    // Stopped so that an active timer further down can only come from the later resizes.
    area->GetLayoutTimer().Stop();
    area->Hide();
    area->SetPosSizePixel(Point(0, 0), Size(300, 300));
    area->Resize();
    EXPECT_FALSE(area->GetLayoutTimer().IsActive());
    area->Show();
    area->SetPosSizePixel(Point(0, 0), Size(320, 320));
    area->Resize();
    EXPECT_TRUE(area->GetLayoutTimer().IsActive());
    // The outdated board is hidden while the rebuild is pending and shows again after the layout.
    EXPECT_FALSE(area->GetBoard()->IsVisible());
    // A second resize to the same size changes nothing more; the timer's expiry rebuilds once.
    area->Resize();
    const std::size_t before = owner.announced.size();
    // Stands in for the timer's expiry, so the test does not depend on real time.
    area->GetLayoutTimer().Stop();
    area->Relayout();
    // Three resizes since the first layout, one of them while hidden, end in a single rebuild: one
    // null and one new board.
    EXPECT_EQ(owner.announced.size(), before + 2);
    EXPECT_TRUE(area->GetBoard()->IsVisible());
    EXPECT_GT(area->GetControlsHeight(), -1);
}

TEST_F(BoardAreaTest, RelayoutDuringRelayoutIsPostponed) {
    MakeArea(Size(400, 400));
    // Turned on only now, so that the layout in MakeArea ran without nesting.
    owner.relayoutInside = true;
    area->SetPosSizePixel(Point(0, 0), Size(300, 300));
    // With the timer stopped here, finding it active after Relayout proves that the nested call
    // was postponed to it.
    area->GetLayoutTimer().Stop();
    const std::size_t before = owner.announced.size();
    area->Relayout();
    // A nested layout that really ran could announce further boards, and each of those would ask
    // for yet another.
    EXPECT_EQ(owner.announced.size(), before + 2);
    EXPECT_TRUE(area->GetLayoutTimer().IsActive());
    area->GetLayoutTimer().Stop();
}

TEST_F(BoardAreaTest, FlipIsHandedToTheBoard) {
    MakeArea(Size(400, 400));
    // MakeArea starts with an unflipped board, so the first turn answers true.
    EXPECT_TRUE(area->Flip());
    EXPECT_TRUE(area->GetBoard()->IsFlipped());
    area->SetFlipped(false);
    EXPECT_FALSE(area->IsFlipped());
    EXPECT_FALSE(area->GetBoard()->IsFlipped());
}

TEST_F(BoardAreaTest, ScreenshotOfAFlatBoardWithItsStrip) {
    settings.replayControls = true;
    MakeArea(Size(480, 420));
    Pump();
    const BoardWindow* board = area->GetBoard();
    ASSERT_NE(board, nullptr);
    // The board is centred with 8 pixels above it, and the strip lies below it.
    const Point at = board->GetPosPixel();
    EXPECT_EQ(at.Y(), BoardArea::kBoardTop);
    // Allows one pixel for an odd remainder: a board 383 wide leaves 97, placed at 48, and 480 -
    // 96 - 383 is 1.
    EXPECT_LE(std::abs(480 - 2 * at.X() - board->GetSizePixel().Width()), 1);
    ASSERT_NE(area->GetReplayControl(), nullptr);
    EXPECT_GE(area->GetReplayControl()->GetPosPixel().Y(), at.Y() + board->GetSizePixel().Height());
    SaveScreenshot(*area, "boardarea_flat.png");
}

} // namespace
