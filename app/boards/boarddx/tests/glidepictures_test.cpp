// Pictures of the 3D board on llvmpipe, written to screenshots/: a knight at the top of its
// jump while the move glides, and Vexmor's pieces mirrored in its reflecting board.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/tests/boardpicturesfixture.h"
#include "app/chess/move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class GlidePictures : public BoardPicturesTest {
protected:
    void SetUp() override {
        BoardPicturesTest::SetUp();
        UseDesign("staunton", false);
    }
};

TEST_F(GlidePictures, AKnightInTheMiddleOfItsJump) {
    BoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap before = window.GetPicture();
    // The glide's clock: each reading a millisecond on; the first reading after the step
    // that lifts the knight to the top of its arc draws that frame.
    D3Scene& scene = window.GetScene();
    PieceContainer& pieces = window.GetBoardFrame()->GetPieces();
    Bitmap midJump;
    std::uint32_t now = 0;
    scene.SetTickSource([&] {
        if (!midJump.GetHBitmap() && pieces.GetPieceOffset(PictureSquare('g', 1))[1] > 3.9f) {
            window.DrawFrame();
            midJump = window.GetPicture();
        }
        return ++now;
    });
    MaterialParams::GetCurrent(scenery).AnimationTime = 9;
    scene.AnimateMoveRecord(Move(PictureSquare('g', 1), PictureSquare('f', 3), 0));
    ASSERT_TRUE(midJump.GetHBitmap()) << "the knight rose to its arc's top";
    Save(midJump, "glide_knight_mid_jump");
    EXPECT_GT(Changed(before, midJump), 30) << "the knight stands high over the board";
    window.DestroyDevice();
}

// The first row below the frame rate and the device's figures, written at the top left.
constexpr int kBelowFrameRate = 40;

// After glides the next position shown stands on its squares: nothing of the glides stays.
TEST_F(GlidePictures, ANewPositionAfterTheGlidesShowsEveryPieceOnItsSquare) {
    BoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap before = window.GetPicture();
    std::uint32_t now = 0;
    window.GetScene().SetTickSource([&] { return now += 5; });
    for (const auto& [from, to] : {std::pair{PictureSquare('e', 2), PictureSquare('e', 4)},
                                   std::pair{PictureSquare('b', 1), PictureSquare('c', 3)}}) {
        window.GetScene().OnMovePlayed(Move(from, to, 0), Move());
        Board after = window.GetShown();
        after[to] = after[from];
        after[from] = 0;
        window.ShowBoard(after);
    }
    window.ShowBoard(start);
    ASSERT_EQ(window.DrawFrame(), 0);
    // The decals' edges may round apart; a piece off its square changes hundreds of pixels. The
    // frame rate in the top left corner counts the time the test has taken: it is left out.
    EXPECT_LT(Changed(before, window.GetPicture(), 90, kBelowFrameRate), 10);
    Save(window.GetPicture(), "glide_then_start");
    window.DestroyDevice();
}

// Vexmor's board lets its reflection through.
TEST_F(GlidePictures, VexmorsPiecesAreMirroredInItsBoard) {
    UseDesign("vexmor", false);
    BoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap plain = window.GetPicture();
    window.DestroyDevice();

    MaterialParams::GetCurrent(scenery).Mirror = true;
    BoardDXWin mirrored;
    mirrored.SetDesignSettings(&view);
    mirrored.SetClientSize(640, 480);
    ASSERT_TRUE(mirrored.Start());
    mirrored.ShowBoard(start);
    ASSERT_EQ(mirrored.DrawFrame(), 0);
    const Bitmap reflection = mirrored.GetPicture();
    Save(reflection, "reflection_vexmor");
    EXPECT_GT(Changed(plain, reflection), 100) << "the reflected pieces show through the board";
    mirrored.DestroyDevice();
}

} // namespace
