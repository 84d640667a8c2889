// The product play kernel sees the board its play window shows now: the flat board has no
// character and is ready at once, the accelerated board in Mia's or the Turk's design
// has one, in the plain design none; a switch of board or design changes the answer at once; the
// character's text of the game's end reaches the frame of Mia's board (and no other); the paused
// settings give the flat board its speed back, and the side stays the one the user gave the window.
#include "app/playwindow/window/playquarnboardview.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow2d.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/tests/builddatafolder.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playsettingspause.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/playquarngamewinkernellink.h"
#include "app/playwindow/window/playquarngamewinlink.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"

#include <memory>
#include <string>

namespace {

class BoardViewFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

class PlayQuarnBoardViewTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        design.GetScenery().Designs().emplace("mia", MaterialParams(SString("mia")));
        design.GetScenery().Designs().emplace("turk", MaterialParams(SString("turk")));
        design.GetScenery().Designs().emplace("wood", MaterialParams(SString("wood")));
        design.GetScenery().Current = SString("mia");
    }
    void TearDown() override {
        if (kernel && shownBefore)
            kernel->SetBoard(shownBefore);
        quarnFrame.reset();
        Pump();
        if (onDevice) {
            boarddxtesting::ForgetBuildsDataFolder();
            SetDXRuntime(nullptr);
        }
        PlayWindowTest::TearDown();
    }
    PlayQuarnGameWin& MakeQuarnWindow() {
        quarnFrame = std::make_unique<BoardViewFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpFor(200);
        kernel = window.GetQuarnKernel();
        shownBefore = kernel ? kernel->GetBoard() : nullptr;
        return window;
    }
    // The accelerated board of the design settings, handed to the kernel as the window's board
    // area hands it each new board; with the device when asked for (llvmpipe).
    std::unique_ptr<QuarnBoardWindow3D> ShowAcceleratedBoard(bool withDevice) {
        if (withDevice) {
            boarddxtesting::UseBuildsDataFolder();
            SetDXRuntime(&runtime);
            design.ShowToolbar = false;
            onDevice = true;
        }
        auto board = std::make_unique<QuarnBoardWindow3D>(host.get(), &design, Size(640, 480));
        if (withDevice && !board->Start())
            return nullptr;
        kernel->SetBoard(board.get());
        return board;
    }
    void SwitchDesign(const char* name) { design.GetScenery().Current = SString(name); }

    std::unique_ptr<BoardViewFrame> quarnFrame;
    PlayQuarnGameKernel* kernel = nullptr;
    BoardView* shownBefore = nullptr;
    BoardParams design{SString("Board")};
    DXRuntime runtime;
    bool onDevice = false;
};

TEST_F(PlayQuarnBoardViewTest, TheKernelSeesTheBoardTheWindowShowsAndItsDesign) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ASSERT_NE(kernel, nullptr);
    QuarnGameEnv* env = kernel->GetTalkingOpponent().GetEnv();
    ASSERT_NE(env, nullptr);
    // The window's own board, the flat one: a board, but neither a character nor the device.
    ASSERT_NE(dynamic_cast<BoardWindow2D*>(shownBefore), nullptr);
    ASSERT_NE(kernel->GetBoardView(), nullptr);
    EXPECT_FALSE(kernel->GetTalkingOpponent().HasCharacter());
    EXPECT_FALSE(env->IsDirectXBoard());
    // The flat board is ready at once, and a character's text has nowhere to go on it.
    EXPECT_TRUE(kernel->GetBoardView()->IsReady());
    env->SetCharacterText(SString("Nobody shows this."));

    // The accelerated board in the character designs seats a character; in the plain one not.
    std::unique_ptr<QuarnBoardWindow3D> board = ShowAcceleratedBoard(false);
    EXPECT_TRUE(kernel->GetTalkingOpponent().HasCharacter()) << "mia";
    EXPECT_TRUE(env->HasCharacter());
    EXPECT_TRUE(env->IsDirectXBoard());
    SwitchDesign("wood");
    EXPECT_FALSE(kernel->GetTalkingOpponent().HasCharacter()) << "wood";
    EXPECT_FALSE(env->HasCharacter());
    EXPECT_TRUE(env->IsDirectXBoard()) << "still the accelerated board";
    SwitchDesign("turk");
    EXPECT_TRUE(kernel->GetTalkingOpponent().HasCharacter()) << "turk";

    // Back on the flat board the character is gone; without a board or a window no view.
    kernel->SetBoard(shownBefore);
    EXPECT_FALSE(kernel->GetTalkingOpponent().HasCharacter());
    EXPECT_FALSE(env->IsDirectXBoard());
    kernel->DetachBoard();
    EXPECT_EQ(kernel->GetBoardView(), nullptr);
    kernel->SetBoard(board.get());
    window.GetQuarnLink()->GetKernelSide().DetachWindow();
    EXPECT_EQ(kernel->GetBoardView(), nullptr);
    EXPECT_FALSE(kernel->GetTalkingOpponent().HasCharacter());
    env->SetCharacterText(SString("Nobody reads this."));
}

// The mate's character text (message 75) is the caption of Mia's board; the plain design's
// board, which has no character, is not given it.
TEST_F(PlayQuarnBoardViewTest, TheCharacterTextOfTheMateReachesMiasBoardOnly) {
    MakeQuarnWindow();
    ASSERT_NE(kernel, nullptr);
    std::unique_ptr<QuarnBoardWindow3D> board = ShowAcceleratedBoard(true);
    if (!board)
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    D3FrameBoard* frame = board->GetScene()->GetBoardFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(kernel->GetTalkingOpponent().HasCharacter());
    ASSERT_TRUE(kernel->GetBoardView()->IsReady());
    kernel->GetTalkingOpponent().GetEnv()->OnMate();
    EXPECT_STREQ(frame->characterText.GetStr(), GetMessageText(75).GetStr());
    EXPECT_GT(frame->characterText.Len(), 1);
    // The next position shown takes the text away, as every position does.
    Board start;
    start.SetStart(0);
    board->ShowBoard(start);
    EXPECT_EQ(frame->characterText.Len(), 0);

    SwitchDesign("wood");
    ASSERT_FALSE(kernel->GetTalkingOpponent().HasCharacter());
    kernel->GetTalkingOpponent().GetEnv()->OnMate();
    EXPECT_EQ(frame->characterText.Len(), 0);
    // Asked directly, the board shows the text whatever its design.
    kernel->GetTalkingOpponent().GetEnv()->SetCharacterText(SString("Well played"));
    EXPECT_STREQ(frame->characterText.GetStr(), "Well played");
}

// Pausing the play settings for an engine match gives the flat board the fast speed and
// afterwards its own; the accelerated board keeps its design's time the same way.
TEST_F(PlayQuarnBoardViewTest, ThePausedSettingsGiveTheBoardsSpeedBack) {
    MakeQuarnWindow();
    ASSERT_NE(kernel, nullptr);
    auto* flat = dynamic_cast<BoardWindow2D*>(shownBefore);
    ASSERT_NE(flat, nullptr);
    flat->SetAnimationSpeed(7);
    kernel->SuspendBoardLinks();
    EXPECT_EQ(flat->GetAnimationSpeed(), PlaySettingsPause::kPausedAnimationSpeed);
    kernel->ResumeBoardLinks();
    EXPECT_EQ(flat->GetAnimationSpeed(), 7);

    std::unique_ptr<QuarnBoardWindow3D> board = ShowAcceleratedBoard(false);
    board->GetDesignSettings()->SetAnimationTime(9);
    kernel->SuspendBoardLinks();
    EXPECT_EQ(board->GetDesignSettings()->GetAnimationTime(),
              PlaySettingsPause::kPausedAnimationSpeed);
    kernel->ResumeBoardLinks();
    EXPECT_EQ(board->GetDesignSettings()->GetAnimationTime(), 9);
}

// The kernel sees the side the window shows; its own turns leave the window's board as the
// user turned it: a new game with the colour open ("TurnBoard") does not turn it.
TEST_F(PlayQuarnBoardViewTest, TheKernelSeesTheWindowsSideAndLeavesItToTheUser) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ASSERT_NE(kernel, nullptr);
    QuarnBoardView* view = kernel->GetBoardView();
    ASSERT_NE(view, nullptr);
    auto* flat = dynamic_cast<BoardWindow2D*>(shownBefore);
    ASSERT_NE(flat, nullptr);
    ASSERT_FALSE(view->IsFlipped());
    kernel->NewGame();
    ASSERT_TRUE(kernel->IsColourOpen());
    EXPECT_FALSE(window.IsBoardFlipped()) << "a new game turns nothing";
    EXPECT_FALSE(flat->IsFlipped());
    window.FlipBoard();
    EXPECT_TRUE(view->IsFlipped()) << "the user's turn";
    view->SetFlipped(false);
    EXPECT_TRUE(window.GetBoardArea()->IsFlipped());
    EXPECT_TRUE(flat->IsFlipped());
}

} // namespace
