// The scene objects on llvmpipe, written to screenshots/: the opening position's pieces
// standing on a board block, the same with their stencil shadows, and the glass mesh's opaque
// and transparent passes.
#include "app/game/d3scene/cd3dmesh.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/direct3d/dxmath.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cstdlib>

namespace {

using namespace meshfixtures;

// Runs the scene fixture on a real OpenGL device in place of the recording one. SetUp swaps that
// device into the runtime and sets the camera; the tests load objects, draw a frame, present it,
// and Save reads the presented picture back for the checks. The objects are found by position: the
// board must be loaded first, then the six kinds in order.
class SceneScreenshotTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Mesa reads this from the environment, so it must be set before EGL is opened.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string failure;
        system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        // A fatal failure in SetUp makes GoogleTest skip the test's body, but TearDown still runs,
        // so TearDown must cope with a missing system and device.
        if (!system)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = kWidth;
        parameters.backBufferHeight = kHeight;
        parameters.enableAutoDepthStencil = true;
        ASSERT_EQ(system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, gl), 0);
        dx->SetDevice(gl.get());
        dx->SyncStateCache();
        gl->SetTransform(plat::gl::kView,
                         dxmath::MatrixLookAtLH({0, 9, -11}, {0, 0, 0.5f}, {0, 1, 0}));
        gl->SetTransform(plat::gl::kProjection,
                         dxmath::MatrixPerspectiveFovLH(0.75f, float(kWidth) / kHeight, 0.5f, 60));
    }
    void TearDown() override {
        // The order matters: the runtime gets the recording device back before the OpenGL one
        // goes, the objects made on the OpenGL device go before it, and the device goes before the
        // system that created it.
        dx->SetDevice(device.get());
        objects.clear();
        gl.reset();
        system.reset();
        SceneTest::TearDown();
    }

    D3Object& LoadObject(const std::string& name, const FixtureMesh& mesh) {
        // Each object lives behind its own pointer, so a reference returned earlier stays valid
        // when the vector grows.
        objects.push_back(std::make_unique<D3Object>());
        std::filesystem::path path = WriteMesh(name, mesh);
        EXPECT_EQ(objects.back()->Create(gl.get(), path, false), 0);
        return *objects.back();
    }

    // The centre of a board square, row 0 nearest the viewer.
    static plat::gl::Matrix SquareMatrix(int row, int column) {
        // Squares are one unit wide and the board is centred on the origin: row 0, column 0 lies
        // at (-3.5, 0, -3.5) and row 7, column 7 at (3.5, 0, 3.5).
        return dxmath::MatrixTranslation(float(column) - 3.5f, 0, float(row) - 3.5f);
    }

    void DrawBoardAndPieces(ShadowVolume* volumes) {
        gl->Clear(0xFF303848, 1);
        gl->BeginScene();
        D3Object& board = *objects[0];
        // The table under the board: it also hides where the volumes end below the board.
        plat::gl::Material table;
        table.diffuse = {0.35f, 0.3f, 0.28f, 1};
        gl->SetTransform(plat::gl::kWorld, dxmath::MatrixScaling(30, 0.05f, 30) *
                                               dxmath::MatrixTranslation(0, -0.3f, 0));
        board.RenderWithFinalMaterial(table);
        // The cube's height of 2 shrinks to 0.1 and is lowered by 0.1, so the board's top is at y
        // = 0, where the pieces stand. The table above spans -0.3 to -0.2 and stays clear of it.
        // The half width of 4.2 leaves a border of 0.2 round the squares.
        gl->SetTransform(plat::gl::kWorld, dxmath::MatrixScaling(4.2f, 0.05f, 4.2f) *
                                               dxmath::MatrixTranslation(0, -0.1f, 0));
        board.RenderWithMaterials();
        plat::gl::Material black;
        black.diffuse = {0.18f, 0.12f, 0.1f, 1};
        for (int piece = 0; piece < 32; ++piece) {
            // The first sixteen pieces fill rows 1 and 0, the others rows 6 and 7, pawns first.
            // Piece 28 stands at row 7, column 4 and is of kind 5.
            const int row = piece < 16 ? (piece < 8 ? 1 : 0) : (piece < 24 ? 6 : 7);
            const int column = piece % 8;
            D3Object& object = *objects[std::size_t(1 + OpeningPieceKind(piece))];
            gl->SetTransform(plat::gl::kWorld, SquareMatrix(row, column));
            if (piece < 16) {
                object.RenderWithMaterials();
            } else {
                // A fresh copy for each piece keeps black unchanged whatever the call does with
                // its argument.
                plat::gl::Material dark = black;
                object.RenderWithFinalMaterial(dark);
            }
            if (volumes)
                volumes->Build(gl.get(), object, 0.4f, 1, 0.3f, row, column);
        }
        // The shadows come after every piece, because the volumes are tested against the finished
        // depth and the darkening quad has to lie over the finished picture.
        if (volumes)
            DrawStencilShadows(*volumes);
        gl->EndScene();
        ASSERT_EQ(gl->Present(), 0);
    }

    // Stencil shadows by inversion: every volume face in front of a visible point flips its
    // stencil bit, so points inside a volume end odd; those are darkened by a screen quad.
    void DrawStencilShadows(ShadowVolume& volumes) {
        // The volumes may leave no trace but in the stencil: without depth writes they cannot hide
        // one another, and without colour writes they stay invisible. Depth testing stays on,
        // since only the faces in front of a visible point may count.
        dx->SetZWriteEnable(false);
        gl->SetRenderState(plat::gl::kColorWriteEnable, 0);
        gl->SetRenderState(plat::gl::kStencilEnable, 1);
        gl->SetRenderState(plat::gl::kStencilFunc, 8);
        gl->SetRenderState(plat::gl::kStencilPass, 6);
        dx->SetTexture(0, nullptr);
        for (int square = 0; square < 64; ++square) {
            gl->SetTransform(plat::gl::kWorld, SquareMatrix(square / 8, square % 8));
            volumes.Render(gl.get(), square / 8, square % 8);
        }
        gl->SetRenderState(plat::gl::kColorWriteEnable, 0xF);
        // From here the stencil is only read. One volume face in front of a point leaves its bit
        // flipped and lets the quad through; two faces flip it back and the point stays lit.
        gl->SetRenderState(plat::gl::kStencilFunc, 6);
        gl->SetRenderState(plat::gl::kStencilRef, 0);
        gl->SetRenderState(plat::gl::kStencilPass, 1);
        dx->SetAlphaBlend(true, 5, 6);
        // The quad covers the whole screen, so the scene's depth must not cut it.
        dx->SetZEnable(0);
        const auto corner = [](float x, float y) {
            plat::gl::ScreenVertex v;
            v.x = x;
            v.y = y;
            // Black with alpha 0x90, 144 of 255: blended by source alpha, a channel of 200 falls
            // to about 87.
            v.colour = 0x90000000;
            return v;
        };
        const float w = float(kWidth), h = float(kHeight);
        const plat::gl::ScreenVertex quad[6] = {corner(0, 0), corner(w, 0), corner(0, h),
                                                corner(w, 0), corner(w, h), corner(0, h)};
        gl->DrawScreenTriangles(quad, 6);
        dx->SetZEnable(1);
        dx->SetAlphaBlend(false, 5, 6);
        gl->SetRenderState(plat::gl::kStencilEnable, 0);
        dx->SetZWriteEnable(true);
    }

    // The pixels go to the caller's vector as well as to the file. The size checked afterwards is
    // thus that of the presented frame, and a picture can only be saved once Present has run.
    void Save(const std::string& name, std::vector<std::uint32_t>& picture) {
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(gl->ReadPresented(picture, width, height));
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const plat::HBITMAP bitmap =
            plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
        // A failed save is not fatal here, so the bitmap is still deleted.
        EXPECT_TRUE(plat::SavePngFile(bitmap, (shots / (name + ".png")).c_str()));
        plat::DeleteObject(bitmap);
    }

    static constexpr std::uint32_t kWidth = 480;
    static constexpr std::uint32_t kHeight = 360;
    std::unique_ptr<plat::gl::GraphicsSystem> system;
    std::unique_ptr<plat::gl::Device> gl;
    std::vector<std::unique_ptr<D3Object>> objects;
};

TEST_F(SceneScreenshotTest, ThePiecesStandOnTheBoardAndCastStencilShadows) {
    LoadObject("board", Cube("twocolours.png"));
    // Kind k lands at objects[1 + k], the place where DrawBoardAndPieces looks for it.
    for (int kind = 0; kind < 6; ++kind)
        LoadObject("piece" + std::to_string(kind), Piece(kind, 24, ""));
    std::vector<std::uint32_t> pieces, withVolumes;
    DrawBoardAndPieces(nullptr);
    Save("d3scene-pieces", pieces);
    ShadowVolume volumes;
    DrawBoardAndPieces(&volumes);
    Save("d3scene-pieces-stencil-shadows", withVolumes);
    ASSERT_EQ(pieces.size(), withVolumes.size());
    EXPECT_NE(pieces[5 * kWidth + 5] & 0xFFFFFF, 0x303848u) << "the table fills the view";
    int darker = 0;
    // Compares the lowest byte, blue, of each pixel in the two frames. Of 480 * 360 = 172800
    // pixels, more than 1000 and fewer than 86400 must be darker, so both missing shadows and a
    // picture darkened all over fail.
    for (std::size_t k = 0; k < pieces.size(); ++k)
        darker += (withVolumes[k] & 0xFF) < (pieces[k] & 0xFF);
    EXPECT_GT(darker, 1000) << "the shadows darken part of the picture";
    EXPECT_LT(darker, int(pieces.size()) / 2) << "and leave the rest lit";
}

TEST_F(SceneScreenshotTest, TheGlassDrawsItsOpaqueFootThenItsSeeThroughBowl) {
    const std::filesystem::path path = WriteMesh("glass", Glass());
    CD3DMesh glass(path.string().c_str());
    ASSERT_EQ(glass.Create(gl.get(), path.string().c_str(), (folder.string() + "/").c_str()), 0);
    ASSERT_EQ(glass.RestoreDeviceObjects(gl.get()), 0);
    // Replaces the view set in SetUp with a closer one; the projection stays.
    gl->SetTransform(plat::gl::kView,
                     dxmath::MatrixLookAtLH({0, 1.2f, -2.2f}, {0, 0.55f, 0}, {0, 1, 0}));
    std::vector<std::uint32_t> opaque, both;
    for (const bool transparent : {false, true}) {
        gl->Clear(0xFF806040, 1);
        gl->BeginScene();
        gl->SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
        glass.Render(gl.get(), true, false);
        if (transparent) {
            // The transparent subsets are blended over what is already there, so they follow the
            // opaque ones. They write no depth, which keeps one glass face from hiding another
            // drawn after it.
            dx->SetAlphaBlend(true, 5, 6);
            dx->SetZWriteEnable(false);
            glass.Render(gl.get(), false, true);
            dx->SetZWriteEnable(true);
            dx->SetAlphaBlend(false, 5, 6);
        }
        gl->EndScene();
        ASSERT_EQ(gl->Present(), 0);
        Save(transparent ? "d3scene-glass-both-passes" : "d3scene-glass-opaque-pass",
             transparent ? both : opaque);
    }
    // The see-through stem: background in the opaque pass, glass over the background after.
    const std::size_t bowl = std::size_t(kHeight) / 2 * kWidth + kWidth / 2;
    EXPECT_EQ(opaque[bowl] & 0xFFFFFF, 0x806040u);
    EXPECT_NE(both[bowl] & 0xFFFFFF, 0x806040u);
}

} // namespace
