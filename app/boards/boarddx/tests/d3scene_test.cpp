// The accelerated board's scene without a window: what Init builds from the design, the design
// meshes made only from files that give a mesh, the clock texts and the engine's line, the device
// objects released once, the camera's operations with their bounds and the view kept in the
// design, the mouse's camera rules (the drag from the border among them), and the frame's passes
// in their order for each shadow mode (the depth of field's among them), on the recording device.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/d3scene/tests/meshfixtures.h"
#include "app/game/direct3d/depthoffieldeffect.h"
#include "app/game/direct3d/dxruntime.h"
#include "framework/window/inputevent.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A link with a back buffer of its own size that counts the repaints and keeps the pointer.
class SizedLink : public D3SceneLink {
public:
    SizedLink(std::uint32_t width, std::uint32_t height) {
        backBuffer.width = width;
        backBuffer.height = height;
    }
    void Repaint() override { ++repaints; }
    void SetPointer(unsigned id) override { pointer = id; }
    bool IsBoardTurned() const override { return turned; }
    void SetBoardTurned(bool on) override { turned = on; }
    int repaints = 0;
    unsigned pointer = 0;
    bool turned = false;
};

// One design current in a scenery set of its own.
struct SceneDesign {
    explicit SceneDesign(const char* name) {
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(name);
    }
    MaterialParams& Record() { return MaterialParams::GetCurrent(scenery); }
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

class D3SceneTest : public testing::Test {
protected:
    void SetUp() override { previousUi = plat::SetUiService(&ui); }
    void TearDown() override {
        SetDXRuntime(nullptr);
        D3SceneryParams::SetDesignRoot(DirEntry());
        plat::SetUiService(previousUi);
    }
    // A recording device of the link's size, current in a run-time object.
    plat::gl::RecordingDevice& MakeDevice() {
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(
            log, plat::gl::AdapterScript::DefaultCaps(), parameters);
        runtime.SetDevice(device.get());
        SetDXRuntime(&runtime);
        return *device;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    DXRuntime runtime{[](std::string&) { return nullptr; }, [] { return nullptr; }};
    std::unique_ptr<plat::gl::RecordingDevice> device;
    SizedLink link{640, 480};
    RenderParams renderParams;
};

// ---- What Init builds ----

TEST_F(D3SceneTest, InitBuildsTheWorldOnlyWithPhysicsAndTheEyeOnlyWithItsFolder) {
    SceneDesign design("staunton");
    D3Scene before(&link, &design.view, nullptr, 0, &renderParams);
    EXPECT_FLOAT_EQ(before.GetSquareSize(), 2.0f) << "no board frame yet";
    before.Init();
    EXPECT_EQ(before.GetSquareSize(), before.GetBoardFrame()->GetSquareSize());
    EXPECT_NE(before.GetSquareSize(), 2.0f);
    EXPECT_EQ(before.GetPhysicsWorld(), nullptr) << "\"Physics\" off";
    EXPECT_EQ(before.GetEyeManager(), nullptr) << "no design root, no eye folder";
    EXPECT_EQ(D3Scene::GetCurrentScene(), &before);

    design.Record().Physics = true;
    const ScratchFolder scratch("ardenix-sceneroot-");
    const std::filesystem::path root = scratch.path;
    std::filesystem::create_directories(root / "3d" / "Eye");
    D3SceneryParams::SetDesignRoot(DirEntry(SString(root.c_str())));
    D3Scene with(&link, &design.view, nullptr, 0, &renderParams);
    with.Init();
    EXPECT_NE(with.GetPhysicsWorld(), nullptr);
    EXPECT_NE(with.GetEyeManager(), nullptr);
    std::filesystem::remove_all(root / "3d" / "Eye");
    D3Scene without(&link, &design.view, nullptr, 0, &renderParams);
    without.Init();
    EXPECT_EQ(without.GetEyeManager(), nullptr);
}

// A design's mesh is made only from a file that gives a mesh: a well-formed ".x" file does; a
// damaged one, which is there but reads as no mesh, and a missing one do not.
TEST_F(D3SceneTest, AnObjectIsMadeOnlyFromAFileThatGivesAMesh) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    const ScratchFolder scratch("ardenix-sceneobject-");
    ASSERT_FALSE(scratch.path.empty());
    std::ofstream(scratch.path / "good.x") << meshfixtures::XText(meshfixtures::Triangle());
    std::ofstream(scratch.path / "damaged.x") << "xof 0303txt 0032\nMesh {\n 99999999;\n 1.0;;;\n";
    struct Case {
        const char* file;
        bool made;
    };
    for (const Case c :
         {Case{"good.x", true}, Case{"damaged.x", false}, Case{"missing.x", false}}) {
        D3Object object;
        EXPECT_EQ(D3Scene::CreateObject(&recording, object, scratch.path / c.file), c.made)
            << c.file;
        EXPECT_EQ(object.GetMesh() != nullptr, c.made) << c.file;
    }
}

TEST_F(D3SceneTest, TheEngineLineGivesTheEyeItsFirstThreeMovesAndTheScoreInPawns) {
    const ScratchFolder scratch("ardenix-eyeroot-");
    const std::filesystem::path root = scratch.path;
    std::filesystem::create_directories(root / "3d" / "Eye");
    D3SceneryParams::SetDesignRoot(DirEntry(SString(root.c_str())));
    D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
    scene.Init();
    ASSERT_NE(scene.GetEyeManager(), nullptr);
    SceneEngineLine line;
    line.score = -150;
    for (int k = 0; k < 5; ++k)
        line.moves.push_back({k, k + 8});
    scene.SetEngineLine(line);
    EXPECT_EQ(scene.GetEyeManager()->GetEngineLine(),
              (std::vector<std::int32_t>{0, 8, 1, 9, 2, 10}));
    EXPECT_FLOAT_EQ(scene.GetEyeManager()->GetEvaluation(), -1.5f);
    EXPECT_FALSE(scene.GetEyeManager()->IsIdleSuppressed());
    line.moves.resize(2);
    scene.SetEngineLine(line);
    EXPECT_EQ(scene.GetEyeManager()->GetEngineLine(), (std::vector<std::int32_t>{0, 8, 1, 9}));
}

TEST_F(D3SceneTest, AClockEventWithoutItsFlagChangesNothing) {
    D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
    scene.Init();
    scene.SetClockState({0x01, 65, 1, false});
    EXPECT_EQ(scene.GetClockText(1), SString("*"));
    EXPECT_EQ(scene.GetClockText(2), SString("*"));
    EXPECT_TRUE(scene.IsFirstClockRunning());
    struct Case {
        std::uint32_t flags;
        std::int32_t time;
        int clock;
        const char* text;
    };
    const Case cases[] = {{0x11, -1, 1, " 0:00:00"},
                          {0x10, -1, 2, "0:00:00"},
                          {0x11, 3725, 1, "1:02:05"},
                          {0x10, 59, 2, "0:00:59"}};
    for (const Case& c : cases) {
        scene.SetClockState({c.flags, c.time, 1, false});
        EXPECT_EQ(scene.GetClockText(c.clock), SString(c.text)) << c.flags << " " << c.time;
        EXPECT_FALSE(scene.IsFirstClockRunning()) << "Black's clock runs";
    }
}

// Applying the settings after the shadow mode changed takes the design's mode, except for the
// designs whose shadows are their own: simple, mia, vexmor and glass keep the mode they have.
TEST_F(D3SceneTest, ApplyingTheSettingsTakesTheDesignsShadowModeExceptForItsOwnShadows) {
    for (const char* name : {"wood", "staunton", "simple", "mia", "vexmor", "glass"}) {
        SceneDesign design(name);
        design.Record().ShowShadow = 3;
        D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
        scene.Init();
        const std::int32_t started = scene.GetShadowMode();
        scene.ApplySettings();
        EXPECT_EQ(scene.GetShadowMode(), started) << name << ": unchanged, nothing taken";
        scene.SetShadowMode(started + 1);
        scene.ApplySettings();
        const std::string key = name;
        const bool own = key == "simple" || key == "mia" || key == "vexmor" || key == "glass";
        EXPECT_EQ(scene.GetShadowMode(), own ? started + 1 : 3) << name;
    }
}

TEST_F(D3SceneTest, TheFarPlaneFollowsTheDesign) {
    struct Case {
        const char* design;
        bool room;
        double far;
    };
    const Case cases[] = {{"mia", true, 400},      {"turk", true, 410},
                          {"air", false, 1200},    {"airsepia", false, 1200},
                          {"egypt", false, 350},   {"quarnroom", true, 350},
                          {"staunton", false, 160}};
    for (const Case& c : cases) {
        SceneDesign design(c.design);
        design.Record().room = c.room;
        D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
        EXPECT_EQ(scene.GetFarPlane(), c.far) << c.design;
        EXPECT_EQ(scene.GetNearPlane(), 1.0) << c.design;
    }
}

// ---- The device objects ----

TEST_F(D3SceneTest, DeviceObjectsDeletedTwiceAreReleasedOnce) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
    scene.Init();
    scene.SetDevice(&recording);
    ASSERT_EQ(scene.InitDeviceObjects(), 0);
    ASSERT_EQ(scene.RestoreDeviceObjects(), 0);
    EXPECT_TRUE(scene.HasShadowQuad());
    EXPECT_TRUE(scene.AreDeviceObjectsReady());
    scene.InvalidateDeviceObjects();
    scene.DeleteDeviceObjects();
    const int released = scene.GetReleaseCount();
    const int logged = log->Count("Release");
    EXPECT_GT(released, 0);
    EXPECT_FALSE(scene.HasShadowQuad());
    scene.DeleteDeviceObjects();
    EXPECT_EQ(scene.GetReleaseCount(), released) << "nothing is left to release";
    EXPECT_EQ(log->Count("Release"), logged);
}

// The environment textures of the design's folder: the sphere maps (here as .bmp), the cube
// maps when present; a missing second sphere map is told with its path, a folder without any
// sphere map draws without them silently.
TEST_F(D3SceneTest, TheEnvironmentTexturesComeFromTheDesignsFolder) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    const ScratchFolder scratch("ardenix-envroot-");
    const std::filesystem::path root = scratch.path;
    const std::filesystem::path folder = root / "3d" / "MATERIAL" / "staunton";
    std::filesystem::create_directories(folder);
    D3SceneryParams::SetDesignRoot(DirEntry(SString(root.c_str())));
    SceneDesign design("staunton");
    const auto load = [&] {
        D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
        scene.Init();
        scene.SetDevice(&recording);
        ui.boxes.clear();
        const plat::gl::Result result = scene.LoadEnvironmentTextures();
        return std::tuple{result, scene.HasWhiteSphereMap(), scene.HasBlackSphereMap()};
    };
    EXPECT_EQ(load(), std::tuple(D3Scene::kMissingTexture, false, false));
    EXPECT_TRUE(ui.boxes.empty()) << "no sphere map at all";

    const auto make = [&folder](const char* name) {
        ASSERT_EQ(
            std::system(("convert -size 4x4 xc:gray '" + (folder / name).string() + "'").c_str()),
            0);
    };
    make("SpheremapWhite.bmp");
    EXPECT_EQ(load(), std::tuple(D3Scene::kMissingTexture, true, false));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("SpheremapBlack.bmp"), std::string::npos) << "its path";
    make("SpheremapBlack.bmp");
    EXPECT_EQ(load(), std::tuple(plat::gl::Result(0), true, true));
    EXPECT_TRUE(ui.boxes.empty());

    // The designs ask whether a picture fits the device's largest texture.
    plat::gl::DeviceCapsRecord small = plat::gl::AdapterScript::DefaultCaps();
    const DeviceCaps roomy(small);
    small.maxTextureWidth = 2;
    const DeviceCaps narrow(small);
    D3Scene fits(&link, &design.view, &roomy, 0, &renderParams);
    D3Scene tooLarge(&link, &design.view, &narrow, 0, &renderParams);
    EXPECT_TRUE(fits.TextureFits(folder / "SpheremapBlack.bmp"));
    EXPECT_FALSE(tooLarge.TextureFits(folder / "SpheremapBlack.bmp"));
    EXPECT_FALSE(fits.TextureFits(folder / "missing.bmp"));
}

// ---- The camera ----

TEST_F(D3SceneTest, TheCameraKeepsItsBoundsAndTheDesignKeepsTheViewInWholeDegrees) {
    SceneDesign design("staunton");
    {
        D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
        scene.Init();
        EXPECT_NEAR(scene.GetCameraAngles()[1], 44 * std::numbers::pi / 180, 1e-9)
            << "the design's \"ViewAngleY\"";
        EXPECT_EQ(scene.GetCameraAngles()[2], 30) << "\"ViewRadius\"";
        scene.Zoom(0.001);
        EXPECT_EQ(scene.GetCameraAngles()[2], OrbitCamera::kMinDistance);
        for (int step = 0; step < 300; ++step)
            scene.MoveTargetZ(-0.25);
        EXPECT_EQ(scene.GetCameraTarget()[2], -50) << "z stays at -50";
        scene.MoveTargetY(100);
        EXPECT_EQ(scene.GetCameraTarget()[1], 40);
        scene.SetCameraView(0.5, 0.3, 20.7);
        EXPECT_EQ(design.Record().ViewAngleX, 28) << "0.5 radians, truncated";
        EXPECT_EQ(design.Record().ViewAngleY, 17);
        EXPECT_EQ(design.Record().ViewRadius, 20);
        scene.GetCamera().SetYaw(1.0);
    }
    EXPECT_EQ(design.Record().ViewAngleX, 57) << "written back when the scene goes";
    D3Scene again(&link, &design.view, nullptr, 0, &renderParams);
    again.Init();
    EXPECT_NEAR(again.GetCameraAngles()[0], 57 * std::numbers::pi / 180, 1e-9)
        << "the view comes back with the design";
}

TEST_F(D3SceneTest, ViewFromSideTurnsTheCameraOnlyToTheOtherSide) {
    D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
    scene.Init();
    ASSERT_TRUE(scene.GetCamera().IsEyeZNegative()) << "White's side";
    const double yaw = scene.GetCameraAngles()[0];
    scene.ViewFromSide(false);
    EXPECT_EQ(scene.GetCameraAngles()[0], yaw);
    scene.ViewFromSide(true);
    scene.ViewFromSide(true);
    EXPECT_NEAR(scene.GetCameraAngles()[0], yaw + std::numbers::pi, 1e-9) << "turned once";
    EXPECT_FALSE(scene.GetCamera().IsEyeZNegative());
}

// Turning the board turns the camera half round and tells the link, each time.
TEST_F(D3SceneTest, TurningTheBoardFlipsTheLinksSideEachTime) {
    D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
    scene.Init();
    const double yaw = scene.GetCameraAngles()[0];
    ASSERT_FALSE(link.IsBoardTurned());
    scene.TurnBoard();
    EXPECT_TRUE(link.IsBoardTurned());
    EXPECT_NEAR(scene.GetCameraAngles()[0], yaw + std::numbers::pi, 1e-9);
    EXPECT_FALSE(scene.GetCamera().IsEyeZNegative()) << "Black's side";
    scene.TurnBoard();
    EXPECT_FALSE(link.IsBoardTurned());
    EXPECT_TRUE(scene.GetCamera().IsEyeZNegative()) << "White's side again";
}

// The fit centres the camera and zooms until the board's four corners lie inside the window,
// and no more: a step closer puts a corner out of it. Each phase stops after a hundred steps:
// from very close the zoom out ends at 1.02^100 times the start, short of the fit.
TEST_F(D3SceneTest, FitBoardInViewZoomsUntilTheCornersJustFitInAHundredStepsAPhase) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    {
        D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
        scene.Init();
        scene.SetDevice(&recording);
        scene.UpdateProjection();
        scene.SetDistance(3);
        scene.FitBoardInView();
        EXPECT_NEAR(scene.GetCameraAngles()[2], 3 * std::pow(1.02, 100), 1e-6);
    }
    for (const double start : {30.0, 80.0}) {
        D3Scene scene(&link, nullptr, nullptr, 0, &renderParams);
        scene.Init();
        scene.SetDevice(&recording);
        scene.UpdateProjection();
        scene.GetCamera().SetTarget(3, 0, 3);
        scene.SetDistance(start);
        scene.FitBoardInView();
        EXPECT_EQ(scene.GetCameraTarget(), (std::array<double, 3>{0, 0, 0})) << start;
        // The frame's four view points: the corners of the square of half-size 11.7.
        const auto allInside = [&scene] {
            for (const float x : {-11.7f, 11.7f})
                for (const float z : {-11.7f, 11.7f}) {
                    Point p;
                    if (!scene.ProjectToScreen({x, 0, z}, p) || p.X() < 0 || p.X() > 640 ||
                        p.Y() < 0 || p.Y() > 480)
                        return false;
                }
            return true;
        };
        EXPECT_TRUE(allInside()) << "from " << start;
        scene.Zoom(0.95);
        EXPECT_FALSE(allInside()) << "from " << start << ": the board fills the window";
    }
}

// ---- Picking and the mouse ----

MouseEvent Press(const Point& point, std::uint16_t buttonsAndKeys) {
    MouseEvent event(nullptr, point);
    event.SetButtonsAndKeys(buttonsAndKeys);
    return event;
}

TEST_F(D3SceneTest, TheMouseMovesTheTargetOnTheSquaresAndTogglesTheDragOffThem) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    SceneDesign design("staunton");
    D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
    scene.Init();
    scene.SetDevice(&recording);
    scene.UpdateProjection();
    dxmath::Vector3f found;
    EXPECT_FALSE(scene.PointOnBoard(Point(2, 2), found)) << "a ray off the board finds nothing";
    EXPECT_TRUE(scene.PointOnBoard(Point(320, 240), found)) << "the board's middle";

    const MouseEvent outside = Press(Point(2, 2), MouseRight | KeyMod1);
    EXPECT_FALSE(scene.OnMouseButtonDown(outside));
    EXPECT_TRUE(scene.IsCameraDragged()) << "Ctrl and right off the squares toggles the drag";
    EXPECT_EQ(link.pointer, D3Scene::kSizeAllPointer);
    EXPECT_EQ(scene.GetCameraTarget(), (std::array<double, 3>{0, 0, 0}));
    scene.OnMouseButtonDown(outside);
    EXPECT_FALSE(scene.IsCameraDragged());
    EXPECT_EQ(link.pointer, D3Scene::kArrowPointer);

    // On the squares the target moves to the point found, which the design keeps.
    Point h1;
    ASSERT_TRUE(scene.ProjectToScreen(scene.GetBoardFrame()->GetSquareCentre(56), h1));
    EXPECT_TRUE(scene.OnMouseButtonDown(Press(h1, MouseRight | KeyMod1)));
    EXPECT_FALSE(scene.IsCameraDragged());
    const std::array<double, 3> target = scene.GetCameraTarget();
    EXPECT_GT(target[0], 2.6 * 2) << "towards h1";
    EXPECT_LT(target[2], -2.6 * 2);
    EXPECT_EQ(design.Record().LookAtX, std::int32_t(target[0] * 100));
    EXPECT_EQ(design.Record().LookAtY, std::int32_t(target[2] * 100));

    // The right button alone starts the drag: a move to the right turns the camera around its
    // target, one downwards tilts it, and the design keeps the view.
    const std::array<double, 3> before = scene.GetCameraAngles();
    scene.OnMouseButtonDown(Press(Point(200, 240), MouseRight));
    ASSERT_TRUE(scene.IsCameraDragged());
    scene.OnMouseMove(Press(Point(400, 240), MouseRight));
    const std::array<double, 3> turned = scene.GetCameraAngles();
    EXPECT_GT(turned[0], before[0] + 0.3) << "turned";
    EXPECT_NEAR(turned[1], before[1], 0.05) << "hardly tilted";
    scene.OnMouseMove(Press(Point(400, 300), MouseRight));
    EXPECT_GT(scene.GetCameraAngles()[1], turned[1] + 0.05) << "tilted";
    EXPECT_EQ(design.Record().ViewAngleX,
              std::int32_t(scene.GetCameraAngles()[0] * 180 / std::numbers::pi));
}

// The left button on the board's border starts the camera drag, and letting it go ends it; on
// a square or beyond the border it starts nothing. The border is the band from the squares'
// edge out to 1.09 times it, on each of the four sides.
TEST_F(D3SceneTest, TheLeftButtonOnTheBorderDragsTheCamera) {
    plat::gl::RecordingDevice& recording = MakeDevice();
    SceneDesign design("staunton");
    D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
    scene.Init();
    scene.SetDevice(&recording);
    scene.UpdateProjection();
    const float edge = 4 * scene.GetSquareSize();
    const float border = edge * (1 + D3FrameBoard::kBorderFactor) / 2;
    const float beyond = edge * (D3FrameBoard::kBorderFactor + 0.05f);
    struct Case {
        const char* name;
        dxmath::Vector3f point;
        bool border;
    };
    const Case cases[] = {
        {"border -x", {-border, 0, 0}, true},
        {"border +x", {border, 0, 0}, true},
        {"border -z", {0, 0, -border}, true},
        {"border +z", {0, 0, border}, true},
        {"square a1", scene.GetBoardFrame()->GetSquareCentre(0), false},
        {"square h8", scene.GetBoardFrame()->GetSquareCentre(63), false},
        {"beyond -x", {-beyond, 0, 0}, false},
        {"beyond +z", {0, 0, beyond}, false},
    };
    for (const Case& c : cases) {
        Point screen;
        ASSERT_TRUE(scene.ProjectToScreen(c.point, screen)) << c.name;
        EXPECT_EQ(scene.IsOverBorder(screen), c.border) << c.name;
        scene.OnMouseButtonDown(Press(screen, MouseLeft));
        EXPECT_EQ(scene.IsCameraDragged(), c.border) << c.name;
        scene.OnMouseButtonUp(Press(screen, MouseLeft));
        EXPECT_FALSE(scene.IsCameraDragged()) << c.name;
    }
}

// ---- The frame's passes ----

// A board frame that records the passes the scene asks of it.
class RecordingFrame : public D3FrameBoard {
public:
    explicit RecordingFrame(std::vector<std::string>& calls) : calls(calls) {}
    SString GetDesign() const override { return SString("recorded"); }
    plat::gl::Result RenderBoard(BoardPassRecord record) override {
        calls.push_back(record.translucent ? "RenderBoard translucent" : "RenderBoard");
        return 0;
    }
    plat::gl::Result RenderBoardBlock(BlockPassRecord record) override {
        calls.push_back(record.clipPlanes ? "RenderBoardBlock clipped" : "RenderBoardBlock");
        return 0;
    }
    std::int32_t RenderBoardSides(BlockPassRecord) override { return Add("RenderBoardSides"); }
    std::int32_t RenderPieces(PiecePassRecord) override { return Add("RenderPieces"); }
    std::int32_t RenderPiecesEffect(EffectPassRecord record) override {
        return Add(record.shadowPass ? "RenderPiecesEffect shadow" : "RenderPiecesEffect");
    }
    std::int32_t RenderBoardEffect(EffectPassRecord record) override {
        return Add(record.shadowPass ? "RenderBoardEffect shadow" : "RenderBoardEffect");
    }
    void RenderDecorationsEffect(EffectPassRecord) override { Add("RenderDecorationsEffect"); }
    std::int32_t RenderPiecesMeshEffect(EffectPassRecord) override {
        return Add("RenderPiecesMeshEffect");
    }
    std::int32_t RenderBoardMeshEffect(EffectPassRecord) override {
        return Add("RenderBoardMeshEffect");
    }
    void RenderSquareMarks(const plat::gl::Matrix&) override { Add("RenderSquareMarks"); }
    std::int32_t RenderCoordinates() override { return Add("RenderCoordinates"); }
    void RenderStatistics() override { Add("RenderStatistics"); }
    std::int32_t ShowClockTexts(const SString&, const SString&, bool) override {
        return Add("ShowClockTexts");
    }
    void RenderCharacter(const plat::gl::Matrix&, bool) override { Add("RenderCharacter"); }
    void SpareHook() override { Add("SpareHook"); }

private:
    std::int32_t Add(const char* name) {
        calls.emplace_back(name);
        return 0;
    }
    std::vector<std::string>& calls;
};

class RecordingFrameScene : public D3Scene {
public:
    RecordingFrameScene(D3SceneLink* link, D3DesignSettings* design, const DeviceCaps* caps,
                        RenderParams* params, std::vector<std::string>& calls)
        : D3Scene(link, design, caps, 0, params), calls(calls) {}
    void CreateBoardFrame() override { m_pBoard = std::make_unique<RecordingFrame>(calls); }

private:
    std::vector<std::string>& calls;
};

struct PassCase {
    const char* name;
    const char* design;
    std::int32_t mode;
    bool mirror;
    bool shadowMap;
    std::vector<std::string> calls;
};

std::ostream& operator<<(std::ostream& out, const PassCase& c) {
    return out << c.name;
}

// One frame in the window's order.
void DrawOneFrame(D3Scene& scene) {
    scene.PreRenderScene();
    scene.ClearViewport();
    EXPECT_GE(scene.BeginScene(), 0);
    scene.RenderScene();
    scene.EndScene();
    scene.PostRenderScene();
}

// A case's frame on the recording device: the case's design with its mirror, the effects of
// the build's data folder, and the shadow map when the case has one; the scene's first frame
// drawn once its device objects are made, and released at the end.
class FramePassTest : public D3SceneTest, public testing::WithParamInterface<PassCase> {
protected:
    void SetUp() override {
        D3SceneTest::SetUp();
        SetEffectFolder(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
        design.Record().Mirror = GetParam().mirror;
        if (GetParam().shadowMap) {
            mapper = std::make_unique<ShadowMapper>(ShadowMapper::kShadowMapMode);
            renderParams.shadowMap = mapper.get();
        }
    }
    void TearDown() override {
        renderParams.shadowMap = nullptr;
        SetEffectFolder({});
        D3SceneTest::TearDown();
    }
    // The device objects made, the shadow map's effect as the case expects, and one frame.
    void DrawFirstFrame(D3Scene& scene) {
        ASSERT_EQ(scene.InitDeviceObjects(), 0);
        ASSERT_EQ(scene.RestoreDeviceObjects(), 0);
        ASSERT_EQ(scene.UsesShadowMap(), GetParam().shadowMap)
            << "the map's effect on the recording device";
        calls.clear();
        DrawOneFrame(scene);
    }
    static void Release(D3Scene& scene) {
        scene.InvalidateDeviceObjects();
        scene.DeleteDeviceObjects();
    }

    plat::gl::RecordingDevice& recording = MakeDevice();
    SceneDesign design{GetParam().design};
    std::unique_ptr<ShadowMapper> mapper;
    std::vector<std::string> calls;
};

class ScenePasses : public FramePassTest {};

// One frame in the window's order, per shadow mode: the golden list of the frame's passes.
TEST_P(ScenePasses, AFrameAsksTheBoardFramesPassesInOrder) {
    const PassCase& c = GetParam();
    design.Record().RenderTime = true;
    design.scenery.ShowCoordinates = true;
    DepthOfFieldEffect depth;
    RecordingFrameScene scene(&link, &design.view, nullptr, &renderParams, calls);
    scene.SetShadowMode(c.mode);
    scene.Init();
    scene.SetDepthOfField(&depth);
    scene.SetDevice(&recording);
    design.Record().EnvMapping = false;
    DrawFirstFrame(scene);
    EXPECT_EQ(calls, c.calls);
    Release(scene);
}

const std::vector<std::string> kPlainMain = {
    "RenderStatistics",  "RenderBoard",       "ShowClockTexts", "RenderPieces",
    "RenderSquareMarks", "RenderCoordinates", "RenderCharacter"};

INSTANTIATE_TEST_SUITE_P(
    Modes, ScenePasses,
    testing::Values(
        PassCase{"NoShadows", "staunton", 0, false, false,
                 [] {
                     std::vector<std::string> calls{"SpareHook"};
                     calls.insert(calls.end(), kPlainMain.begin(), kPlainMain.end());
                     return calls;
                 }()},
        PassCase{"StencilVolumes", "staunton", 3, false, false,
                 [] {
                     std::vector<std::string> calls{"SpareHook"};
                     calls.insert(calls.end(), kPlainMain.begin(), kPlainMain.end());
                     return calls;
                 }()},
        PassCase{"ShadowMap",
                 "staunton",
                 2,
                 false,
                 true,
                 {"RenderPiecesEffect shadow", "RenderBoardEffect shadow",
                  "RenderDecorationsEffect", "SpareHook", "RenderStatistics", "ShowClockTexts",
                  "RenderPiecesEffect", "RenderBoardEffect", "RenderDecorationsEffect",
                  "RenderSquareMarks", "RenderCoordinates"}},
        // The depth of field draws the board and the pieces through its effect first.
        PassCase{"DepthOfField",
                 "staunton",
                 4,
                 false,
                 false,
                 {"SpareHook", "RenderStatistics", "ShowClockTexts", "RenderBoardMeshEffect",
                  "RenderPiecesMeshEffect", "RenderPieces", "RenderSquareMarks",
                  "RenderCoordinates", "RenderCharacter"}},
        PassCase{"ShadowMapWithoutItsTexture",
                 "staunton",
                 2,
                 false,
                 false,
                 {"SpareHook", "RenderStatistics", "ShowClockTexts", "RenderBoard", "RenderPieces",
                  "RenderCharacter", "RenderSquareMarks", "RenderCoordinates"}},
        PassCase{"MirrorWithFewClipPlanes",
                 "staunton",
                 0,
                 true,
                 false,
                 // The mirrored pieces first, then the block and the translucent board.
                 {"SpareHook", "RenderPieces", "RenderCharacter", "RenderBoardBlock",
                  "RenderBoardSides", "RenderBoard translucent", "RenderStatistics",
                  "RenderBoardBlock", "RenderBoardSides", "ShowClockTexts", "RenderPieces",
                  "RenderSquareMarks", "RenderCoordinates", "RenderCharacter"}},
        // "air" draws no second reflection in the main pass.
        PassCase{"AirMirrorWithFewClipPlanes",
                 "air",
                 0,
                 true,
                 false,
                 {"SpareHook", "RenderPieces", "RenderCharacter", "RenderBoardBlock",
                  "RenderBoardSides", "RenderBoard translucent", "RenderStatistics",
                  "ShowClockTexts", "RenderPieces", "RenderSquareMarks", "RenderCoordinates",
                  "RenderCharacter"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A room that records the passes the scene asks of it.
class RecordingRoom : public D3FrameRoom {
public:
    RecordingRoom(D3Scene* scene, std::vector<std::string>& calls)
        : D3FrameRoom(scene), calls(calls) {}
    void RenderPlain(const plat::gl::Matrix&) override { calls.emplace_back("RoomPlain"); }
    void RenderScenery(const RoomSceneryRecord& record) override {
        calls.emplace_back(record.blended ? "RoomScenery blended" : "RoomScenery");
    }
    void RenderEffect(const RoomEffectRecord& record) override {
        calls.emplace_back(record.depthOnly ? "RoomEffect depth" : "RoomEffect");
    }

private:
    std::vector<std::string>& calls;
};

class RecordingRoomScene : public RecordingFrameScene {
public:
    RecordingRoomScene(D3SceneLink* link, D3DesignSettings* design, RenderParams* params,
                       std::vector<std::string>& calls)
        : RecordingFrameScene(link, design, nullptr, params, calls), calls(calls) {}
    std::unique_ptr<D3FrameRoom> CreateRoom() override {
        return std::make_unique<RecordingRoom>(this, calls);
    }

private:
    std::vector<std::string>& calls;
};

class RoomPasses : public FramePassTest {};

// The room's passes among the board frame's in one frame of the room design: its walls and
// furniture in the main pass, the blended pass over the scene, and in the shadow-map mode its
// furniture through the effect in the light's pass and in the scene's.
TEST_P(RoomPasses, TheRoomIsDrawnAtItsPlacesInTheFrame) {
    const PassCase& c = GetParam();
    design.Record().EnvMapping = false;
    RecordingRoomScene scene(&link, &design.view, &renderParams, calls);
    scene.SetShadowMode(c.mode);
    scene.Init();
    scene.SetDevice(&recording);
    DrawFirstFrame(scene);
    EXPECT_EQ(calls, c.calls);
    scene.ToggleRoom();
    calls.clear();
    scene.RenderScene();
    for (const std::string& call : calls)
        EXPECT_NE(call.rfind("RoomScenery", 0), 0u) << "the room hidden: " << call;
    Release(scene);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RoomPasses,
    testing::Values(
        PassCase{"NoShadows",
                 "quarnroom",
                 0,
                 false,
                 false,
                 {"SpareHook", "RenderStatistics", "RoomPlain", "RenderBoard", "RenderPieces",
                  "RoomScenery", "RenderSquareMarks", "RenderCharacter", "RoomScenery blended"}},
        PassCase{"Mirror",
                 "quarnroom",
                 0,
                 true,
                 false,
                 {"SpareHook", "RenderPieces", "RenderCharacter", "RenderBoardBlock",
                  "RenderBoardSides", "RenderBoard translucent", "RoomScenery blended",
                  "RenderStatistics", "RoomPlain", "RenderBoardBlock", "RenderBoardSides",
                  "RenderPieces", "RoomScenery", "RenderSquareMarks", "RenderCharacter"}},
        PassCase{"ShadowMap",
                 "quarnroom",
                 2,
                 false,
                 true,
                 {"RenderPiecesEffect shadow", "RenderBoardEffect shadow", "RoomEffect depth",
                  "RenderDecorationsEffect", "SpareHook", "RenderStatistics", "RoomPlain",
                  "RenderPiecesEffect", "RenderBoardEffect", "RoomEffect",
                  "RenderDecorationsEffect", "RenderSquareMarks"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DesignPiecePasses : public FramePassTest {};

// In the shadow map's scene pass the scene draws the squares itself (the design has no board
// texture), under the design's own pieces as well as under the data folder's.
TEST_P(DesignPiecePasses, TheScenePassDrawsTheSquaresUnderEitherPieces) {
    const bool designPieces = std::string(GetParam().name) == "DesignsOwn";
    // The build's data folder holds Staunton's own pieces; without a design root the scene
    // takes the data folder's.
    if (designPieces)
        D3SceneryParams::SetDesignRoot(
            DirEntry(SString(std::filesystem::path(ARDENIX_3D_FOLDER).parent_path().c_str())));
    D3Scene scene(&link, &design.view, nullptr, 0, &renderParams);
    scene.SetShadowMode(2);
    scene.Init();
    scene.SetDevice(&recording);
    design.Record().EnvMapping = false;
    DrawFirstFrame(scene);
    if (designPieces)
        ASSERT_TRUE(scene.HasPieceMeshes()) << "the design's own pieces";
    // The scene pass starts with the scene's technique; the squares are drawn in it once.
    const std::vector<std::string> lines = log->Lines();
    const auto pass = std::find(lines.rbegin(), lines.rend(), "Effect.SetTechnique RenderScene");
    ASSERT_NE(pass, lines.rend());
    EXPECT_EQ(std::count(lines.rbegin(), pass, "DrawSceneTriangles 384"), 1);
    Release(scene);
}

INSTANTIATE_TEST_SUITE_P(Pieces, DesignPiecePasses,
                         testing::Values(PassCase{"DataFolders", "staunton", 2, false, true, {}},
                                         PassCase{"DesignsOwn", "staunton", 2, false, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
