// The product's accelerated board once its device window is started: the character at the
// board carries each move the board animates, a move forwards with the plain carry and a move
// taken back with the take-back carry, for either side's piece, and no move that stays on its
// square or leaves the board; the board's arrows are drawn by the character's board while it
// stands, not while it turns under the character. Before the start the character carries
// nothing; closing a board that came up gives leave to try it again; outside the character
// designs the board turns as the base board; en passant needs an opposing pawn gone.
#include "app/core/data/boardmarks.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charchess.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// A character design's board on the recording device system, started, with its character
// loaded from the synthetic folder the build writes: Mia's by default.
class StartedCharacterBoard : public HostWindowTest {
protected:
    StartedCharacterBoard() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override { StartWith("mia", "Mia"); }
    void StartWith(const char* design, const char* character) {
        HostWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        settings.GetScenery().Designs().emplace(design, MaterialParams(SString(design)));
        settings.GetScenery().Current = SString(design);
        settings.ShowToolbar = false;
        SetDXRuntime(&runtime);
        board = std::make_unique<QuarnBoardWindow3D>(host.get(), &settings, Size(640, 480));
        ASSERT_TRUE(board->Start());
        frame = board->GetCharacterBoard();
        ASSERT_NE(frame, nullptr);
        frame->CreateCharacter();
        ASSERT_NE(frame->GetCharacter(), nullptr);
        frame->GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                         "Character" / character);
        frame->InitDeviceObjects();
        ASSERT_NE(frame->GetCharacter(), nullptr);
    }
    void TearDown() override {
        if (board)
            board->GetScene()->DestroyDevice();
        board.reset();
        SetDXRuntime(nullptr);
        BindChessSettings(nullptr);
        plat::SetUiService(previousUi);
        HostWindowTest::TearDown();
    }

    // The carries on the board the character was given: each as from, to and its arc.
    struct Carry {
        int from;
        int to;
        float arc;
        bool operator==(const Carry&) const = default;
    };
    std::vector<Carry> QueuedCarries() const {
        std::vector<Carry> carries;
        for (const D3CharCommands& command : frame->GetCharacter()->GetQueue()->Pending()) {
            const HandCommand& hand = command.hand;
            const bool carry = command.kind == D3CharCommands::kHand &&
                               hand.type == HandCommand::kDragPiece && hand.carryKind == 1;
            // A carry is queued as its drag steps; the first step stands for the carry.
            if (carry && hand.step == 0)
                carries.push_back({hand.fromSquare, hand.toSquare, hand.arc});
        }
        return carries;
    }

    BoardParams settings{SString("Board")};
    ChessParams chess;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    DXRuntime runtime{[this](std::string&) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                          return std::make_unique<plat::gl::RecordingSystem>(
                              plat::gl::SystemScript{}, log);
                      },
                      [] { return nullptr; }};
    std::unique_ptr<QuarnBoardWindow3D> board;
    D3FrameBoardChar* frame = nullptr;
};

struct AnimatedMove {
    const char* name;
    // The pawn's squares on the board shown: before the move, or where it stands when the move
    // is taken back.
    int from;
    int to;
    bool backwards;
};

class AnimatedMoves : public StartedCharacterBoard,
                      public testing::WithParamInterface<AnimatedMove> {};

} // namespace

TEST_P(AnimatedMoves, TheCharacterCarriesThemForwardsOrTakenBack) {
    const AnimatedMove& c = GetParam();
    Board shown;
    shown.SetStart(0);
    // A move taken back starts from the position it led to.
    if (c.backwards)
        std::swap(shown.squares[c.from], shown.squares[c.to]);
    board->ShowPosition(shown, true);
    board->AnimateMoves(::Move(c.from, c.to, 0), ::Move(), ::Move(), false, c.backwards);
    ASSERT_TRUE(frame->IsMovePending());
    frame->PlayPendingMoves();
    const float arc =
        c.backwards ? D3FrameBoardChar::kTakeBackStyle : D3FrameBoardChar::kPlainStyle;
    EXPECT_EQ(QueuedCarries(), (std::vector<Carry>{{c.from, c.to, arc}}));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AnimatedMoves,
    testing::Values(AnimatedMove{"WhiteForwards", MakeSquare(4, 1), MakeSquare(4, 3), false},
                    AnimatedMove{"WhiteTakenBack", MakeSquare(4, 3), MakeSquare(4, 1), true},
                    AnimatedMove{"BlackForwards", MakeSquare(3, 6), MakeSquare(3, 4), false},
                    AnimatedMove{"BlackTakenBack", MakeSquare(3, 4), MakeSquare(3, 6), true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct TurningDesign {
    const char* design;
    const char* character;
    // The drawing calls of the one arrow e2-e4 on the board at rest: Mia lights its three
    // squares, the Turk draws it as one flat shape.
    int arrowDraws;
};

class TurningCharacterBoards : public StartedCharacterBoard,
                               public testing::WithParamInterface<TurningDesign> {
protected:
    void SetUp() override { StartWith(GetParam().design, GetParam().character); }
    // Steps the character a thirtieth of a second at a time until the moment came (at most
    // five minutes of frames); whether it came.
    bool StepUntil(const std::function<bool()>& moment) {
        for (int i = 0; i < 9000 && !moment(); ++i)
            frame->FrameMove(1.0 / 30);
        return moment();
    }
    // The drawing calls of the character board's arrows.
    int ArrowDraws() {
        log->Clear();
        frame->RenderArrows(plat::gl::Matrix::Identity());
        return log->Count("DrawSceneTriangles");
    }
};

} // namespace

// The arrows the board shows go to the character's board: drawn while it stands, not while it
// turns under the character, and drawn again once it stands turned.
TEST_P(TurningCharacterBoards, DrawTheArrowsOnlyWhileTheBoardStands) {
    Board start;
    start.SetStart(0);
    BoardMarks marks;
    marks.arrows.Add(BoardArrow{1, MakeSquare(4, 1), MakeSquare(4, 3)});
    board->ShowPositionWithMarks(start, marks, true);
    frame->OnArrowsTimer();
    ASSERT_TRUE(StepUntil([&] { return frame->GetShownArrows().GetCount() == 1; }));
    EXPECT_EQ(ArrowDraws(), GetParam().arrowDraws) << "the board at rest";
    board->Flip();
    ASSERT_TRUE(StepUntil([&] { return frame->IsTurning(); }));
    EXPECT_EQ(ArrowDraws(), 0) << "the first step of the turn";
    ASSERT_TRUE(StepUntil([&] { return frame->GetBoardAngle() > 3.0f; }));
    EXPECT_TRUE(frame->IsTurning());
    EXPECT_EQ(ArrowDraws(), 0) << "the last step of the turn";
    ASSERT_TRUE(StepUntil([&] { return !frame->IsTurning(); }));
    EXPECT_TRUE(frame->IsTurned());
    EXPECT_EQ(ArrowDraws(), GetParam().arrowDraws) << "the turned board at rest";
}

INSTANTIATE_TEST_SUITE_P(Designs, TurningCharacterBoards,
                         testing::Values(TurningDesign{"mia", "Mia", 3},
                                         TurningDesign{"turk", "Turk", 1}),
                         [](const auto& info) { return std::string(info.param.design); });

// The character carries only a move of the board's squares from one square to another: a move
// onto its own square and move data beyond the board are left to the base board, which glides
// none of them.
TEST_F(StartedCharacterBoard, TheCharacterCarriesNoMoveThatLeavesTheBoardOrStays) {
    Board start;
    start.SetStart(0);
    board->ShowPosition(start, true);
    const int e2 = MakeSquare(4, 1), e4 = MakeSquare(4, 3);
    struct Case {
        const char* name;
        int from;
        int to;
    };
    for (const Case c : {Case{"onto its own square", e2, e2}, Case{"from beyond", 64, e4},
                         Case{"to beyond", e2, 64}}) {
        board->AnimateMoves(::Move(c.from, c.to, 0), ::Move(), ::Move(), false, false);
        EXPECT_FALSE(frame->IsMovePending()) << c.name;
    }
    board->AnimateMoves(::Move(e2, e4, 0), ::Move(), ::Move(), false, false);
    EXPECT_TRUE(frame->IsMovePending()) << "e2-e4";
}

namespace {

// Mia's board made but never started, on the recording device system.
class UnstartedCharacterBoard : public StartedCharacterBoard {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        settings.GetScenery().Designs().emplace("mia", MaterialParams(SString("mia")));
        settings.GetScenery().Current = SString("mia");
        settings.ShowToolbar = false;
        SetDXRuntime(&runtime);
        board = std::make_unique<QuarnBoardWindow3D>(host.get(), &settings, Size(640, 480));
        frame = board->GetCharacterBoard();
        ASSERT_NE(frame, nullptr);
    }
};

} // namespace

// Before the device window starts, the moves are the base board's: the character carries none.
TEST_F(UnstartedCharacterBoard, CarriesNoMove) {
    Board start;
    start.SetStart(0);
    board->ShowPosition(start, true);
    board->AnimateMoves(::Move(MakeSquare(4, 1), MakeSquare(4, 3), 0), ::Move(), ::Move(), false,
                        false);
    EXPECT_FALSE(frame->IsMovePending());
}

// Closing a board that came up gives leave to try the accelerated board at the next start;
// closing one that never came up leaves the leave cleared.
TEST_F(StartedCharacterBoard, ClosingItGivesLeaveToTryItAgain) {
    chess.D3CloseOk = false;
    board->GetScene()->DestroyDevice();
    board.reset();
    EXPECT_TRUE(chess.D3CloseOk);
}

TEST_F(UnstartedCharacterBoard, ClosingItLeavesTheLeaveCleared) {
    chess.D3CloseOk = false;
    board.reset();
    EXPECT_FALSE(chess.D3CloseOk);
}

// A pawn's move beside another piece's going is en passant only when the piece gone is a pawn
// of the other side: beside a knight's or an own pawn's going it is no move.
TEST(QuarnBoardWindowEnPassant, NeedsAnOpposingPawnGone) {
    const int e5 = MakeSquare(4, 4), d5 = MakeSquare(3, 4), d6 = MakeSquare(3, 5);
    struct Case {
        const char* name;
        std::uint8_t gone;
        bool found;
    };
    for (const Case c : {Case{"black pawn", Piece::kPawn | Piece::kBlack, true},
                         Case{"black knight", Piece::kKnight | Piece::kBlack, false},
                         Case{"white pawn", Piece::kPawn, false}}) {
        Board before, after;
        before.Clear();
        after.Clear();
        before[e5] = Piece::kPawn;
        before[d5] = c.gone;
        after[d6] = Piece::kPawn;
        QuarnBoardWindow3D::PlayedMoves played;
        EXPECT_EQ(QuarnBoardWindow3D::FindPlayedMoves(before, after, played), c.found) << c.name;
    }
}

// Outside the character designs the board turns as the base board does: the side shown changes
// each time, and the camera turns half round.
TEST_F(UnstartedCharacterBoard, OutsideTheCharacterDesignsFlipTurnsTheCamera) {
    settings.GetScenery().Designs().emplace("wood", MaterialParams(SString("wood")));
    settings.GetScenery().Current = SString("wood");
    QuarnBoardWindow3D wood(host.get(), &settings, Size(640, 480));
    ASSERT_EQ(wood.GetCharacterBoard(), nullptr);
    const double yaw = wood.GetScene()->GetScene().GetCameraAngles()[0];
    wood.Flip();
    EXPECT_TRUE(wood.IsFlipped());
    EXPECT_NEAR(std::abs(wood.GetScene()->GetScene().GetCameraAngles()[0] - yaw), std::numbers::pi,
                1e-9);
    wood.Flip();
    EXPECT_FALSE(wood.IsFlipped());
}
