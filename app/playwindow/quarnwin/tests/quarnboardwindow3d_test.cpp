// The product's accelerated board once its device window is started: the character at the
// board carries each move the board animates, a move forwards with the plain carry and a move
// taken back with the take-back carry, for either side's piece.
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
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Mia's board on the recording device system, started, with Mia loaded from the synthetic
// folder the build writes.
class StartedCharacterBoard : public HostWindowTest {
protected:
    StartedCharacterBoard() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        settings.GetScenery().Designs().emplace("mia", MaterialParams(SString("mia")));
        settings.GetScenery().Current = SString("mia");
        settings.ShowToolbar = false;
        SetDXRuntime(&runtime);
        board = std::make_unique<QuarnBoardWindow3D>(host.get(), &settings, Size(640, 480));
        ASSERT_TRUE(board->Start());
        frame = board->GetCharacterBoard();
        ASSERT_NE(frame, nullptr);
        frame->CreateCharacter();
        ASSERT_NE(frame->GetCharacter(), nullptr);
        frame->GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                         "Character" / "Mia");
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
    DXRuntime runtime{[](std::string&) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                          return std::make_unique<plat::gl::RecordingSystem>(
                              plat::gl::SystemScript{}, std::make_shared<plat::gl::CallLog>());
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
