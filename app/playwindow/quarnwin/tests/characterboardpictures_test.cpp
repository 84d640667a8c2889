// The two character boards on llvmpipe, written to screenshots/ as "characterboard-<design>-
// <moment>.png": the character carrying a move with the engine line's arrows and the clock
// texts shown, half-way through a board turn, and the board turned; each picture differs from
// the one before it.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/tests/builddatafolder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int BoardSquare(char file, int rank) {
    return (file - 'a') * 8 + rank - 1;
}

class CharacterBoardPictures : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        boarddxtesting::UseBuildsDataFolder();
        SetDXRuntime(&runtime);
        scenery.Designs().emplace(GetParam(), MaterialParams(SString(GetParam())));
        scenery.Current = SString(GetParam());
        MaterialParams::GetCurrent(scenery).Mirror = false;
    }
    void TearDown() override {
        boarddxtesting::ForgetBuildsDataFolder();
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    void Save(const Bitmap& picture, const std::string& moment) const {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const std::string name = std::string("characterboard-") + GetParam() + "-" + moment;
        EXPECT_TRUE(plat::SavePngFile(picture.GetHBitmap(), (shots / (name + ".png")).c_str()));
    }
    // How many of every fourth pixel differ between the pictures, in the rows from top to
    // bottom (the whole picture by default).
    static int Changed(const Bitmap& a, const Bitmap& b, int top = 0, int bottom = 480) {
        int changed = 0;
        for (int y = top; y < bottom; y += 4)
            for (int x = 0; x < 640; x += 4)
                changed += plat::GetBitmapPixel(a.GetHBitmap(), x, y) !=
                           plat::GetBitmapPixel(b.GetHBitmap(), x, y);
        return changed;
    }
    // How many pixels in the rows from top to bottom show a white piece: light and nearly grey,
    // short of pure white (the light squares are yellower, the Turk's board rim pure white).
    static int WhitePiecePixels(const Bitmap& picture, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x) {
                const std::uint32_t c = plat::GetBitmapPixel(picture.GetHBitmap(), x, y);
                const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
                const int low = std::min({r, g, b}), high = std::max({r, g, b});
                count += low > 190 && high < 246 && high - low < 30;
            }
        return count;
    }
    // The picture's middle column.
    static constexpr double kMiddleColumn = 320;
    // The mean column of the pixels that differ between the pictures; -1 when none do.
    static double MeanChangedColumn(const Bitmap& a, const Bitmap& b, int* changed) {
        double sum = 0;
        *changed = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (plat::GetBitmapPixel(a.GetHBitmap(), x, y) !=
                    plat::GetBitmapPixel(b.GetHBitmap(), x, y)) {
                    sum += x;
                    ++*changed;
                }
        return *changed ? sum / *changed : -1;
    }
    // Steps the character a thirtieth of a second at a time until the moment came (at most
    // five minutes of frames); whether it came.
    static bool StepUntil(D3FrameBoardChar& board, const std::function<bool()>& moment) {
        for (int i = 0; i < 9000 && !moment(); ++i)
            board.FrameMove(1.0 / 30);
        return moment();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    DXRuntime runtime;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

TEST_P(CharacterBoardPictures, MidMoveWithArrowsAndClocksThenTurned) {
    QuarnBoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    QuarnD3Scene* scene = window.GetQuarnScene();
    ASSERT_NE(scene, nullptr);
    auto* board = dynamic_cast<D3FrameBoardChar*>(window.GetBoardFrame());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetCharacter(), nullptr) << "the character loads from the data folder";
    // From White's side, high over the board, the character behind it in view. Mia's room
    // stays out of her picture: at this size its table stands in front of her board.
    scene->SetCameraView(0, 0.85, 40);
    if (std::string(GetParam()) == "mia" && scene->IsRoomShown())
        scene->ToggleRoom();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    scene->SetCharacterPosition(start.squares);
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetShownBoard().Equals(start); }));
    // The engine line's arrows, and both clocks.
    ArrowList arrows;
    arrows.Add(BoardArrow{1, BoardSquare('e', 2), BoardSquare('e', 4)});
    arrows.Add(BoardArrow{2, BoardSquare('g', 8), BoardSquare('f', 6)});
    board->SetArrows(arrows);
    board->OnArrowsTimer();
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetShownArrows().GetCount() == 2; }));
    scene->SetClockState({0x11, 300, 0, false});
    scene->SetClockState({0x10, 295, 0, false});
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap before = window.GetPicture();
    Save(before, "start");

    // e2-e4 carried: the picture while the pawn hangs in the character's hand.
    board->PlayMoves(start, Move(BoardSquare('e', 2), BoardSquare('e', 4), 0), Move(), Move(), true,
                     0);
    board->PlayPendingMoves();
    const auto lifted = [&] {
        const std::array<float, 3> offset = board->GetPieces().GetPieceOffset(BoardSquare('e', 2));
        return std::abs(offset[0]) + std::abs(offset[1]) + std::abs(offset[2]) > 1.0f;
    };
    ASSERT_TRUE(StepUntil(*board, lifted)) << "the pawn rises in the hand";
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap carrying = window.GetPicture();
    Save(carrying, "mid-move");
    EXPECT_GT(Changed(before, carrying), 30) << "the character reaches for the pawn";
    Board afterMove = start;
    afterMove[BoardSquare('e', 4)] = afterMove[BoardSquare('e', 2)];
    afterMove[BoardSquare('e', 2)] = 0;
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetShownBoard().Equals(afterMove); }));
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap beforeTurn = window.GetPicture();

    // The board turns under the character: half-way, then seen from Black's side.
    board->AnimateBoardTurn();
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetBoardAngle() > 1.4f; }));
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap turning = window.GetPicture();
    Save(turning, "turning");
    EXPECT_GT(Changed(carrying, turning), 100) << "the pieces turn with the board";
    ASSERT_TRUE(StepUntil(*board, [&] { return !board->IsTurning() && board->IsTurned(); }));
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap turned = window.GetPicture();
    Save(turned, "turned");
    EXPECT_GT(Changed(turning, turned), 100) << "the board stands turned";
    // The near ranks, below the character's reach: White's pieces there before, Black's after.
    const int whiteNear = WhitePiecePixels(beforeTurn, 360, 440);
    EXPECT_GT(whiteNear, 100) << "White's pieces stand on the near side before the turn";
    EXPECT_LT(WhitePiecePixels(turned, 360, 440), whiteNear / 4)
        << "Black's pieces stand on the near side after it";
    // The arrows (e2-e4 and g8-f6, right of the middle from White's side) stand at the mirrored
    // squares, where their pieces now are: left of the middle.
    board->SetArrows(ArrowList());
    board->OnArrowsTimer();
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetShownArrows().GetCount() == 0; }));
    ASSERT_EQ(window.DrawFrame(), 0);
    int arrowPixels = 0;
    const double arrowColumn = MeanChangedColumn(turned, window.GetPicture(), &arrowPixels);
    EXPECT_GT(arrowPixels, 50) << "the arrows are drawn on the turned board";
    EXPECT_LT(arrowColumn, kMiddleColumn - 10) << "the arrows stand where they stood unturned";
    window.DestroyDevice();
}

// A new game after 1. e4 e5 2. Nf3 d6 3. Bb5+ c6 4. Bxc6+ (the bishop on c6, Black's c-pawn
// beside the board): the character carries the pieces home, the start position stands.
TEST_P(CharacterBoardPictures, ANewGameSetUpMidWayAndDone) {
    MaterialParams::GetCurrent(scenery).NewGameAnimation = true;
    QuarnBoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    QuarnD3Scene* scene = window.GetQuarnScene();
    auto* board = dynamic_cast<D3FrameBoardChar*>(window.GetBoardFrame());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetCharacter(), nullptr);
    scene->SetCameraView(0, 0.85, 40);
    if (std::string(GetParam()) == "mia" && scene->IsRoomShown())
        scene->ToggleRoom();
    Board start;
    start.SetStart(0);
    Board played = start;
    const auto move = [&](char ff, int fr, char tf, int tr) {
        played[BoardSquare(tf, tr)] = played[BoardSquare(ff, fr)];
        played[BoardSquare(ff, fr)] = 0;
    };
    move('e', 2, 'e', 4);
    move('e', 7, 'e', 5);
    move('g', 1, 'f', 3);
    move('d', 7, 'd', 6);
    move('f', 1, 'b', 5);
    move('c', 7, 'c', 6);
    move('b', 5, 'c', 6);
    window.ShowBoard(played);
    scene->SetCharacterPosition(played.squares);
    ASSERT_TRUE(StepUntil(*board, [&] { return board->GetShownBoard().Equals(played); }));
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap before = window.GetPicture();
    Save(before, "before-new-game");

    window.PrepareCharacterNewGame();
    window.PlayNewGameSetup();
    window.ShowBoard(start);
    scene->SetCharacterPosition(start.squares);
    ASSERT_GT(board->GetNewGameAssistant().GetReturnCount(), 4);
    // Half-way: some pieces home, others still drawn where they stood.
    for (int i = 0; i < 150; ++i)
        board->FrameMove(1.0 / 30);
    ASSERT_EQ(window.DrawFrame(), 0);
    const Bitmap midWay = window.GetPicture();
    Save(midWay, "setting-up");
    EXPECT_GT(Changed(before, midWay), 30);
    const auto home = [&] {
        for (int square = 0; square < 64; ++square) {
            const std::array<float, 3> offset = board->GetPieces().GetPieceOffset(square);
            if (std::abs(offset[0]) + std::abs(offset[2]) > 0.5f)
                return false;
        }
        return board->GetShownBoard().Equals(start) && !board->IsCharacterBusy();
    };
    ASSERT_TRUE(StepUntil(*board, home)) << "every piece carried home";
    ASSERT_EQ(window.DrawFrame(), 0);
    Save(window.GetPicture(), "new-game");
    window.DestroyDevice();
}

// The board's picture is taken anew for every frame: drawing keeps no picture behind (each
// one of 640 x 480 would add 1.2 MB).
TEST_P(CharacterBoardPictures, FramesLeaveNoPicturesBehind) {
    QuarnBoardDXWin window;
    window.SetDesignSettings(&view);
    window.SetClientSize(640, 480);
    if (!window.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    window.ShowBoard(start);
    const auto residentMegabytes = [] {
        long pages = 0, resident = 0;
        if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(file);
        }
        return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
    };
    for (int i = 0; i < 20; ++i)
        window.DrawFrame();
    const long before = residentMegabytes();
    for (int i = 0; i < 200; ++i)
        window.DrawFrame();
    EXPECT_LT(residentMegabytes() - before, 100) << "200 frames of 1.2 MB pictures stay behind";
    window.DestroyDevice();
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterBoardPictures, testing::Values("mia", "turk"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
