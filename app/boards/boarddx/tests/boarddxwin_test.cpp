// The accelerated board's device window on llvmpipe: the textured squares and the texture
// font's lines before and after an orbit of the camera, written to screenshots/, and the
// scene's device on the recording system.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/tests/whitechessmen.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

using boarddxtesting::WhitePieces;

// A run-time object whose device system is a recording system of the script, logging to log.
std::unique_ptr<DXRuntime> RecordingRuntime(std::shared_ptr<plat::gl::CallLog> log,
                                            plat::gl::SystemScript script = {}) {
    return std::make_unique<DXRuntime>(
        [log, script](std::string&) {
            return std::make_unique<plat::gl::RecordingSystem>(script, log);
        },
        [] { return nullptr; });
}

class BoardDXWinTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        previousUi = plat::SetUiService(&ui);
        DX3DWindow::ForgetMustExitShown();
        SetMediaFolders({ARDENIX_3D_FOLDER});
        SetEffectFolder(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
    }
    void TearDown() override {
        SetEffectFolder({});
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }

    // The colour of the picture's pixel, as 0xRRGGBB.
    static std::uint32_t Pixel(const Bitmap& picture, int x, int y) {
        const plat::COLORREF colour = plat::GetBitmapPixel(picture.GetHBitmap(), x, y);
        return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
    static void Save(const Bitmap& picture, const std::string& name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SavePngFile(picture.GetHBitmap(), (shots / (name + ".png")).c_str()));
    }

    static int Brightness(std::uint32_t rgb) {
        return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
    }
    // The pieces' picture beside the empty board's: the pieces change many pixels, and their
    // shadows darken some (to below `shadowTop` and not below `shadowFloor` of the empty
    // board's brightness), but far from the whole board.
    static void ExpectPiecesWithShadows(const Bitmap& empty, const Bitmap& pieces, double shadowTop,
                                        double shadowFloor) {
        int changed = 0, darker = 0;
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2) {
                const int before = Brightness(Pixel(empty, x, y));
                const int after = Brightness(Pixel(pieces, x, y));
                changed += std::abs(after - before) > 60;
                darker += after < before * shadowTop && after >= before * shadowFloor;
            }
        EXPECT_GT(changed, 1000) << "the white pieces stand on the board";
        EXPECT_GT(darker, 300) << "their shadows darken the squares beside them";
        EXPECT_LT(darker, 640 * 480 / 4 / 4) << "and leave the rest of the board lit";
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
};

TEST_F(BoardDXWinTest, DrawsTheBoardAndItsTextOnLlvmpipeBeforeAndAfterAnOrbit) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    BoardDXWin scene;
    scene.SetClientSize(640, 480);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board board;
    board.squares[MakeSquare(4, 0)] = Piece::kKing;
    board.squares[MakeSquare(3, 7)] = Piece::kQueen | Piece::kBlack;
    scene.ShowBoard(board);
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap before = scene.GetPicture();
    ASSERT_TRUE(before.GetHBitmap());
    Save(before, "boarddx_before_orbit");
    EXPECT_EQ(Pixel(before, 2, 470), BoardDXWin::kBackground & 0xFFFFFF)
        << "the corner shows the background";
    EXPECT_NE(Pixel(before, 320, 300), BoardDXWin::kBackground & 0xFFFFFF)
        << "the board covers the middle";
    const auto textDrawn = [](const Bitmap& picture) {
        for (int x = 4; x < 60; ++x)
            for (int y = 4; y < 16; ++y)
                if (Pixel(picture, x, y) != (BoardDXWin::kBackground & 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_FALSE(textDrawn(before)) << "no frame-rate line without a scenery that asks for it";

    scene.GetCamera().AddYaw(0.8);
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap after = scene.GetPicture();
    Save(after, "boarddx_after_orbit");
    int changed = 0;
    for (int y = 100; y < 480; y += 10)
        for (int x = 0; x < 640; x += 10)
            changed += Pixel(before, x, y) != Pixel(after, x, y);
    EXPECT_GT(changed, 100) << "the board turned";
    scene.DestroyDevice();
}

// The frame rate and the device stand in the picture's corner only while the scenery's
// "ShowFrameRate" asks for them.
TEST_F(BoardDXWinTest, TheFrameRateShowsOnlyWhenTheSceneryAsksForIt) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    BoardDXWin scene;
    scene.SetDesignSettings(&view);
    scene.SetClientSize(640, 480);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap off = scene.GetPicture();
    scenery.ShowFrameRate = true;
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap on = scene.GetPicture();
    int changed = 0;
    for (int x = 4; x < 60; ++x)
        for (int y = 4; y < 32; ++y)
            changed += Pixel(off, x, y) != Pixel(on, x, y);
    EXPECT_GT(changed, 20) << "the frame-rate and device lines";
    scenery.ShowFrameRate = false;
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap again = scene.GetPicture();
    for (int x = 4; x < 60; ++x)
        for (int y = 4; y < 32; ++y)
            ASSERT_EQ(Pixel(off, x, y), Pixel(again, x, y)) << "gone again at " << x << "," << y;
}

// On the recording system: the frame rate's lines add draws to the window's frame when the
// scenery asks for them, and none to a screenshot, which shows the board alone.
TEST_F(BoardDXWinTest, TheFrameRateIsDrawnInTheWindowButNotOnAScreenshot) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    BoardDXWin scene;
    scene.SetDesignSettings(&view);
    scene.SetClientSize(320, 240);
    ASSERT_TRUE(scene.Start());
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const SString file((shots / "board3d_recorded_screenshot.jpg").c_str());
    int frameDraws[2] = {}, screenshotDraws[2] = {};
    for (const bool rate : {false, true}) {
        scenery.ShowFrameRate = rate;
        log->Clear();
        ASSERT_EQ(scene.DrawFrame(), 0);
        frameDraws[rate] = log->Count("Draw");
        log->Clear();
        scene.GetScene().SaveHighResolutionScreenshot(file, 1);
        screenshotDraws[rate] = log->Count("Draw");
    }
    EXPECT_GT(frameDraws[true], frameDraws[false]) << "the window shows the rate";
    EXPECT_EQ(screenshotDraws[true], screenshotDraws[false]) << "the screenshot does not";
    EXPECT_EQ(screenshotDraws[false], 3) << "the board's three draws";
    scene.DestroyDevice();
}

TEST_F(BoardDXWinTest, ThePiecesStandAsMeshesAndCastShadowsOnTheBoard) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    BoardDXWin scene;
    scene.SetClientSize(640, 480);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    ASSERT_TRUE(scene.HasPieceMeshes()) << "the build makes the meshes in " << ARDENIX_3D_FOLDER;
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap empty = scene.GetPicture();
    scene.ShowBoard(WhitePieces());
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap pieces = scene.GetPicture();
    Save(pieces, "boarddx_pieces_and_shadows");
    ExpectPiecesWithShadows(empty, pieces, 0.75, 0.0);
    scene.DestroyDevice();
}

// Shadow mode 2: the shadow map from the light replaces the stencil volumes. The light stands
// above the board towards h8's side (kLight), so a piece's shadow falls on the squares towards
// a1's side of it; the picture is compared with the empty board's.
TEST_F(BoardDXWinTest, InShadowModeTwoThePiecesCastTheShadowMapsShadows) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    BoardDXWin scene;
    scene.SetClientSize(640, 480);
    scene.SetShadowMode(ShadowMapper::kShadowMapMode);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    ASSERT_TRUE(scene.HasPieceMeshes());
    ASSERT_TRUE(scene.UsesShadowMap()) << "the map and its program on llvmpipe";
    ASSERT_EQ(scene.GetRenderParams().shadowMap->GetShadowTexture()->GetWidth(), 2048u);
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap empty = scene.GetPicture();
    Save(empty, "boarddx_shadow_map_empty");
    scene.ShowBoard(WhitePieces());
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap pieces = scene.GetPicture();
    Save(pieces, "boarddx_pieces_shadow_map");
    // The map's shadows are soft: darker, never black.
    ExpectPiecesWithShadows(empty, pieces, 0.9, 0.5);
    scene.DestroyDevice();
    EXPECT_EQ(scene.GetRenderParams().shadowMap, nullptr) << "the map goes with the device";
}

TEST_F(BoardDXWinTest, WithPhysicsThePiecesFallOntoTheirSquaresAndComeToRest) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    scene.SetPhysics(true);
    ASSERT_TRUE(scene.Start());
    ASSERT_TRUE(scene.HasPieceMeshes());
    scene.ShowBoard(WhitePieces());
    const int e1 = MakeSquare(4, 0);
    EXPECT_NEAR(scene.GetPiecePlace(e1)[1], BoardDXWin::kDropHeight, 1e-4) << "above e1";
    EXPECT_NEAR(scene.GetPiecePlace(MakeSquare(0, 3))[1], 0, 1e-6) << "an empty square";
    for (int frame = 0; frame < 200; ++frame)
        scene.StepPhysics(0.01);
    for (const int square : {e1, MakeSquare(0, 0), MakeSquare(6, 1)}) {
        const std::array<float, 3> place = scene.GetPiecePlace(square);
        EXPECT_NEAR(place[1], 0, 0.02) << "at rest on the board, square " << square;
        EXPECT_NEAR(place[0], float(FileOfSquare(square)) - 3.5f, 0.1) << square;
        EXPECT_NEAR(place[2], float(RankOfSquare(square)) - 3.5f, 0.1) << square;
    }
    scene.SetPhysics(false);
    EXPECT_NEAR(scene.GetPiecePlace(e1)[1], 0, 1e-6) << "without physics a piece stands";
    scene.DestroyDevice();
}

TEST_F(BoardDXWinTest, OnTheRecordingSystemAFrameClearsDrawsTheSquaresAndPresents) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    ASSERT_TRUE(scene.Start());
    log->Clear();
    ASSERT_EQ(scene.DrawFrame(), 0);
    EXPECT_EQ(log->Count("Clear 0xFF203040"), 1);
    EXPECT_EQ(log->Count("DrawSceneTriangles 384"), 1) << "64 squares of two triangles";
    EXPECT_EQ(log->Lines().back(), "Present");
    scene.DestroyDevice();
}

// A board without a window on the screen has no paint to wait for: the scene's "paint now"
// draws and presents its frame at once.
TEST_F(BoardDXWinTest, PaintNowWithoutAWindowOnTheScreenDrawsTheFrameAtOnce) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    ASSERT_TRUE(scene.Start());
    ASSERT_EQ(scene.GetHWND(), nullptr);
    log->Clear();
    scene.GetSceneLink().PaintNow();
    EXPECT_EQ(log->Count("DrawSceneTriangles 384"), 1);
    EXPECT_EQ(log->Count("Present"), 1);
    scene.DestroyDevice();
}

// The squares take one texture of two texels by one: the data folder's, or without it one made
// of the two square colours, never both.
TEST_F(BoardDXWinTest, TheSquaresTakeTheDataFoldersTextureOrElseTheirTwoColours) {
    for (const bool folder : {true, false}) {
        SetMediaFolders({folder ? std::string(ARDENIX_3D_FOLDER) : std::string("/nonexistent")});
        auto log = std::make_shared<plat::gl::CallLog>();
        auto runtime = RecordingRuntime(log);
        SetDXRuntime(runtime.get());
        BoardDXWin scene;
        scene.SetClientSize(320, 240);
        ASSERT_TRUE(scene.Start());
        const std::string twoByOne = " 2x1 " + std::to_string(plat::gl::kA8R8G8B8);
        std::vector<std::string> made;
        for (const std::string& line : log->Lines())
            if (line.rfind("CreateTexture ", 0) == 0 && line.size() > twoByOne.size() &&
                line.compare(line.size() - twoByOne.size(), twoByOne.size(), twoByOne) == 0)
                made.push_back(line.substr(14, line.size() - 14 - twoByOne.size()));
        const char* which = folder ? "the data folder's" : "the colours'";
        ASSERT_EQ(made.size(), 1u) << which;
        log->Clear();
        ASSERT_EQ(scene.DrawFrame(), 0);
        EXPECT_EQ(log->Count("SetTexture 0 " + made[0]), 1) << which << " " << made[0];
        EXPECT_EQ(log->Count("DrawSceneTriangles 384"), 1) << which;
        scene.DestroyDevice();
        SetDXRuntime(nullptr);
    }
    SetMediaFolders({ARDENIX_3D_FOLDER});
}

// The shadow map's frame on the recording system: the map's target and depth surface for the
// pieces' pass, the device's own again for the lit pass with the map as its texture, and the
// texture unbound at the end; no stencil volume is drawn.
TEST_F(BoardDXWinTest, InShadowModeTwoAFrameRunsTheMapsTwoPassesInOrder) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    scene.SetShadowMode(ShadowMapper::kShadowMapMode);
    ASSERT_TRUE(scene.Start());
    ASSERT_TRUE(scene.UsesShadowMap());
    const std::string made = log->Text();
    EXPECT_NE(made.find("CreateEffect effect"), std::string::npos);
    EXPECT_NE(made.find(" 2048x2048 114\n"), std::string::npos) << made;
    EXPECT_NE(made.find("CreateDepthStencilSurface"), std::string::npos);
    Board board;
    board.squares[MakeSquare(4, 0)] = Piece::kKing;
    scene.ShowBoard(board);
    log->Clear();
    ASSERT_EQ(scene.DrawFrame(), 0);
    const std::vector<std::string>& lines = log->Lines();
    const auto at = [&lines](const std::string& prefix, std::size_t from = 0) {
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].rfind(prefix, 0) == 0)
                return k;
        return lines.size();
    };
    const std::size_t toMap = at("SetRenderTarget texture");
    const std::size_t shadowTechnique = at("Effect.SetTechnique RenderShadow");
    const std::size_t clearMap = at("Clear 0xFFFFFFFF", toMap);
    const std::size_t firstPass = at("Effect.BeginPass 0", toMap);
    const std::size_t mapDraw = at("DrawSceneTriangles", firstPass);
    const std::size_t back = at("SetRenderTarget none", mapDraw);
    const std::size_t sceneTechnique = at("Effect.SetTechnique RenderScene", back);
    const std::size_t mapBound = at("Effect.SetTexture g_txShadow texture", back);
    const std::size_t secondPass = at("Effect.BeginPass 0", mapBound);
    const std::size_t squares = at("DrawSceneTriangles 384", secondPass);
    const std::size_t unbound = at("Effect.SetTexture g_txShadow none", squares);
    EXPECT_LT(toMap, shadowTechnique);
    EXPECT_LT(shadowTechnique, clearMap);
    EXPECT_LT(clearMap, firstPass);
    EXPECT_LT(firstPass, mapDraw);
    EXPECT_LT(mapDraw, back);
    EXPECT_LT(back, sceneTechnique);
    EXPECT_LT(sceneTechnique, secondPass);
    EXPECT_LT(mapBound, secondPass);
    EXPECT_LT(secondPass, squares);
    EXPECT_LT(squares, unbound);
    EXPECT_LT(unbound, lines.size()) << log->Text();
    EXPECT_EQ(log->Count("SetDepthStencilSurface texture"), 1);
    EXPECT_EQ(log->Count("SetDepthStencilSurface none"), 1);
    EXPECT_EQ(log->Count("SetRenderState 52 1"), 0) << "no stencil volumes";
    EXPECT_EQ(log->Lines().back(), "Present");
    scene.DestroyDevice();
}

} // namespace

namespace {

struct ShadowModeCase {
    const char* name;
    std::int32_t mode;
    bool stencil;
    bool map;
};

class BoardDXShadowModeTest : public BoardDXWinTest,
                              public testing::WithParamInterface<ShadowModeCase> {};

// The design's shadow mode on the recording system: 0 draws no shadows, 2 the map, the other
// modes the stencil volumes.
TEST_P(BoardDXShadowModeTest, TheModeChoosesTheShadows) {
    const ShadowModeCase& c = GetParam();
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    scene.SetShadowMode(c.mode);
    ASSERT_TRUE(scene.Start());
    EXPECT_EQ(scene.UsesShadowMap(), c.map);
    EXPECT_EQ(scene.GetRenderParams().shadowMap != nullptr, c.map);
    Board board;
    board.squares[MakeSquare(4, 0)] = Piece::kKing;
    scene.ShowBoard(board);
    log->Clear();
    ASSERT_EQ(scene.DrawFrame(), 0);
    EXPECT_EQ(log->Count("SetRenderState 52 1") > 0, c.stencil) << "stencil volumes";
    EXPECT_EQ(log->Count("Effect.SetTechnique RenderShadow") > 0, c.map) << "the map's pass";
    scene.DestroyDevice();
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardDXShadowModeTest,
                         testing::Values(ShadowModeCase{"None", 0, false, false},
                                         ShadowModeCase{"PreRendered", 1, true, false},
                                         ShadowModeCase{"ShadowMap", 2, false, true},
                                         ShadowModeCase{"Stencil", 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// ---- The render loop, gamma, camera and input ----

TEST(BoardDXWinLoop, ThePacedIntervalLeavesTheEngineItsShareWithinItsBounds) {
    struct Case {
        std::int32_t percent;
        double fiveFrameSeconds;
        unsigned long interval;
    };
    const Case cases[] = {{0, 1.0, 10}, {100, 10.0, 500}, {50, 0.2, 20}, {500, 0.05, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardDXWin::PacedInterval(c.percent, c.fiveFrameSeconds), c.interval)
            << c.percent << "% of " << c.fiveFrameSeconds / 5 << " s a frame";
}

TEST(BoardDXWinLoop, GammaOf192IsTheIdentityRampTruncated) {
    const auto identity = BoardDXWin::GammaRamp(192);
    EXPECT_EQ(identity[0], 0);
    EXPECT_EQ(identity[128], 32767);
    EXPECT_EQ(identity[255], 65279);
    const auto brighter = BoardDXWin::GammaRamp(300);
    EXPECT_GT(brighter[128], identity[128]);
}

TEST(BoardDXWinLoop, TheTenSecondSweepSwingsFromLeftToRightAndBack) {
    constexpr double kHalfPi = 1.5707963267948966;
    const std::pair<std::uint32_t, double> points[] = {
        {0, -kHalfPi}, {5000, 0}, {10000, kHalfPi}, {15000, 0}, {20000, -kHalfPi}};
    for (const auto& [elapsed, yaw] : points)
        EXPECT_NEAR(BoardDXWin::SweepYaw(elapsed, 10000), yaw, 1e-9) << elapsed << " ms";

    BoardDXWin scene;
    std::uint32_t now = 1000;
    scene.SetTickSource([&] { return now; });
    scene.StartCameraSweep(true, 10);
    now += 5000;
    scene.UpdateCameraSweep();
    EXPECT_NEAR(scene.GetCamera().GetYaw(), 0, 1e-9);
    scene.StopCameraSweep();
    EXPECT_FALSE(scene.IsSweeping());
}

TEST(BoardDXWinLoop, TheWheelZoomsOnlyWithCtrlAndKeysTurnTheRoom) {
    BoardDXWin scene;
    const double distance = scene.GetCamera().GetDistance();
    MouseEvent wheel(nullptr, Point(10, 10));
    EXPECT_FALSE(scene.MouseWheel(wheel)) << "the plain wheel is the window's";
    EXPECT_DOUBLE_EQ(scene.GetCamera().GetDistance(), distance);
    wheel.SetButtonsAndKeys(KeyMod1);
    EXPECT_TRUE(scene.MouseWheel(wheel));
    EXPECT_NEAR(scene.GetCamera().GetDistance(), distance * 1.05, 1e-9) << "delta 0 zooms out";

    const std::uint16_t l = KEY_A + ('L' - 'A');
    for (const std::uint16_t modifier : {std::uint16_t(0), KeyMod1, KeyShift}) {
        const bool before = scene.IsRoomShown();
        EXPECT_TRUE(scene.KeyInput(KeyEvent('l', KeyCode(l, modifier), 0)));
        EXPECT_NE(scene.IsRoomShown(), before) << "modifier " << modifier;
    }
    EXPECT_FALSE(scene.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE, 0), 0)))
        << "Escape in a window is passed on";
}

// The keys the board does not know go on to the window: a letter beside the board's letters,
// the digits between its two, the function keys before and after its own, and the arrows.
TEST(BoardDXWinLoop, KeysTheBoardDoesNotKnowArePassedOn) {
    BoardDXWin scene;
    const std::uint16_t keys[] = {std::uint16_t(KEY_A + ('K' - 'A')),
                                  std::uint16_t(KEY_0 + 5),
                                  std::uint16_t(KEY_F1 + 3),
                                  std::uint16_t(KEY_F1 + 9),
                                  KEY_UP,
                                  KEY_RETURN};
    for (const std::uint16_t key : keys)
        EXPECT_FALSE(scene.KeyInput(KeyEvent(0, KeyCode(key, 0), 0))) << "key " << key;
    EXPECT_TRUE(scene.KeyInput(KeyEvent(0, KeyCode(KEY_F1 + 4, 0), 0))) << "the board's F5";
}

// An inactive board's loop comes round once a second; an active board's keeps its interval.
TEST(BoardDXWinLoop, AnInactiveBoardLoopsOnceASecondAndAnActiveOneKeepsItsInterval) {
    BoardDXWin scene;
    scene.GetRenderTimer().ChangeTimeout(BoardDXWin::kShortestInterval);
    scene.Activate();
    scene.OnRenderTimer();
    EXPECT_EQ(scene.GetRenderTimer().GetTimeout(), BoardDXWin::kShortestInterval);
    scene.Deactivate();
    scene.OnRenderTimer();
    EXPECT_EQ(scene.GetRenderTimer().GetTimeout(), BoardDXWin::kInactiveInterval);
    scene.GetRenderTimer().Stop();
}

// A scenery set whose current design is "wood".
struct WoodScenery {
    WoodScenery() {
        scenery.Designs().emplace("wood", MaterialParams(SString("wood")));
        scenery.Designs().emplace("staunton", MaterialParams(SString("staunton")));
        scenery.Current = SString("wood");
    }
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

MouseEvent PointerAt(int x, int y, std::uint16_t buttons) {
    MouseEvent event(nullptr, Point(x, y));
    event.SetButtonsAndKeys(buttons);
    return event;
}

// The window hands the navigation pad the moves of a free pointer over it (its picture of the
// part under the pointer) and of its held ball (the camera turns); the release lets the ball
// go, and a piece dragged across the pad turns nothing.
TEST(BoardDXWinLoop, ThePadTakesThePointerOverItAndItsHeldBall) {
    WoodScenery wood;
    BoardDXWin board;
    board.SetDesignSettings(&wood.view);
    D3NavControl* pad = board.GetScene().GetNavControl();
    ASSERT_NE(pad, nullptr);
    pad->SetViewportHeight(480);
    // The ball's centre, 75 pixels into the pad at the lower-left corner.
    const int ballX = 75, ballY = 480 - 75;
    board.MouseMove(PointerAt(ballX, ballY, 0));
    EXPECT_EQ(pad->GetShownPicture(), D3NavControl::kBallPicture) << "hovering the ball";
    board.MouseMove(PointerAt(400, 100, 0));
    EXPECT_EQ(pad->GetShownPicture(), 0) << "off the pad";

    const double yaw = board.GetCamera().GetYaw();
    board.MouseButtonDown(PointerAt(ballX, ballY, MouseLeft));
    ASSERT_TRUE(pad->IsDragging());
    board.MouseMove(PointerAt(ballX + 6, ballY, MouseLeft));
    EXPECT_NEAR(board.GetCamera().GetYaw() - yaw, 0.025, 1e-9) << "the held ball turns";
    board.MouseButtonUp(PointerAt(ballX + 6, ballY, 0));
    EXPECT_FALSE(pad->IsDragging());
    board.MouseMove(PointerAt(ballX + 12, ballY, MouseLeft));
    EXPECT_NEAR(board.GetCamera().GetYaw() - yaw, 0.025, 1e-9) << "a piece dragged across";
}

TEST_F(BoardDXWinTest, MultiSampleAboveThreeIsStoredAsNoneAndThreeGivesSixSamples) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    for (const auto& [stored, kept, samples] :
         {std::tuple{4, 0, 0u}, std::tuple{3, 3, 6u}, std::tuple{1, 1, 2u}}) {
        WoodScenery wood;
        wood.scenery.MultiSample = stored;
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetClientSize(320, 240);
        ASSERT_TRUE(scene.Start());
        EXPECT_EQ(wood.scenery.MultiSample, kept);
        EXPECT_EQ(scene.requestedMultiSample, samples);
        scene.DestroyDevice();
    }
}

// "UseGamma" hands the settings' ramps to the device; without it the device keeps the identity.
TEST_F(BoardDXWinTest, TheGammaRampGoesToTheDeviceOnlyWithUseGamma) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    for (const bool useGamma : {false, true}) {
        WoodScenery wood;
        wood.scenery.UseGamma = useGamma;
        wood.scenery.GammaRed = 192;
        wood.scenery.GammaGreen = 300;
        wood.scenery.GammaBlue = 100;
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetClientSize(320, 240);
        log->Clear();
        ASSERT_TRUE(scene.Start());
        plat::gl::GammaRamp ramp;
        scene.GetDevice()->GetGammaRamp(ramp);
        if (useGamma) {
            EXPECT_EQ(log->Count("SetGammaRamp 65279 "), 1);
            EXPECT_EQ(ramp.red, BoardDXWin::GammaRamp(192));
            EXPECT_EQ(ramp.green, BoardDXWin::GammaRamp(300));
            EXPECT_EQ(ramp.blue, BoardDXWin::GammaRamp(100));
        } else {
            EXPECT_EQ(log->Count("SetGammaRamp"), 0);
            EXPECT_TRUE(ramp.IsIdentity());
        }
        scene.DestroyDevice();
    }
}

// On llvmpipe the presented picture goes through the ramps: a low gamma darkens the board.
TEST_F(BoardDXWinTest, ALowGammaDarkensThePresentedPicture) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    int brightness[2] = {0, 0};
    for (const bool useGamma : {false, true}) {
        WoodScenery wood;
        wood.scenery.UseGamma = useGamma;
        wood.scenery.GammaRed = wood.scenery.GammaGreen = wood.scenery.GammaBlue = 40;
        // The board alone: the navigation pad over the corner is measured elsewhere.
        wood.scenery.ShowControl = false;
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetClientSize(320, 240);
        if (!scene.Start())
            GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
        ASSERT_EQ(scene.DrawFrame(), 0);
        const Bitmap picture = scene.GetPicture();
        for (int y = 60; y < 240; y += 8)
            for (int x = 0; x < 320; x += 8)
                brightness[useGamma] += Brightness(Pixel(picture, x, y));
        scene.DestroyDevice();
    }
    EXPECT_LT(brightness[1], brightness[0] * 3 / 4);
}

// Once the device is made the design is fitted to it: environment mapping needs two textures
// in a pass and add-smooth; the pre-rendered shadows go off with a message where the device
// keeps no alpha in textures; other shadow modes answer mode - 1 and stay.
TEST_F(BoardDXWinTest, TheShadowCheckFitsTheDesignToTheDevicesCapabilities) {
    struct Case {
        const char* name;
        std::int32_t mode;
        std::uint32_t textureCaps, textureOpCaps;
        std::int32_t result, modeAfter;
        bool envMappingAfter;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"shadow volumes", 3, 0x4, 0x400, 2, 3, true, 0},
        {"pre-rendered shadows the device draws", 1, 0x4, 0x400, 1, 1, true, 0},
        // Switched off at the start, the mode is 0 when checked again.
        {"pre-rendered shadows without alpha", 1, 0, 0x400, -1, 0, true, 1},
        {"environment mapping without add-smooth", 0, 0x4, 0, -1, 0, false, 0},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<plat::gl::CallLog>();
        plat::gl::SystemScript script;
        script.adapters[0].caps.textureCaps = c.textureCaps;
        script.adapters[0].caps.textureOpCaps = c.textureOpCaps;
        script.adapters[0].caps.maxSimultaneousTextures = 2;
        auto runtime = RecordingRuntime(log, script);
        SetDXRuntime(runtime.get());
        WoodScenery wood;
        MaterialParams& design = MaterialParams::GetCurrent(wood.scenery);
        design.ShowShadow = c.mode;
        design.EnvMapping = true;
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetShadowMode(c.mode);
        scene.SetClientSize(320, 240);
        ui.boxes.clear();
        ASSERT_TRUE(scene.Start()) << c.name;
        EXPECT_EQ(ui.boxes.size(), c.boxes) << c.name << ": checked once at the start";
        EXPECT_EQ(scene.CheckShadowSupport(), c.result) << c.name;
        EXPECT_EQ(scene.GetShadowMode(), c.modeAfter) << c.name;
        EXPECT_EQ(design.ShowShadow, c.modeAfter) << c.name;
        EXPECT_EQ(design.EnvMapping, c.envMappingAfter) << c.name;
        scene.DestroyDevice();
        SetDXRuntime(nullptr);
    }
}

// Where no device fits, the board asks the least of the next one: no shadows, no environment
// mapping, no mirror, and the user is told so.
TEST_F(BoardDXWinTest, TheMinimumFeaturesSwitchOffShadowsEnvironmentMappingAndTheMirror) {
    WoodScenery wood;
    MaterialParams& design = MaterialParams::GetCurrent(wood.scenery);
    design.ShowShadow = 3;
    design.EnvMapping = true;
    design.Mirror = true;
    BoardDXWin scene;
    scene.SetDesignSettings(&wood.view);
    scene.SetShadowMode(3);
    scene.ResetToMinimumFeatures();
    EXPECT_EQ(design.ShowShadow, 0);
    EXPECT_EQ(scene.GetShadowMode(), 0);
    EXPECT_FALSE(design.EnvMapping);
    EXPECT_FALSE(design.Mirror);
    ASSERT_EQ(ui.boxes.size(), 1u);
}

// With "FullScreen3D" on the board starts over the whole screen; Escape brings it back into
// its window and turns the setting off, and a second Escape is passed on.
TEST_F(BoardDXWinTest, TheFullScreenStartsWithItsSettingAndEscapeLeavesIt) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    FrameParams frame;
    frame.fullScreen3D = true;
    BindFrameSettings(&frame);
    WoodScenery wood;
    BoardDXWin scene;
    scene.SetDesignSettings(&wood.view);
    scene.SetClientSize(320, 240);
    ASSERT_TRUE(scene.Start());
    EXPECT_TRUE(scene.IsFullScreen());
    EXPECT_TRUE(scene.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE, 0), 0)));
    EXPECT_FALSE(scene.IsFullScreen());
    EXPECT_FALSE(frame.fullScreen3D) << "the windowed board from now on";
    EXPECT_FALSE(scene.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE, 0), 0)));
    scene.DestroyDevice();
    BindFrameSettings(nullptr);

    BoardDXWin windowed;
    windowed.SetDesignSettings(&wood.view);
    windowed.SetClientSize(320, 240);
    ASSERT_TRUE(windowed.Start());
    EXPECT_FALSE(windowed.IsFullScreen()) << "without frame settings";
    windowed.DestroyDevice();
}

// The current board is the one started last: closing another board leaves it current, and
// closing it leaves no board current.
TEST_F(BoardDXWinTest, TheCurrentBoardIsTheLastStartedUntilItCloses) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    WoodScenery wood;
    auto first = std::make_unique<BoardDXWin>();
    auto second = std::make_unique<BoardDXWin>();
    for (BoardDXWin* board : {first.get(), second.get()}) {
        board->SetDesignSettings(&wood.view);
        board->SetClientSize(320, 240);
        ASSERT_TRUE(board->Start());
        EXPECT_EQ(BoardDXWin::GetCurrent(), board);
    }
    first.reset();
    EXPECT_EQ(BoardDXWin::GetCurrent(), second.get()) << "another board closed";
    second.reset();
    EXPECT_EQ(BoardDXWin::GetCurrent(), nullptr);
}

// A dialog opening over the full-screen board puts it back into its window while the frame
// manager keeps its full-screen flag; when the last dialog closes the board is full screen
// again. After Escape the flag is off and dialogs leave the windowed board alone.
TEST_F(BoardDXWinTest, ADialogOverTheFullScreenBoardBringsItBackUntilTheDialogCloses) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    RZFrameWinMgr frames;
    FrameParams frame;
    frame.fullScreen3D = true;
    BindFrameSettings(&frame);
    ChessParams chess;
    BindChessSettings(&chess);
    WoodScenery wood;
    {
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetClientSize(320, 240);
        ASSERT_TRUE(scene.Start());
        ASSERT_TRUE(scene.IsFullScreen());
        EXPECT_TRUE(frames.IsFullScreen3D());
        frames.DialogOpened(nullptr, true);
        frames.DialogOpened(nullptr, true);
        EXPECT_FALSE(scene.IsFullScreen()) << "the dialog is not covered";
        EXPECT_TRUE(frames.IsFullScreen3D()) << "the flag stays for the return";
        EXPECT_TRUE(chess.D3CloseOk);
        frames.DialogOpened(nullptr, false);
        EXPECT_FALSE(scene.IsFullScreen()) << "one dialog is still open";
        frames.DialogOpened(nullptr, false);
        EXPECT_TRUE(scene.IsFullScreen());
        EXPECT_TRUE(frame.fullScreen3D);
        EXPECT_TRUE(scene.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE, 0), 0)));
        EXPECT_FALSE(frames.IsFullScreen3D());
        frames.DialogOpened(nullptr, true);
        frames.DialogOpened(nullptr, false);
        EXPECT_FALSE(scene.IsFullScreen()) << "the user left the full screen";
        frame.fullScreen3D = true;
        scene.EnterFullScreen();
        scene.DestroyDevice();
    }
    EXPECT_FALSE(frames.IsFullScreen3D()) << "a board that goes clears the flag";
    frames.DialogOpened(nullptr, true);
    frames.DialogOpened(nullptr, false);
    BindChessSettings(nullptr);
    BindFrameSettings(nullptr);
}

// A device that fails every frame: the first failure takes the last good design without
// shadows and tells the user once; the third in a row gives up the accelerated board.
TEST_F(BoardDXWinTest, ThreeFailuresInARowGiveTheFlatBoardWithOneMessage) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    ChessParams chess;
    chess.D3CloseOk = true;
    BindChessSettings(&chess);
    WoodScenery wood;
    // A design of its own name that the factory builds as the wood board, whose frame asks for
    // no files the empty data folder lacks.
    wood.scenery.Designs().emplace("oak", MaterialParams(SString("oak")));
    wood.scenery.LastKnownGoodMat = SString("Oak");
    BoardDXWin::ConsecutiveFailures() = 0;
    for (int attempt = 1; attempt <= BoardDXWin::kFailuresBeforeFlatBoard; ++attempt) {
        BoardDXWin scene;
        scene.SetDesignSettings(&wood.view);
        scene.SetClientSize(320, 240);
        ASSERT_TRUE(scene.Start());
        static_cast<plat::gl::RecordingDevice*>(scene.GetDevice())->FailScenes(plat::gl::kFail);
        scene.DrawFrame();
        scene.DrawFrame();
        EXPECT_EQ(ui.boxes.size(), attempt < 3 ? 1u : 2u) << "attempt " << attempt;
        EXPECT_EQ(chess.D3CloseOk, attempt < 3) << "attempt " << attempt;
        scene.DestroyDevice();
    }
    EXPECT_EQ(wood.scenery.Current, SString("oak")) << "the last good design";
    EXPECT_EQ(MaterialParams::GetCurrent(wood.scenery).ShowShadow, 0);
    EXPECT_EQ(BoardDXWin::ConsecutiveFailures(), 0) << "counted anew after giving up";
    BindChessSettings(nullptr);
}

// Picking on llvmpipe: the centre of every square, as the camera draws it, names that square,
// from White's side and from another camera place; the start position from both sides goes to
// screenshots/.
TEST_F(BoardDXWinTest, AClickOnEachSquaresCentreNamesThatSquareInTwoCameraPlaces) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    WoodScenery wood;
    BoardDXWin scene;
    scene.SetDesignSettings(&wood.view);
    scene.SetClientSize(640, 480);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    scene.ShowBoard(start);
    ASSERT_EQ(scene.DrawFrame(), 0);
    Save(scene.GetPicture(), "board3d_start_position");
    const D3FrameBoard& frame = *scene.GetBoardFrame();
    for (int place = 0; place < 2; ++place) {
        if (place == 1) {
            scene.GetCamera().AddYaw(0.7);
            scene.GetCamera().AddPitch(0.25);
        }
        for (int square = 0; square < 64; ++square) {
            const Point centre = scene.ProjectToWindow(frame.GetSquareCentre(square));
            EXPECT_EQ(scene.GetSquareAtPoint(centre), square)
                << "square " << square << " at " << centre.X() << "," << centre.Y() << " place "
                << place;
        }
    }
    EXPECT_EQ(scene.GetSquareAtPoint(Point(2, 2)), -1) << "the corner shows no square";

    // A larger "SquareSize" draws a larger board, and the picking follows it.
    const Point h1Before = scene.ProjectToWindow(frame.GetSquareCentre(56));
    MaterialParams::GetCurrent(wood.scenery).SquareSize = 70;
    const Point h1After = scene.ProjectToWindow(frame.GetSquareCentre(56));
    EXPECT_GT(std::abs(h1After.X() - 320), std::abs(h1Before.X() - 320) + 10);
    EXPECT_EQ(scene.GetSquareAtPoint(h1After), 56);
    scene.GetCamera().AddYaw(-0.7);
    scene.GetCamera().AddPitch(-0.25);
    scene.SetFlipped(true);
    ASSERT_EQ(scene.DrawFrame(), 0);
    Save(scene.GetPicture(), "board3d_start_from_black");
    scene.DestroyDevice();
}

// Turning the board to a side turns the camera half round once; asking for the side it is on
// already leaves it: to Black's side and back, each asked twice.
TEST_F(BoardDXWinTest, TurningTheBoardTurnsTheCameraOnlyWhenTheSideChanges) {
    BoardDXWin scene;
    const double start = scene.GetCamera().GetYaw();
    const auto turned = [&scene, start] { return std::cos(scene.GetCamera().GetYaw() - start); };
    scene.SetFlipped(false);
    EXPECT_NEAR(turned(), 1, 1e-9) << "White's side already";
    for (const bool flipped : {true, true, false, false}) {
        scene.SetFlipped(flipped);
        EXPECT_NEAR(turned(), flipped ? -1 : 1, 1e-9) << (flipped ? "Black's side" : "White's");
    }
}

// ---- The scene's link ----

TEST(SceneLink, TheDefaultLinkAnswersItsOwnDataAndASizeOfNothing) {
    D3SceneLink link;
    EXPECT_EQ(link.GetWindowSize().Width(), 0);
    EXPECT_EQ(link.GetWindowSize().Height(), 0);
    EXPECT_FALSE(link.IsBoardTurned());
    EXPECT_FALSE(link.IsWindowed());
    EXPECT_EQ(link.GetShadowTechnique(), nullptr);
    EXPECT_TRUE(link.GetSquareMarks().IsEmpty());
    SquareMap copy = link.GetSquareMarks();
    copy.SetAt(3, 2);
    EXPECT_TRUE(link.GetSquareMarks().IsEmpty()) << "the marks come as a copy";
    EXPECT_EQ(link.GetPositionBytes()[0], 0);
    EXPECT_NE(link.GetBoardParams(), nullptr);
}

TEST(SceneLink, TheWindowsLinkKeepsTheTurnedFlagAndTheSoundPointsInTheWindow) {
    BoardDXWin window;
    D3SceneLink& link = window.GetSceneLink();
    EXPECT_FALSE(link.IsBoardTurned()) << "a new window starts unturned";
    link.SetBoardTurned(true);
    EXPECT_TRUE(link.IsBoardTurned());
    EXPECT_TRUE(window.boardTurned);
    link.SetMoveSoundPosition(1, 2, 3);
    link.SetMoveSoundDirection(0, -1, 0);
    EXPECT_EQ(window.moveSoundPosition, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(window.moveSoundDirection, (std::array<float, 3>{0, -1, 0}));
    EXPECT_TRUE(link.IsWindowed());
    link.SetBackgroundColour(0x00332211);
    EXPECT_EQ(window.GetBackgroundColour(), 0xFF112233u) << "red and blue exchanged";
    BoardDXWin other;
    EXPECT_FALSE(other.GetSceneLink().IsBoardTurned());
}

// The capability record is probed only for a new adapter or an old record version; the stored
// view goes to the board settings and comes back.
TEST_F(BoardDXWinTest, AnUnchangedAdapterKeepsItsRecordAndTheViewIsStoredAndRestored) {
    auto log = std::make_shared<plat::gl::CallLog>();
    auto runtime = RecordingRuntime(log);
    SetDXRuntime(runtime.get());
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    ASSERT_TRUE(scene.Start());
    const SString identity = scene.GetAdapterIdentity();
    EXPECT_EQ(identity.Len(), 38);
    EXPECT_EQ(identity.GetStr()[0], '{');

    BoardParams board;
    board.adapter = identity;
    board.driverSerial = BoardDXWin::kCapabilityRecordVersion;
    board.canMirror = false;
    board.canEnvMapping = true;
    scene.RefreshCapabilityRecord(board);
    EXPECT_FALSE(board.canMirror) << "an unchanged adapter keeps every stored flag";
    EXPECT_TRUE(board.canEnvMapping);
    board.driverSerial = 1;
    scene.RefreshCapabilityRecord(board);
    EXPECT_TRUE(board.canMirror);
    EXPECT_EQ(board.driverSerial, BoardDXWin::kCapabilityRecordVersion);
    board.adapter = SString("{another}");
    board.canMirror = false;
    scene.RefreshCapabilityRecord(board);
    EXPECT_EQ(board.adapter, identity);
    EXPECT_TRUE(board.canMirror);

    scene.GetCamera().SetYaw(0.4);
    scene.GetCamera().SetTarget(1, 2, 3);
    scene.SaveCameraView(board);
    scene.SaveCameraTarget(board);
    scene.GetCamera().SetYaw(-1);
    scene.GetCamera().SetTarget(0, 0, 0);
    scene.RestoreCameraView(board);
    scene.RestoreCameraTarget(board);
    EXPECT_DOUBLE_EQ(scene.GetCamera().GetYaw(), 0.4);
    EXPECT_DOUBLE_EQ(scene.GetCamera().GetTarget().z, 3);
    scene.DestroyDevice();
}

TEST(BoardDXWinLoop, TheCameraOperationsOfTheHostTurnZoomAndPlaceTheCamera) {
    BoardDXWin scene;
    OrbitCamera& camera = scene.GetCamera();
    const double yaw = camera.GetYaw();
    scene.AddYaw(51);
    EXPECT_NEAR(camera.GetYaw(), yaw + 1, 1e-9) << "51 pixels a radian";
    scene.TurnLeft();
    EXPECT_NEAR(camera.GetYaw(), yaw + 1.02, 1e-9);
    scene.TurnRight();
    scene.TurnRight();
    EXPECT_NEAR(camera.GetYaw(), yaw + 0.98, 1e-9);
    scene.SetDistance(100);
    EXPECT_DOUBLE_EQ(camera.GetDistance(), 50) << "value / 5 + 30";
    scene.ZoomIn();
    EXPECT_DOUBLE_EQ(camera.GetDistance(), 50 * 0.95);
    scene.SetHighlightValue(12);
    EXPECT_EQ(scene.GetBoardFrame()->highlight, 12);
}

// The designs of the data folder on llvmpipe bring all twelve pieces ("glass" without
// collision shapes, which its pieces stand in for). A copy of the folder whose "glass" lacks the
// white queen stops loading at the queen: the board shows its white king alone, with a
// message.
TEST_F(BoardDXWinTest, TheDesignsPiecesComeFromItsFolderAndAMissingShapeLeavesThemOutWithAMessage) {
    namespace fs = std::filesystem;
    const fs::path data(ARDENIX_3D_FOLDER);
    const fs::path cracked =
        fs::temp_directory_path() / ("ardenix-cracked-" + std::to_string(::getpid()));
    fs::create_directories(cracked / "3d/MATERIAL");
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "MATERIAL")
            fs::create_directory_symlink(entry.path(), cracked / "3d" / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "MATERIAL"))
        if (entry.path().filename() != "glass" && entry.is_directory())
            fs::create_directory_symlink(entry.path(),
                                         cracked / "3d/MATERIAL" / entry.path().filename());
    fs::copy(data / "MATERIAL/glass", cracked / "3d/MATERIAL/glass", fs::copy_options::recursive);
    for (const char* file : {"wqueen.x", "wqueen.rzx"})
        fs::remove(cracked / "3d/MATERIAL/glass/standard" / file);

    DXRuntime runtime;
    SetDXRuntime(&runtime);
    struct Case {
        const char* name;
        fs::path root;
        bool whole;
    };
    for (const Case& c : {Case{"staunton", data.parent_path(), true},
                          Case{"glass", data.parent_path(), true}, Case{"glass", cracked, false}}) {
        D3SceneryParams::SetDesignRoot(DirEntry(SString(c.root.c_str())));
        const std::string name = c.name + std::string(c.whole ? "" : " without its white queen");
        WoodScenery scenery;
        scenery.scenery.Designs().emplace(c.name, MaterialParams(SString(c.name)));
        scenery.scenery.Current = SString(c.name);
        // The pieces alone: the environment textures have a test of their own.
        MaterialParams::GetCurrent(scenery.scenery).EnvMapping = false;
        BoardDXWin scene;
        scene.SetDesignSettings(&scenery.view);
        scene.SetClientSize(640, 480);
        ui.boxes.clear();
        if (!scene.Start()) {
            D3SceneryParams::SetDesignRoot(DirEntry());
            fs::remove_all(cracked);
            GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
        }
        const PieceContainer& pieces = scene.GetBoardFrame()->GetPieces();
        EXPECT_TRUE(scene.HasPieceMeshes()) << name;
        EXPECT_NE(pieces.GetRenderMesh(Piece::kKing), nullptr) << name;
        EXPECT_EQ(pieces.GetRenderMesh(Piece::kQueen) != nullptr, c.whole) << name;
        EXPECT_EQ(pieces.GetRenderMesh(Piece::kPawn | Piece::kBlack) != nullptr, c.whole) << name;
        // A mesh loaded for the first time tells that its cache was missing; only the other
        // messages count.
        const auto told = std::count_if(ui.boxes.begin(), ui.boxes.end(), [](const auto& box) {
            return box.text.find(".rzx") == std::string::npos;
        });
        EXPECT_EQ(told, c.whole ? 0 : 1) << name;
        Board start;
        start.SetStart(0);
        scene.ShowBoard(start);
        ASSERT_EQ(scene.DrawFrame(), 0);
        if (c.whole)
            Save(scene.GetPicture(), std::string("board3d_design_") + c.name);
        scene.DestroyDevice();
    }
    D3SceneryParams::SetDesignRoot(DirEntry());
    fs::remove_all(cracked);
}

// A screenshot of n x n tiles on llvmpipe: each tile one frame through the shifted projection,
// the whole picture n times the window's size; one tile is the window's own picture.
TEST_F(BoardDXWinTest, ATiledScreenshotIsTheWindowsPictureAtTwiceItsSize) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    BoardDXWin scene;
    scene.SetClientSize(320, 240);
    if (!scene.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    scene.ShowBoard(start);
    ASSERT_EQ(scene.DrawFrame(), 0);
    const Bitmap window = scene.GetPicture();
    const plat::gl::Matrix projection = scene.GetScene().GetProjection();
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    for (const int tiles : {1, 2}) {
        const std::filesystem::path file = shots / ("board3d_tiled_" + std::to_string(tiles) + "x" +
                                                    std::to_string(tiles) + ".jpg");
        ASSERT_TRUE(scene.GetScene().SaveHighResolutionScreenshot(SString(file.c_str()), tiles));
        EXPECT_TRUE(scene.GetScene().IsShowingBoardFrame()) << "the board frame shows again";
        Bitmap saved;
        ASSERT_EQ(saved.Load(DirEntry(SString(file.c_str()))), ERR_NONE);
        EXPECT_EQ(saved.GetSize().Width(), 320 * tiles);
        EXPECT_EQ(saved.GetSize().Height(), 240 * tiles);
        // The tiles join into the window's picture: the same colours at the same places, the
        // JPEG's losses aside.
        int alike = 0, compared = 0;
        for (int y = 40; y < 240; y += 15)
            for (int x = 10; x < 320; x += 15) {
                const std::uint32_t a = Pixel(window, x, y);
                const std::uint32_t b = Pixel(saved, x * tiles, y * tiles);
                alike += std::abs(Brightness(a) - Brightness(b)) < 90;
                ++compared;
            }
        EXPECT_GT(alike, compared * 8 / 10) << tiles << " tiles";
    }
    EXPECT_EQ(scene.GetScene().GetProjection(), projection) << "the window's projection again";
    scene.DestroyDevice();
}
