// The watching eye on llvmpipe, written to screenshots/: the 3D board with the eye beside it
// looking along the engine's line, its green and red arrow trails on the line's squares and the
// eye-view panel in the top left corner showing the board from the eye's lens.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/tests/boardpicturesfixture.h"
#include "app/chess/move.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

class EyePictures : public BoardPicturesTest {
protected:
    void SetUp() override {
        BoardPicturesTest::SetUp();
        UseDesign("staunton", false);
    }
    // The pixels of the picture's rectangle whose green clearly outweighs red and blue.
    static int GreenPixels(const Bitmap& picture, int left, int top, int right, int bottom) {
        int green = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const plat::COLORREF c = plat::GetBitmapPixel(picture.GetHBitmap(), x, y);
                const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
                green += g > 120 && g > r + 60 && g > b + 60;
            }
        return green;
    }
};

TEST_F(EyePictures, TheEyeLooksAlongTheEnginesLineWithItsPanel) {
    BoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    window.GetSceneLink().GetBoardParams()->GetScenery().Eye = true;
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    D3Scene& scene = window.GetScene();
    // Far enough back for the eye standing behind the board to be seen whole.
    scene.SetCameraView(0.35, 0.45, 62);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap before = window.GetPicture();
    EyeManager* eye = scene.GetEyeManager();
    ASSERT_NE(eye, nullptr) << "the build's 3d/Eye folder";
    for (int part = 0; part < EyePose::kPartCount; ++part)
        ASSERT_NE(eye->GetPart(part)->GetMesh(), nullptr) << eye->GetPart(part)->MeshFile();

    SceneEngineLine line;
    line.score = 80;
    line.moves = {{PictureSquare('e', 2), PictureSquare('e', 4)},
                  {PictureSquare('e', 7), PictureSquare('e', 5)},
                  {PictureSquare('g', 1), PictureSquare('f', 3)}};
    scene.SetEngineLine(line);
    eye->OnIdleTimer(nullptr);
    // The worker turns the three looks into key frames; a loaded machine may take a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (eye->GetQueue().GetCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(eye->GetQueue().GetCount(), 0u);
    // Frames of a tenth of a second until the eye shows its arrows on the line's first move.
    for (int frame = 0; frame < 100 && !(eye->GetCurrentPose().flags & EyePose::kDrawArrows);
         ++frame)
        scene.FrameMove(0.1);
    ASSERT_TRUE(eye->GetCurrentPose().flags & EyePose::kDrawArrows);
    scene.FrameMove(0.5);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap looking = window.GetPicture();
    Save(looking, "eye_looking_along_line");
    const EyeViewPanel::Bounds panel = eye->GetViewPanel().GetRect();
    EXPECT_GT(GreenPixels(looking, 0, 0, 640, 480), GreenPixels(before, 0, 0, 640, 480) + 20)
        << "the green arrow's trail";
    EXPECT_TRUE(eye->GetViewPanel().IsEnabled());
    int changedInPanel = 0;
    for (int y = panel.top + 2; y < panel.bottom - 2; y += 3)
        for (int x = panel.left + 2; x < panel.right - 2; x += 3)
            changedInPanel += plat::GetBitmapPixel(looking.GetHBitmap(), x, y) !=
                              plat::GetBitmapPixel(before.GetHBitmap(), x, y);
    EXPECT_GT(changedInPanel, 200) << "the eye's view of the board in its panel";
    // A played move glides, and the eye turns to it and points at it.
    std::uint32_t now = 0;
    scene.SetTickSource([&] { return now += 5; });
    scene.OnMovePlayed(Move(PictureSquare('e', 2), PictureSquare('e', 4), 0), Move());
    const auto moveDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (eye->GetQueue().GetCount() > 0 && std::chrono::steady_clock::now() < moveDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int frame = 0; frame < 400 && eye->GetKeyframes().GetCount() > 1; ++frame)
        scene.FrameMove(0.1);
    EXPECT_EQ(eye->GetCurrentPose().greenTarget, eye->SquarePoint(PictureSquare('e', 4)));
    EXPECT_TRUE(eye->GetCurrentPose().flags & EyePose::kDrawArrows);
    ASSERT_EQ(window.DrawFrame(), 0);
    Save(window.GetPicture(), "eye_after_a_move");
    window.DestroyDevice();
}

} // namespace
