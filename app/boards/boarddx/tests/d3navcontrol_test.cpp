// The navigation pad of the 3-D board: presses that are not taken with "ShowControl" off, the
// start speed of quick presses, the growing steps of a held zoom, the ball's picture and drag,
// the fit button that does not repeat, and the pad's quad and pictures on the recording device.
#include "app/boards/boarddx/d3navcontrol.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3scenelink.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/draw/geometry.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A link for pads tested without a window: repaints, pointer changes and board turns are dropped,
// and the board always counts as unturned, so what the tests see comes from the pad and the
// scene's camera alone.
class PadSceneLink : public D3SceneLink {
public:
    void Repaint() override {}
    void SetPointer(unsigned) override {}
    bool IsBoardTurned() const override { return false; }
    void SetBoardTurned(bool) override {}
};

// The event carries no window, only a point and the button state. The default is a left press;
// passing 0 for the buttons makes the plain hover that the picture tests need.
MouseEvent PadPress(int x, int y, std::uint16_t buttons = MouseLeft) {
    MouseEvent event(nullptr, Point(x, y));
    event.SetButtonsAndKeys(buttons);
    return event;
}

// A pad over a scene 480 pixels high: its origin at (0, 330).
class NavControlTest : public testing::Test {
protected:
    // The pad is 150 pixels high, so a viewport of 480 puts its top at 480 - 150 = 330. The tick
    // source reads the fixture's counter instead of the real clock, so the gap between two presses
    // is exactly what a test adds to it.
    void SetUp() override {
        ZWInit();
        scene.Init();
        pad.SetViewportHeight(480);
        pad.SetTickSource([this] { return now; });
    }
    // The pad is a member and outlives this call, so a repeat left running by a test that ends
    // with the button down must be stopped here, before the framework goes.
    void TearDown() override {
        pad.StopRepeat();
        ZWExit();
    }
    double Distance() { return scene.GetCamera().GetDistance(); }

    PadSceneLink link;
    RenderParams renderParams;
    // The scene keeps to the link and the render parameters above it, and the pad to the scene and
    // the settings; this order of declaration has each of them built before its user and destroyed
    // after it.
    D3Scene scene{&link, nullptr, nullptr, 0, &renderParams};
    D3SceneryParams scenery{SString("Board")};
    D3NavControl pad{&scene, &scenery};
    std::uint32_t now = 100000;
    // The zoom-in button (region 7) and the ball's centre.
    static constexpr int kZoomX = 130, kZoomY = 330 + 120;
    // Half of the pad's 150 pixels in both directions.
    static constexpr int kBallX = 75, kBallY = 330 + 75;
};

// The same pad and the same point are used before and after the switch, so the setting has to be
// read at the press and not once when the pad is made.
TEST_F(NavControlTest, WithShowControlOffPressesGoToTheScene) {
    scenery.ShowControl = false;
    EXPECT_FALSE(pad.OnMouseButtonDown(PadPress(kZoomX, kZoomY)));
    EXPECT_FALSE(pad.OnMouseMove(PadPress(kBallX, kBallY, 0))) << "a hidden pad shows nothing";
    EXPECT_EQ(pad.GetShownPicture(), 0);
    scenery.ShowControl = true;
    EXPECT_TRUE(pad.OnMouseButtonDown(PadPress(kZoomX, kZoomY)));
    EXPECT_FALSE(pad.OnMouseButtonDown(PadPress(400, 100))) << "off the pad";
}

// A step multiplies the distance by 1 + speed * 0.01. A press 100 ms after the last starts at
// speed 1.008, one 500 ms or more after it at 1; while the button is held, each timer step adds
// 0.4 to the speed.
TEST_F(NavControlTest, QuickPressesStartFasterAndAHeldZoomGrowsItsSteps) {
    struct {
        std::uint32_t gap;
        double factor;
    } presses[] = {{100, 1 + 1.008 * 0.01}, {500, 1.01}, {2000, 1.01}};
    // This press only gives the first measured one a predecessor, so that its gap is the 100 ms of
    // the table.
    pad.OnMouseButtonDown(PadPress(kZoomX, kZoomY));
    pad.StopRepeat();
    for (const auto& press : presses) {
        now += press.gap;
        const double before = Distance();
        ASSERT_TRUE(pad.OnMouseButtonDown(PadPress(kZoomX, kZoomY)));
        EXPECT_NEAR(Distance() / before, press.factor, 1e-9) << press.gap << " ms apart";
        pad.OnMouseButtonUp(PadPress(kZoomX, kZoomY));
        pad.StopRepeat();
    }
    // Held: 1.01 at once, then 1.014 and 1.018 at the timer's steps.
    now += 2000;
    double before = Distance();
    pad.OnMouseButtonDown(PadPress(kZoomX, kZoomY));
    EXPECT_TRUE(pad.IsRepeating());
    // The first round measures the press itself and the next two the timer steps before them. Each
    // ratio is taken to the distance just before that step, so the factors do not multiply up. The
    // timer is called by hand, with no message loop.
    for (const double factor : {1.01, 1.014, 1.018}) {
        EXPECT_NEAR(Distance() / before, factor, 1e-9);
        before = Distance();
        pad.OnRepeatTimer();
    }
    pad.StopRepeat();
    EXPECT_FALSE(pad.IsRepeating());
}

TEST_F(NavControlTest, TheTargetButtonsStepTwiceAtTheStartSpeedAndMore) {
    const D3Vector start = scene.GetCamera().GetTarget();
    // Region 4 moves the target along +x: two steps of 0.25 at speed 1.
    ASSERT_TRUE(pad.OnMouseButtonDown(PadPress(10, 330 + 60)));
    EXPECT_NEAR(scene.GetCamera().GetTarget().x - start.x, 0.5, 1e-6);
    pad.OnRepeatTimer(); // speed 1.4: three steps
    // Counted from the start and not from the last step: 0.5 + 3 * 0.25 = 1.25.
    EXPECT_NEAR(scene.GetCamera().GetTarget().x - start.x, 1.25, 1e-6);
    pad.StopRepeat();
}

TEST_F(NavControlTest, TheBallShowsPicture10AndTurnsTheCameraWhileDragged) {
    EXPECT_TRUE(pad.OnMouseMove(PadPress(kBallX, kBallY, 0)));
    EXPECT_EQ(pad.GetShownPicture(), D3NavControl::kBallPicture);
    EXPECT_FALSE(pad.OnMouseMove(PadPress(400, 100, 0)));
    EXPECT_EQ(pad.GetShownPicture(), 0) << "the idle picture";
    const double yaw = scene.GetCamera().GetYaw();
    ASSERT_TRUE(pad.OnMouseButtonDown(PadPress(kBallX, kBallY)));
    EXPECT_TRUE(pad.IsDragging());
    // A drag follows the mouse moves, so unlike the other buttons the ball needs no timer.
    EXPECT_FALSE(pad.IsRepeating());
    EXPECT_TRUE(pad.OnMouseMove(PadPress(kBallX + 5, kBallY)));
    // Five pixels to the right at 0.005 radians a pixel.
    EXPECT_NEAR(scene.GetCamera().GetYaw() - yaw, 0.025, 1e-9);
    EXPECT_EQ(pad.GetShownPicture(), D3NavControl::kBallPicture);
    pad.OnMouseButtonDown(PadPress(400, 100));
    EXPECT_FALSE(pad.IsDragging()) << "a press elsewhere ends the drag";
}

TEST_F(NavControlTest, TheFitButtonFitsOnceWithoutTheTimer) {
    EXPECT_EQ(pad.HitRegion(Point(10, 330 + 10), true), 9);
    ASSERT_TRUE(pad.OnMouseButtonDown(PadPress(10, 330 + 10)));
    EXPECT_FALSE(pad.IsRepeating());
    // No action stays held after the press, so there is nothing for a timer step to do again.
    EXPECT_EQ(pad.GetAction(), -1);
}

class NavControlDeviceTest : public Direct3DTest {};

TEST_F(NavControlDeviceTest, TheQuadLiesInTheLowerLeftCornerAndMissingPicturesStayEmpty) {
    MakeRuntime();
    MakeDevice(*runtime);
    // Loading the pictures, laying out the quad and drawing it must work with neither a scene nor
    // settings.
    D3NavControl pad(nullptr, nullptr);
    pad.SetDevice(device.get());
    pad.SetDataRoot(std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
    EXPECT_EQ(pad.InitDeviceObjects(), 0);
    for (int k = 0; k < D3NavControl::kPictures; ++k)
        EXPECT_NE(pad.GetPicture(k), nullptr) << "the build's picture " << k + 1;
    pad.RestoreDeviceObjects();
    // The corners run from the bottom, 480, to the top, 480 - 150 = 330, and 150 pixels to the
    // right.
    EXPECT_FLOAT_EQ(pad.GetQuad()[0].y, 480);
    EXPECT_FLOAT_EQ(pad.GetQuad()[1].y, 330);
    EXPECT_FLOAT_EQ(pad.GetQuad()[3].x, 150);
    EXPECT_EQ(pad.GetQuad()[2].colour, D3NavControl::kQuadColour);
    log->Clear();
    pad.Render();
    EXPECT_EQ(log->Count("DrawScreenTriangles 6"), 1);
    pad.DeleteDeviceObjects();

    D3NavControl bare(nullptr, nullptr);
    bare.SetDevice(device.get());
    bare.SetDataRoot(std::filesystem::temp_directory_path() / "ardenix-no-pad");
    // Missing pictures are no failure: the result is 0 as with the full folder, and only the empty
    // picture tells the difference.
    EXPECT_EQ(bare.InitDeviceObjects(), 0);
    EXPECT_EQ(bare.GetPicture(0), nullptr) << "no file, no picture; the quad is still drawn";
}

} // namespace
