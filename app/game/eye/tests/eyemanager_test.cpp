// The eye manager on the recording device: the key frames' eased steps, the movements that
// played moves, new games and looks queue (through the worker), the panel's clicks, the look
// timer, the range checks of what the engine's line brings, and the worker's end.
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/game/eye/eyemanager.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

const std::filesystem::path kEyeFolder = std::filesystem::path(ARDENIX_3D_FOLDER) / "Eye";
constexpr float kSquare = 3.0f;

// Waits, with a generous ceiling for loaded machines, until the condition holds.
template <typename Condition> bool EventuallyEye(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The eye workers among the threads of this process, by their name.
std::size_t EyeWorkerCount() {
    std::size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == EyeQueue::kWorkerName;
    }
    return count;
}

EyePose PoseWithYaw(double yaw, double duration) {
    EyePose pose;
    pose.yaw = yaw;
    pose.duration = duration;
    return pose;
}

TEST(EyeKeyframes, TheSecondKeyframeIsReachedOnlyOnceItsDurationIsPassed) {
    EyeKeyframes keyframes;
    EyePose out;
    keyframes.Advance(0.5, out);
    EXPECT_EQ(out.position, EyePose::kRestPosition) << "no key frame: a reset pose";
    keyframes.Push(PoseWithYaw(1.0, 1.0));
    keyframes.Push(PoseWithYaw(2.0, 2.0));
    // 0.5, 1.0, 1.5 and 2.0 s: still on the way (2.0 is not past the duration).
    const double expected[] = {1.0 + EyePose::Eased(0.25), 1.0 + EyePose::Eased(0.5),
                               1.0 + EyePose::Eased(0.75), 2.0};
    for (const double yaw : expected) {
        keyframes.Advance(0.5, out);
        EXPECT_NEAR(out.yaw, yaw, 1e-9);
        EXPECT_EQ(keyframes.GetCount(), 2u);
    }
    keyframes.Advance(0.5, out);
    EXPECT_EQ(out.yaw, 2.0);
    EXPECT_EQ(keyframes.GetCount(), 1u) << "reached after 2.5 s: the first one is dropped";
    keyframes.Advance(0.5, out);
    EXPECT_EQ(out.yaw, 2.0) << "one key frame holds";
}

TEST(EyeCommandProcessor, MovementsBecomeAimedKeyframesAndOtherKindsAddNothing) {
    EyeKeyframes keyframes;
    const EyeCommand move({0, 0, 0}, {2, 0, 4}, 1.5, 1, 1, {0, 0, 0});
    EXPECT_EQ(move.middle, (dxmath::Vector3f{1, 0, 2}));
    EXPECT_EQ(EyeCommandProcessor::Execute(move, keyframes), 0);
    EyeCommand none;
    EXPECT_EQ(EyeCommandProcessor::Execute(none, keyframes), -2);
    ASSERT_EQ(keyframes.GetCount(), 1u);
    EyePose out;
    keyframes.Advance(0, out);
    EXPECT_EQ(out.duration, 1.5);
    EXPECT_EQ(out.flags, EyePose::kDrawArrows);
    EXPECT_EQ(out.greenTarget, (dxmath::Vector3f{2, 0, 4}));
}

class EyeManagerTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        previousData = GetPZWData();
        SetPZWData(&data);
        camera.SetTarget(0, 0, 0);
        camera.SetEyeDirect(0, 30, -40);
    }
    void TearDown() override {
        manager.reset();
        SetPZWData(previousData);
        Direct3DTest::TearDown();
    }
    EyeManager& Make() {
        manager = std::make_unique<EyeManager>(nullptr, &camera, kSquare, kEyeFolder);
        return *manager;
    }
    // The key frames the worker has made once the queue is empty.
    std::size_t SettledKeyframes() {
        EXPECT_TRUE(EventuallyEye([this] { return manager->GetQueue().GetCount() == 0; }));
        return manager->GetKeyframes().GetCount();
    }

    ZWData data;
    ZWData* previousData = nullptr;
    OrbitCamera camera;
    std::unique_ptr<EyeManager> manager;
};

TEST_F(EyeManagerTest, AMoveFromNoSquareQueuesNothingButEndsTheNewGamesQuiet) {
    EyeManager& eye = Make();
    eye.OnNewGame();
    EXPECT_TRUE(eye.IsIdleSuppressed());
    ASSERT_TRUE(EventuallyEye([&] { return eye.GetKeyframes().GetCount() == 2; }));
    eye.OnMoves(-1, 12);
    EXPECT_FALSE(eye.IsIdleSuppressed());
    eye.OnMoves(12, 28);
    ASSERT_TRUE(EventuallyEye([&] { return eye.GetKeyframes().GetCount() == 5; }));
    EXPECT_EQ(SettledKeyframes(), 5u) << "only the real move's three movements";
}

TEST_F(EyeManagerTest, APlayedMoveHoldsTurnsAndShowsTheArrowsAtTheMovesSquares) {
    EyeManager& eye = Make();
    eye.OnMoves(12, 28);
    ASSERT_TRUE(EventuallyEye([&] { return eye.GetKeyframes().GetCount() == 3; }));
    // e.g. square 12 is file 1, rank 4: a quarter square towards -x and +z from its centre.
    EXPECT_EQ(eye.SquarePoint(12), (dxmath::Vector3f{-9 + 1.5f - 0.75f, 0, 0 + 1.5f + 0.75f}));
    EyePose out;
    // Through the hold (1 s) and the turn (2 s) to the arrows' key frame.
    for (int frame = 0; frame < 40 && eye.GetKeyframes().GetCount() > 1; ++frame)
        eye.FrameMove(0.25);
    const EyePose& now = eye.GetCurrentPose();
    EXPECT_EQ(now.flags, EyePose::kDrawArrows);
    EXPECT_EQ(now.redTarget, eye.SquarePoint(12));
    EXPECT_EQ(now.greenTarget, eye.SquarePoint(28));
    EXPECT_TRUE(now.sideFlag) << "the camera looks from the negative z side";
    EXPECT_EQ(now.cameraEye, (dxmath::Vector3f{0, 30, -40}));
}

TEST_F(EyeManagerTest, EqualLookSquaresLeaveTheLookTimerAndOthersRestartIt) {
    EyeManager& eye = Make();
    EXPECT_TRUE(eye.GetLookTimer().IsActive()) << "started at construction";
    EXPECT_EQ(eye.GetLookSquares()[0], 24);
    EXPECT_EQ(eye.GetLookSquares()[1], 26);
    eye.OnLookTimer(nullptr);
    EXPECT_FALSE(eye.GetLookTimer().IsActive());
    EXPECT_TRUE(eye.GetIdleTimer().IsActive()) << "a look starts the idle timer";
    EXPECT_EQ(eye.SetLookSquares(24, 26), 24);
    EXPECT_FALSE(eye.GetLookTimer().IsActive()) << "the same squares: no restart";
    eye.SetLookSquares(24, 27);
    EXPECT_TRUE(eye.GetLookTimer().IsActive());
    // The look queued the hold, the turn, the arrows and the stay.
    EXPECT_EQ(SettledKeyframes(), 4u);
}

// A look at one square turns and shows its arrow as a look at two does (four movements); a
// look at no square only holds and stays (three).
TEST_F(EyeManagerTest, ALookAtOneSquareMovesAsALookAtTwo) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::size_t movements;
    };
    for (const Case& c : {Case{30, -1, 4}, Case{-1, 30, 4}, Case{30, 31, 4}, Case{-1, -1, 3}}) {
        EyeManager& eye = Make();
        eye.SetLookSquares(c.a, c.b);
        const std::size_t before = SettledKeyframes();
        eye.OnLookTimer(nullptr);
        EXPECT_EQ(SettledKeyframes() - before, c.movements) << c.a << " " << c.b;
    }
}

TEST_F(EyeManagerTest, SquaresFromTheEnginesLineAreRangeChecked) {
    EyeManager& eye = Make();
    eye.SetLookSquares(64, -7);
    EXPECT_EQ(eye.GetLookSquares()[0], -1);
    EXPECT_EQ(eye.GetLookSquares()[1], -1);
    eye.SetEngineLine(0.5f, {12, 28, 99, 3, 52, 36, 6, 21, 1, 18});
    EXPECT_EQ(eye.GetEngineLine(), (std::vector<std::int32_t>{12, 28, 52, 36, 6, 21}))
        << "a pair out of range is left out, three moves at most";
    // The idle look follows the line: three looks of four movements and the return.
    eye.OnIdleTimer(nullptr);
    EXPECT_EQ(eye.GetLookSquares()[0], 6);
    EXPECT_EQ(eye.GetLookSquares()[1], 21);
    EXPECT_EQ(SettledKeyframes(), 13u);
    eye.OnNewGame();
    EXPECT_EQ(SettledKeyframes(), 15u);
    const std::size_t before = eye.GetKeyframes().GetCount();
    eye.OnIdleTimer(nullptr);
    EXPECT_EQ(SettledKeyframes(), before) << "after a new game the eye stays quiet";
}

TEST(EyeViewPanel, FourClicksInsideRestoreTheSizeAndTheButtonsBoundTheFieldOfView) {
    EyeViewPanel panel;
    const EyeViewPanel::Bounds start = panel.GetRect();
    EXPECT_EQ(start.right, 25 + 70 * 3);
    const Point inside(start.left + 10, start.top + 10);
    for (int click = 0; click < 3; ++click)
        EXPECT_FALSE(panel.HandleMousePress(inside)) << "a size step is not handled";
    EXPECT_EQ(panel.GetSizeStep(), 1) << "2, 3, 0, 1";
    EXPECT_EQ(panel.GetRect().right, 25 + 70 * 2);
    panel.HandleMousePress(inside);
    EXPECT_EQ(panel.GetSizeStep(), 2);
    EXPECT_EQ(panel.GetRect().right, start.right);
    EXPECT_EQ(panel.GetRect().bottom, start.bottom);
    for (int click = 0; click < 20; ++click)
        EXPECT_TRUE(panel.HandleMousePress(panel.PlusButton()));
    EXPECT_DOUBLE_EQ(panel.GetFieldOfView(), 1.0);
    const Point nearMinus(panel.MinusButton().X() + 5, panel.MinusButton().Y() - 5);
    for (int click = 0; click < 30; ++click)
        EXPECT_TRUE(panel.HandleMousePress(nearMinus));
    EXPECT_NEAR(panel.GetFieldOfView(), 0.2, 1e-9);
    EXPECT_FALSE(panel.HandleMousePress({panel.MinusButton().X(), panel.MinusButton().Y() + 6}));
}

// A press counts as inside the panel up to its last pixel column and row, not on the edge
// past them nor before its first.
TEST(EyeViewPanel, APressInsideReachesTheLastPixelsAndNoFurther) {
    EyeViewPanel panel;
    const EyeViewPanel::Bounds r = panel.GetRect();
    struct Case {
        Point at;
        bool inside;
    };
    for (const Case& c :
         {Case{{r.right - 1, r.bottom - 1}, true}, Case{{r.left, r.top}, true},
          Case{{r.right, r.top + 5}, false}, Case{{r.left + 5, r.bottom}, false},
          Case{{r.left - 1, r.top + 5}, false}, Case{{r.left + 5, r.top - 1}, false}}) {
        EyeViewPanel fresh;
        fresh.HandleMousePress(c.at);
        EXPECT_EQ(fresh.GetSizeStep() != panel.GetSizeStep(), c.inside)
            << c.at.X() << "," << c.at.Y();
    }
}

// The panel on a device: its quad's buffer, its own target and depth surface, and a picture
// drawn into them between BeginRender and EndRender, which give the device's back.
TEST_F(EyeManagerTest, ThePanelDrawsIntoItsOwnTargetAndGivesTheDevicesBack) {
    MakeDevice(MakeRuntime());
    EyeViewPanel panel;
    EXPECT_FALSE(panel.InitDeviceObjects(nullptr));
    EXPECT_TRUE(panel.InitDeviceObjects(device.get()));
    log->Clear();
    panel.RestoreDeviceObjects(device.get());
    EXPECT_EQ(log->Count("CreateRenderTarget"), 1) << log->Text();
    EXPECT_EQ(log->Count("CreateDepthStencilSurface"), 1) << log->Text();
    ASSERT_TRUE(panel.IsEnabled());
    log->Clear();
    EXPECT_EQ(panel.BeginRender(device.get(), dxmath::Matrix::Identity()), 0);
    EXPECT_EQ(log->Count("BeginScene"), 1) << log->Text();
    EXPECT_EQ(log->Count("SetRenderTarget texture"), 1) << log->Text();
    log->Clear();
    panel.EndRender(device.get());
    EXPECT_EQ(log->Count("EndScene"), 1) << log->Text();
    EXPECT_EQ(log->Count("SetRenderTarget none"), 1) << log->Text();
}

TEST(EyeManagerThread, TheWorkerThreadEndsWithTheManager) {
    OrbitCamera camera;
    ASSERT_TRUE(EventuallyEye([] { return EyeWorkerCount() == 0; })) << "earlier tests' workers";
    auto manager = std::make_unique<EyeManager>(nullptr, &camera, kSquare, kEyeFolder);
    ASSERT_TRUE(EventuallyEye([&manager] { return manager->GetQueue().IsRunning(); }));
    EXPECT_EQ(EyeWorkerCount(), 1u);
    manager->OnMoves(1, 2);
    manager->OnMoves(3, 4);
    manager.reset();
    // The joined worker's task may linger a moment in the kernel's list.
    EXPECT_TRUE(EventuallyEye([] { return EyeWorkerCount() == 0; })) << "no worker left";
}

TEST_F(EyeManagerTest, ThePartsAndPicturesLoadFromTheEyeFolderAndAMissingPartIsSkipped) {
    DXRuntime& dx = MakeRuntime();
    MakeDevice(dx);
    EyeManager& eye = Make();
    ASSERT_EQ(eye.InitDeviceObjects(device.get()), 0);
    eye.RestoreDeviceObjects();
    for (int part = 0; part < EyePose::kPartCount; ++part) {
        ASSERT_NE(eye.GetPart(part), nullptr);
        EXPECT_NE(eye.GetPart(part)->GetMesh(), nullptr) << eye.GetPart(part)->MeshFile();
        EXPECT_EQ(eye.GetPart(part)->HasTangents(), part != 6) << "the lens glows, not gold";
    }
    EXPECT_TRUE(eye.GetRedArrow().HasTexture());
    EXPECT_TRUE(eye.GetGreenArrow().HasTexture());
    EXPECT_EQ(eye.GetRedArrow().GetDevice(), device.get());
    // A part with its mesh draws it in the world it is given, and puts the world back.
    log->Clear();
    eye.GetPart(0)->Render(dxmath::MatrixTranslation(1, 2, 3));
    EXPECT_GT(log->Count("DrawSceneTriangles"), 0) << log->Text();
    EXPECT_EQ(log->Count("SetTransform"), 2) << log->Text();
    eye.InvalidateDeviceObjects();
    eye.DeleteDeviceObjects();
    EXPECT_EQ(eye.GetPart(0)->GetMesh(), nullptr);

    Eye missing(nullptr, 7, kEyeFolder);
    missing.SetDevice(device.get());
    EXPECT_EQ(missing.InitDeviceObjects(), 0);
    EXPECT_EQ(missing.GetMesh(), nullptr) << "no Eye8.x";
    log->Clear();
    missing.Render(dxmath::Matrix::Identity());
    EXPECT_EQ(log->Text(), "") << "a part without its mesh draws nothing";
}

// Drawing a pose: its arrows only with flag bit 0, one sprite (the picture's vertex format set
// once) for every point of the two trails.
TEST_F(EyeManagerTest, ArrowsAreDrawnOnlyWithTheFlagAndTheOriginsFollowEitherWay) {
    DXRuntime& dx = MakeRuntime();
    MakeDevice(dx);
    EyeManager& eye = Make();
    ASSERT_EQ(eye.InitDeviceObjects(device.get()), 0);
    eye.RestoreDeviceObjects();
    const std::string sprite = "SetFVF 0x142";
    const auto drawn = [&](std::uint32_t flags, EyePose& pose) {
        pose.SetFromCommand(eye.SquarePoint(12), eye.SquarePoint(28), true, flags, {0, 0, 0});
        pose.redOrigin = pose.greenOrigin = {};
        log->Clear();
        pose.Compose(&eye);
        return log->Count(sprite);
    };
    EyePose without;
    EXPECT_EQ(drawn(0, without), 0) << "no arrow sprite";
    EXPECT_NE(without.greenOrigin, (dxmath::Vector3f{})) << "the origins are recomputed";
    EyePose with;
    const int sprites = drawn(EyePose::kDrawArrows, with);
    const std::size_t expected =
        ArrowTrailPoints(with.greenOrigin, with.greenTarget, with.cameraEye).size() +
        ArrowTrailPoints(with.redOrigin, with.redTarget, with.cameraEye).size();
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(std::size_t(sprites), expected);
    eye.InvalidateDeviceObjects();
    eye.DeleteDeviceObjects();
}

} // namespace
