// Each character at its board on llvmpipe, written to screenshots/: placed as the character
// board places it, at a plain board of its design's square size, in the middle of carrying a
// piece from White's far side of the board (b1 to c3), seen from White's side.
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/characters/tests/llvmpipefixture.h"
#include "app/game/direct3d/dxmath.h"

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The projection in SetUp spells the same 640 to 480 out as its aspect ratio, so a new picture
// size has to be entered there as well.
constexpr std::uint32_t kReachShotWidth = 640;
constexpr std::uint32_t kReachShotHeight = 480;
constexpr std::uint32_t kReachShotBackground = 0xFF283040;
// One height serves three uses: the two heights PlayMove receives and the box DrawPiece draws. The
// hand therefore grips where the drawn top is.
constexpr float kReachPieceHeight = 4.0f;
// The lit top of the test's piece.
constexpr std::uint32_t kLitPiece = 0xF2E6BF;

// The name ends both the test's name and the picture's file name, so it has to keep to letters,
// digits and underscores, as GoogleTest demands.
struct ReachShotCase {
    const char* name;
    bool turk;
    float square;
};

std::ostream& operator<<(std::ostream& out, const ReachShotCase& c) {
    return out << c.name;
}

class ReachScreenshotTest : public LlvmpipeTest,
                            public ::testing::WithParamInterface<ReachShotCase> {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        OpenLlvmpipe(kReachShotWidth, kReachShotHeight);
        // A failed ASSERT inside OpenLlvmpipe only leaves that function, so the failure is looked
        // up here before gl is used.
        if (HasFatalFailure())
            return;
        const ReachShotCase& c = GetParam();
        if (c.turk)
            character = std::make_unique<D3CharTurk>(SString("Turk"));
        else
            character = std::make_unique<D3CharMia>(SString("Mia"));
        character->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" /
                             (c.turk ? "Turk" : "Mia"));
        ASSERT_EQ(character->InitDeviceObjects(gl.get(), SString("Textures")), 0);
        const dxmath::Matrix seat = dxmath::MatrixRotationY(float(std::numbers::pi));
        character->SetCharacterTransform(&seat.m[0][0]);
        character->SetMoveHand(c.turk ? 1 : 0);
        character->SetSquareSize(c.square, c.square);
        gl->SetTransform(plat::gl::kView,
                         dxmath::MatrixLookAtLH({6.0f, 30.0f, -34.0f}, {0, 4.0f, 6.0f}, {0, 1, 0}));
        gl->SetTransform(plat::gl::kProjection,
                         dxmath::MatrixPerspectiveFovLH(0.9f, 640.0f / 480.0f, 1.0f, 200.0f));
    }
    void TearDown() override {
        // The character was initialised on gl, so it goes before the device is closed.
        character.reset();
        CloseLlvmpipe();
        Direct3DTest::TearDown();
    }

    // The 64 squares as flat quads, the light or the dark ones.
    std::vector<plat::gl::SceneVertex> Squares(bool light) const {
        std::vector<plat::gl::SceneVertex> vertices;
        const float s = GetParam().square;
        for (int square = 0; square < 64; ++square) {
            const int file = square / 8, rank = square % 8;
            // An odd sum is a light square: a1 (0 + 0) is dark, b1 (1 + 0) is light.
            if (((file + rank) % 2 == 1) != light)
                continue;
            // The board is centred on the origin: with a square of 2.6, file 0 starts at -10.4 and
            // file 7 ends at 10.4.
            const float x0 = s * float(file - 4), z0 = s * float(rank - 4);
            const float corners[4][2] = {{x0, z0}, {x0, z0 + s}, {x0 + s, z0 + s}, {x0 + s, z0}};
            // Two triangles, then the same two wound the other way, so the quad shows whichever
            // side is culled. That makes 12 vertices a square and 384 for the 32 squares of one
            // colour.
            for (const int k : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
                vertices.push_back({corners[k][0], 0, corners[k][1], 0, 1, 0, 0, 0});
        }
        return vertices;
    }

    void DrawWith(const std::vector<plat::gl::SceneVertex>& vertices, float r, float g, float b) {
        plat::gl::Material material;
        material.diffuse = {r, g, b, 1};
        // The glow of 0.6 of the colour keeps the board and the piece visible where little light
        // falls on them.
        material.emissive = {r * 0.6f, g * 0.6f, b * 0.6f, 1};
        gl->SetMaterial(material);
        gl->SetTexture(0, nullptr);
        gl->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
    }

    // The carried piece as an upright box, both windings so that it shows either way.
    void DrawPiece(const dxmath::Vector3f& at) {
        std::vector<plat::gl::SceneVertex> vertices;
        const float w = 0.8f, h = kReachPieceHeight;
        const float corners[8][3] = {{-w, 0, -w}, {w, 0, -w}, {w, h, -w}, {-w, h, -w},
                                     {-w, 0, w},  {w, 0, w},  {w, h, w},  {-w, h, w}};
        const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                 {1, 5, 6, 2}, {3, 2, 6, 7}, {0, 1, 5, 4}};
        for (const auto& face : faces)
            for (const int k : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) {
                const float* p = corners[face[k]];
                // Every face, the sides included, carries the same upward normal, so the whole box
                // takes one shade and can be found by a single colour.
                vertices.push_back({at.x + p[0], at.y + p[1], at.z + p[2], 0, 1, 0, 0, 0});
            }
        // Fully lit, this colour is 0.95 * 255 = 242, 0.9 * 255 = 230 and 0.75 * 255 = 191, which
        // is kLitPiece. The two have to change together, or the search for the piece finds
        // nothing.
        DrawWith(vertices, 0.95f, 0.9f, 0.75f);
    }

    std::unique_ptr<D3CharChess> character;
};

TEST_P(ReachScreenshotTest, TheCharacterReachesAcrossItsBoard) {
    constexpr int kFrom = MakeSquare(1, 0), kTo = MakeSquare(2, 2);
    Board board;
    board.SetStart(0);
    character->QueueBoard(board, true);
    character->PlayMove(kFrom, kTo, -1, 8, kReachPieceHeight, kReachPieceHeight, {14, 0, 0}, kFrom,
                        false, 0);
    int liftedFrames = 0;
    // At most 1800 frames of a thirtieth of a second, one minute of play. The loop stops at the
    // ninth frame with the piece in the hand, when the carry is under way.
    for (int frame = 0; frame < 1800; ++frame) {
        character->FrameMove(1.0 / 30);
        if (character->GetLiftedSquare() == kFrom && ++liftedFrames > 8)
            break;
    }
    character->UpdateFrames();
    // The loop also ends when the minute runs out without a lift, and this tells the two endings
    // apart before anything is drawn.
    ASSERT_EQ(character->GetLiftedSquare(), kFrom) << "the piece is in the hand";
    const dxmath::Vector3f square = character->SquareToPoint(kFrom);
    const dxmath::Vector3f offset = character->GetLiftedPieceOffset();

    gl->Clear(kReachShotBackground, 1);
    gl->BeginScene();
    // The board hides the legs below it.
    gl->SetRenderState(plat::gl::kZEnable, 1);
    // The board has to write its depth before the character is rendered, otherwise the legs would
    // show through it.
    gl->SetRenderState(plat::gl::kZWriteEnable, 1);
    gl->SetTransform(plat::gl::kWorld, dxmath::Matrix::Identity());
    DrawWith(Squares(true), 0.9f, 0.82f, 0.62f);
    DrawWith(Squares(false), 0.45f, 0.3f, 0.2f);
    // The offset is measured from the centre of the square the piece left, so the sum is where the
    // hand holds it now.
    DrawPiece({square.x + offset.x, square.y + offset.y, square.z + offset.z});
    character->Render(dxmath::Matrix::Identity(), 0);
    gl->EndScene();
    ASSERT_EQ(gl->Present(), 0);
    const std::vector<std::uint32_t> picture =
        SavePicture(std::string("character-reach-") + GetParam().name);
    // An eighth of the 640 by 480 pixels is 38400.
    EXPECT_GT(CoveredPixels(picture, kReachShotBackground), picture.size() / 8);
    const PixelBox shown = BoundsOf(picture, kReachShotWidth, kLitPiece);
    ASSERT_FALSE(shown.Empty()) << "the carried piece is out of the picture";
    // The hand holds the piece at its top, across the board from the character.
    const PixelBox grip{shown.left - 16, shown.top - 20, shown.right + 16, shown.top + 10};
    // The box searched runs from 20 pixels above the piece's top edge to 10 below it and 16 beyond
    // either side. Skin elsewhere, on the face for example, does not count.
    EXPECT_GT(CountNear(picture, kReachShotWidth, grip, kSkin), 20)
        << "no hand at the top of the piece, drawn at " << shown.left << "," << shown.top;
}

INSTANTIATE_TEST_SUITE_P(Characters, ReachScreenshotTest,
                         ::testing::Values(ReachShotCase{"mia", false, 56.0f / 55.0f * 2.6f},
                                           ReachShotCase{"turk", true, 2.6f}),
                         [](const ::testing::TestParamInfo<ReachShotCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
