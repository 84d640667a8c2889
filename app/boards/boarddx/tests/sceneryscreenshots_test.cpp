// Pictures on llvmpipe (screenshots/scenery-*.png) of what stands around the 3-D board: the
// captured pieces beside the Staunton board, the losing king toppled by the physics, the room
// design's room with its analogue clock, and the navigation pad over the corner of the view.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameroom.h"
#include "app/boards/boarddx/d3navcontrol.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/game/d3clocks/d3frameanaclock.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "framework/draw/geometry.h"
#include "framework/window/inputevent.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// The back buffer, the camera's aspect ratio and the row length in Painted all use this size, so
// they change together.
constexpr std::uint32_t kShotWidth = 640;
constexpr std::uint32_t kShotHeight = 480;

// A design's board frame on an llvmpipe device with a camera of the test's choosing.
class SceneryShotTest : public Direct3DTest {
protected:
    // The design's frame; false without OpenGL.
    bool Open(const char* design, bool physics) {
        // Has Mesa render in software. It is set before EGL is opened, because the driver is
        // chosen then.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        DXRuntime& dx = MakeRuntime();
        std::string failure;
        system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        if (!system)
            return false;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = kShotWidth;
        parameters.backBufferHeight = kShotHeight;
        parameters.enableAutoDepthStencil = true;
        if (system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, gl) < 0)
            return false;
        dx.SetDevice(gl.get());
        dx.SyncStateCache();
        // The design is entered and made current before its physics setting is changed, since
        // GetCurrent looks up the entry that Current names.
        scenery.Designs().emplace(design, MaterialParams(SString(design)));
        scenery.Current = SString(design);
        MaterialParams::GetCurrent(scenery).Physics = physics;
        // Made before the frame, which receives a plain pointer to it. The world exists without
        // physics too; the setting decides whether the design uses it.
        world = std::make_unique<PhysicsWorld>(nullptr);
        world->CreateGroundPlane();
        frame = CreateBoardFrameForDesign(&settings, nullptr, nullptr, world.get());
        frame->SetPhysicsWorld(world.get());
        // The frame needs its folder and its device before InitDeviceObjects, which builds the
        // frame's objects from them; RestoreDeviceObjects follows it.
        frame->SetDataRoot(DataRoot());
        frame->SetDevice(gl.get());
        frame->SetMessageSink([](const SString&) {});
        frame->InitDeviceObjects();
        frame->RestoreDeviceObjects();
        frame->GetPieces().SetVertexSize(32);
        frame->GetPieces().SetShadowMode(1);
        frame->SetSide(true);
        return true;
    }
    // Takes things down in the reverse order of Open: the frame uses the world and the device, and
    // the device comes from the system. The checks cover a test that was skipped after Open gave
    // up halfway.
    void TearDown() override {
        if (frame) {
            frame->InvalidateDeviceObjects();
            frame->DeleteDeviceObjects();
        }
        frame.reset();
        world.reset();
        // The runtime lets go of the device before the device is destroyed on the next line.
        if (runtime)
            runtime->SetDevice(nullptr);
        gl.reset();
        system.reset();
        Direct3DTest::TearDown();
    }
    static fs::path DataRoot() { return fs::path(ARDENIX_3D_FOLDER).parent_path(); }
    // Sets the matrices for the next Draw and tells the frame where the eye is, so Open must have
    // succeeded first. The camera is left-handed, with a vertical field of view of 0.8 radians,
    // about 46 degrees, and sees depths from 1 to 400.
    void LookFrom(const dxmath::Vector3f& eye, const dxmath::Vector3f& target) {
        view = dxmath::MatrixLookAtLH(eye, target, {0, 1, 0});
        projection = dxmath::MatrixPerspectiveFovLH(0.8f, float(kShotWidth) / kShotHeight, 1, 400);
        frame->SetCameraEye(eye);
    }
    // Draws the board, its pieces and its captured pieces, then the extras; saves the picture
    // and answers how many colours it has.
    std::size_t Draw(const std::string& name, const std::function<void()>& extras = {}) {
        runtime->SetDevice(gl.get());
        gl->Clear(0xFF283038, 1);
        gl->BeginScene();
        runtime->SetTransform(plat::gl::kView, view);
        runtime->SetTransform(plat::gl::kProjection, projection);
        runtime->SetZEnable(1);
        runtime->SetZWriteEnable(true);
        const plat::gl::Matrix identity = plat::gl::Matrix::Identity();
        // The extras are drawn ahead of the board, within the same scene. The world matrix is set
        // to identity after them, so one they leave behind does not move the board.
        if (extras)
            extras();
        runtime->SetTransform(plat::gl::kWorld, identity);
        frame->SetWorldMatrix(identity);
        frame->RenderBoardBlock({identity, false});
        frame->RenderBoardSides({identity, false});
        gl->SetMaterial(plat::gl::Material{});
        frame->RenderBoard({identity, nullptr, nullptr, false});
        PiecePassRecord pieces;
        pieces.view = view;
        pieces.projection = projection;
        frame->RenderPieces(pieces);
        frame->RenderCapturedPieces(pieces);
        // Comes last in the scene, so that it lies over the board and the pieces. Once set, it is
        // drawn by each later Draw of the same test.
        if (overlay)
            overlay();
        gl->EndScene();
        gl->Present();
        std::vector<std::uint32_t> picture;
        std::uint32_t width = 0, height = 0;
        // Reads what was presented, so it has to follow Present. On failure the answer is 0
        // colours, which fails a caller's minimum, and the picture of the Draw before stays in
        // place.
        if (!gl->ReadPresented(picture, width, height))
            return 0;
        const fs::path shots(ARDENIX_SCREENSHOTS);
        fs::create_directories(shots);
        const plat::HBITMAP bitmap =
            plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
        EXPECT_TRUE(plat::SavePngFile(bitmap, (shots / ("scenery-" + name + ".png")).c_str()));
        plat::DeleteObject(bitmap);
        last = picture;
        // The set keeps each colour once. An empty scene would give a single colour, the clear
        // colour, so a minimum of 50 shows that something was drawn.
        return std::set<std::uint32_t>(picture.begin(), picture.end()).size();
    }
    // The pixels of the last picture in the rectangle that differ from the clear colour.
    int Painted(int left, int top, int right, int bottom) const {
        // Needs a picture from Draw. Right and bottom are exclusive, and rows lie one after
        // another: the pixel at x 75, y 405 has index 405 * 640 + 75 = 259275. The mask drops
        // alpha, leaving the clear colour as 0x283038.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count +=
                    (last[std::size_t(y) * kShotWidth + std::size_t(x)] & 0xFFFFFF) != 0x283038;
        return count;
    }

    std::unique_ptr<plat::gl::GraphicsSystem> system;
    std::unique_ptr<plat::gl::Device> gl;
    D3SceneryParams scenery{SString("Board")};
    // Takes the address of the scenery, which is therefore declared before it.
    D3DesignSettings settings{&scenery};
    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<D3FrameBoard> frame;
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    std::function<void()> overlay;
    std::vector<std::uint32_t> last;
};

// Both numbers count from 0 and the file carries the weight of 8, so e4 is 4 * 8 + 3 = 35 and its
// neighbour 36 is e5, not f4.
constexpr int Square(int file, int rank) {
    return file * 8 + rank;
}

// 1.e4 e5 2.Nf3 Nc6 3.Nxe5 Nxe5 4.d4 Nc6 5.d5 Nb8 6.Bf4 d6 7.Bxd6 cxd6: white knight and
// bishop and black pawns taken.
Board AfterTrades() {
    Board board;
    board.SetStart(0);
    const std::pair<int, int> moves[] = {
        {Square(4, 1), Square(4, 3)}, {Square(4, 6), Square(4, 4)}, {Square(6, 0), Square(5, 2)},
        {Square(1, 7), Square(2, 5)}, {Square(5, 2), Square(4, 4)}, {Square(2, 5), Square(4, 4)},
        {Square(3, 1), Square(3, 3)}, {Square(4, 4), Square(2, 5)}, {Square(3, 3), Square(3, 4)},
        {Square(2, 5), Square(1, 7)}, {Square(2, 0), Square(5, 3)}, {Square(3, 6), Square(3, 5)},
        {Square(5, 3), Square(3, 5)}, {Square(2, 6), Square(3, 5)}};
    // Plays the moves without any rules: the piece is copied over whatever stands on the target,
    // and that is how a capture happens. In 3.Nxe5 the knight goes from 42 to 36 and overwrites
    // the black pawn there.
    for (const auto& [from, to] : moves) {
        board[to] = board[from];
        board[from] = 0;
    }
    return board;
}

TEST_F(SceneryShotTest, TheCapturedPiecesStandBesideTheBoard) {
    if (!Open("staunton", false))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    frame->ShowPosition(AfterTrades());
    // The two black pawns taken; White has lost one knight and one bishop, so neither of those
    // would give 2.
    ASSERT_EQ(frame->GetPieces().GetCapturedCount(1, 6), 2);
    LookFrom({8, 30, -30}, {8, 0, 0});
    EXPECT_GT(Draw("captured"), 50u);
    // The captured pieces stand right of the board (x 18 to 23).
    LookFrom({0, 30, -30}, {0, 0, 0});
    frame->ShowPosition(Board());
    Draw("captured-none");
    // Copied because the next Draw replaces the last picture. The camera stays the same for both,
    // so differing pixels come from the position alone.
    const std::vector<std::uint32_t> none = last;
    frame->ShowPosition(AfterTrades());
    Draw("captured-beside");
    int changed = 0;
    for (std::size_t k = 0; k < last.size(); ++k)
        changed += last[k] != none[k];
    EXPECT_GT(changed, 1000) << "the pieces on the board and beside it";
}

TEST_F(SceneryShotTest, TheLosingKingTopplesWithThePhysics) {
    if (!Open("staunton", true))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    // A push that topples the Staunton king (the default throws it off the board).
    MaterialParams::GetCurrent(scenery).WhiteKingForce = 1500;
    // White king on e1, black queen on d8 and black king on e8. Black is a flag added to the piece
    // kind; a piece without it is white.
    Board board;
    board[Square(4, 0)] = Piece::kKing;
    board[Square(3, 7)] = Piece::kQueen | Piece::kBlack;
    board[Square(4, 7)] = Piece::kKing | Piece::kBlack;
    frame->ShowPosition(board);
    PieceContainer& pieces = frame->GetPieces();
    // Runs 20 steps of 0.02, or 0.4 seconds, before the first picture, so that the comparison
    // starts from simulated bodies. The fall below gets 150 steps, which is 3 seconds.
    for (int step = 0; step < 20; ++step)
        pieces.StepPhysics(0.02);
    LookFrom({-4, 12, -24}, {0, 0, -6});
    Draw("king-standing");
    const std::vector<std::uint32_t> standing = last;
    frame->KnockOverWhiteKing();
    for (int step = 0; step < 150; ++step)
        pieces.StepPhysics(0.02);
    plat::gl::Matrix pose;
    pieces.GetSquareBody(Square(4, 0))->GetWorldMatrix(pose);
    // This element is the vertical part of the body's own up axis: 1 when upright, 0 when lying
    // flat. Below 0.5 in size means a tilt of more than 60 degrees, whichever way the king falls.
    EXPECT_LT(std::fabs(pose.m[1][1]), 0.5f) << "the king lies on its side";
    Draw("king-toppled");
    int changed = 0;
    for (std::size_t k = 0; k < last.size(); ++k)
        changed += last[k] != standing[k];
    EXPECT_GT(changed, 200) << "the toppled king drawn where its body lies";
}

TEST_F(SceneryShotTest, TheRoomDesignStandsInItsRoomWithItsClock) {
    if (!Open("staunton", false))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    // The design changes only after Open, so the board frame remains the Staunton one while the
    // room, which reads the same settings, is built for the room design.
    scenery.Designs().emplace("quarnroom", MaterialParams(SString("quarnroom")));
    scenery.Current = SString("quarnroom");
    MaterialParams::GetCurrent(scenery).room = true;
    D3FrameRoom room;
    room.SetDevice(gl.get());
    room.SetDesign(&settings);
    room.SetDataRoot(DataRoot());
    room.InitDeviceObjects();
    room.RestoreDeviceObjects();
    ASSERT_FALSE(room.GetMeshes().empty());
    D3FrameAnaClock clock;
    clock.SetDevice(gl.get());
    clock.SetDataRoot(DataRoot());
    clock.InitDeviceObjects();
    D3ClockEvent white;
    white.flags = D3ClockEvent::kCarriesTime | D3ClockEvent::kFirstClock;
    white.time = 1300000;
    clock.SetClockState(white);
    frame->ShowPosition(AfterTrades());
    LookFrom({20, 22, -42}, {-4, 0, 0});
    const plat::gl::Matrix identity = plat::gl::Matrix::Identity();
    // Room and clock go in as extras, so they are drawn before the board and its pieces.
    EXPECT_GT(Draw("room",
                   [&] {
                       room.RenderPlain(identity);
                       room.RenderScenery({identity, nullptr, false, false});
                       clock.Render({identity, nullptr, false});
                   }),
              50u);
    // Clock and room give up their objects while the device still exists; TearDown destroys it
    // afterwards.
    clock.DeleteDeviceObjects();
    room.DeleteDeviceObjects();
}

TEST_F(SceneryShotTest, TheNavigationPadLiesOverTheLowerLeftCorner) {
    if (!Open("staunton", false))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    D3NavControl pad(nullptr, nullptr);
    pad.SetDevice(gl.get());
    pad.SetDataRoot(DataRoot());
    ASSERT_EQ(pad.InitDeviceObjects(), 0);
    pad.RestoreDeviceObjects();
    // The point (75, 405) is the middle of the square from 5 to 145 across and 335 to 475 down
    // that is checked below, and there the pad shows its ball.
    MouseEvent hover(nullptr, Point(75, kShotHeight - 75));
    pad.OnMouseMove(hover);
    EXPECT_EQ(pad.GetShownPicture(), D3NavControl::kBallPicture);
    frame->ShowPosition(AfterTrades());
    LookFrom({0, 30, -30}, {0, 0, 0});
    // Holds a reference to the local pad, so it may be called only while this test runs; TearDown
    // does not draw.
    overlay = [&] { pad.Render(); };
    Draw("pad");
    EXPECT_GT(Painted(5, kShotHeight - 145, 145, kShotHeight - 5), 8000) << "the pad";
    pad.DeleteDeviceObjects();
}

} // namespace
