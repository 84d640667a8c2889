// The product's accelerated board once its device window is started: the character at the
// board carries each move the board animates, a move forwards with the plain carry and a move
// taken back with the take-back carry, for either side's piece; the board's arrows are drawn
// by the character's board while it stands, not while it turns under the character.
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

#include <filesystem>
#include <functional>
#include <memory>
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
