// The chess character on llvmpipe, written to screenshots/: the humanoid in the middle of
// carrying a piece from e2 to e4 (a small box drawn where the carried piece hangs), and at the
// end of the move with its hand back at the rest square.
#include "app/game/characters/d3charchess.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/tests/llvmpipefixture.h"
#include "app/game/direct3d/dxmath.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::uint32_t kCarryShotWidth = 480;
constexpr std::uint32_t kCarryShotHeight = 480;
constexpr std::uint32_t kCarryShotBackground = 0xFF283040;

class CarryScreenshotTest : public LlvmpipeTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        OpenLlvmpipe(kCarryShotWidth, kCarryShotHeight);
        if (HasFatalFailure())
            return;
        character = std::make_unique<D3CharChess>(SString("Mia"));
        character->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia");
        ASSERT_EQ(character->InitDeviceObjects(gl.get(), SString("Textures")), 0);
        // The joint limits the shipped characters load.
        character->ReadConstraints();
        // The board lies in front of the character, seen from Black's side; the character
        // stands behind it, seen from the side.
        character->SetSquareSize(1.0, 1.0);
        character->SetBoardTurned(true);
        gl->SetTransform(plat::gl::kView, view);
        gl->SetTransform(plat::gl::kProjection, projection);
    }
    void TearDown() override {
        character.reset();
        CloseLlvmpipe();
        Direct3DTest::TearDown();
    }

    // Plays the move e2-e4 until the predicate holds (at most a minute of animation).
    template <typename Until> void PlayUntil(Until until) {
        for (int frame = 0; frame < 1800 && !until(); ++frame)
            character->FrameMove(1.0 / 30);
        character->UpdateFrames();
    }

    void Draw(const dxmath::Vector3f* piece) {
        gl->Clear(kCarryShotBackground, 1);
        gl->BeginScene();
        character->Render(dxmath::Matrix::Identity(), 0);
        if (piece)
            DrawPieceBox(*piece);
        gl->EndScene();
        ASSERT_EQ(gl->Present(), 0);
    }

    // A small upright box for the carried piece, in the pieces' light wood colour.
    void DrawPieceBox(const dxmath::Vector3f& at) {
        gl->SetTransform(plat::gl::kWorld, dxmath::MatrixTranslation(at.x, at.y, at.z));
        plat::gl::Material wood;
        wood.diffuse = {0.9f, 0.85f, 0.7f, 1};
        wood.emissive = {0.5f, 0.45f, 0.35f, 1};
        gl->SetMaterial(wood);
        gl->SetTexture(0, nullptr);
        const float s = 0.45f, h = kPieceHeight;
        const float corners[8][3] = {{-s, 0, -s}, {s, 0, -s}, {s, h, -s}, {-s, h, -s},
                                     {-s, 0, s},  {s, 0, s},  {s, h, s},  {-s, h, s}};
        // Each face in both windings, so that it shows whichever way the device culls.
        const int faces[24][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 3, 7}, {0, 7, 4},
                                  {1, 5, 6}, {1, 6, 2}, {3, 2, 6}, {3, 6, 7}, {0, 4, 5}, {0, 5, 1},
                                  {2, 1, 0}, {3, 2, 0}, {5, 6, 4}, {6, 7, 4}, {7, 3, 0}, {4, 7, 0},
                                  {6, 5, 1}, {2, 6, 1}, {6, 2, 3}, {7, 6, 3}, {5, 4, 0}, {1, 5, 0}};
        plat::gl::SceneVertex triangles[72];
        for (int f = 0; f < 24; ++f) {
            const float* a = corners[faces[f][0]];
            const float* b = corners[faces[f][1]];
            const float* c = corners[faces[f][2]];
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const dxmath::Vector3f n = dxmath::Vec3Normalize(
                {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]});
            for (int k = 0; k < 3; ++k) {
                const float* p = corners[faces[f][k]];
                triangles[f * 3 + k] = plat::gl::SceneVertex{p[0], p[1], p[2], n.x, n.y, n.z, 0, 0};
            }
        }
        gl->DrawSceneTriangles(triangles, 72);
    }

    std::vector<std::uint32_t> Save(const std::string& name) {
        const std::vector<std::uint32_t> picture = SavePicture(name);
        EXPECT_GT(CoveredPixels(picture, kCarryShotBackground), picture.size() / 20);
        return picture;
    }

    void StartMove() {
        Board board;
        board.SetStart(0);
        character->QueueBoard(board, true);
        character->PlayMove(kFrom, kTo, -1, 1, kPieceHeight, kPieceHeight, {6, 0, 0}, kFrom, false,
                            0);
    }

    // The humanoid reaches a piece of this height on the board in front of it.
    static constexpr float kPieceHeight = 5.0f;
    static constexpr int kFrom = MakeSquare(4, 1);
    static constexpr int kTo = MakeSquare(4, 3);
    // The piece's wood as the device's light draws its sides.
    static constexpr std::uint32_t kPieceWood = 0xE6D9B3;
    // Where the square's middle shows in the picture.
    std::pair<int, int> ShownSquare(int square) const {
        return ScreenPoint(character->SquareToPoint(square), view, projection, kCarryShotWidth,
                           kCarryShotHeight);
    }

    const dxmath::Matrix view =
        dxmath::MatrixLookAtLH({-62.0f, 18.0f, -2.0f}, {0, 2.0f, -7.0f}, {0, 1, 0});
    const dxmath::Matrix projection = dxmath::MatrixPerspectiveFovLH(0.8f, 1.0f, 0.5f, 160.0f);
    std::unique_ptr<D3CharChess> character;
};

TEST_F(CarryScreenshotTest, TheHumanoidCarriesThePieceAcrossTheBoard) {
    StartMove();
    int liftedFrames = 0;
    PlayUntil([&] { return character->GetLiftedSquare() == kFrom && ++liftedFrames > 8; });
    ASSERT_EQ(character->GetLiftedSquare(), kFrom);
    const dxmath::Vector3f square = character->SquareToPoint(kFrom);
    const dxmath::Vector3f offset = character->GetLiftedPieceOffset();
    // The lifted offset is taken on the turned board's side.
    const dxmath::Vector3f piece{square.x - offset.x, square.y - offset.y, square.z - offset.z};
    EXPECT_GT(-offset.y, -0.01f);
    Draw(&piece);
    const std::vector<std::uint32_t> picture = Save("character-mid-carry");
    const PixelBox shown = BoundsOf(picture, kCarryShotWidth, kPieceWood);
    ASSERT_FALSE(shown.Empty()) << "the carried piece is out of the picture";
    // The hand holds the piece at its top: skin just above and beside the piece's top.
    const PixelBox grip{shown.left - 12, shown.top - 16, shown.right + 12, shown.top + 8};
    EXPECT_GT(CountNear(picture, kCarryShotWidth, grip, kSkin), 20)
        << "no hand at the top of the piece, drawn at " << shown.left << "," << shown.top;
}

TEST_F(CarryScreenshotTest, AfterTheMoveTheHandRestsAtItsSquare) {
    Draw(nullptr);
    const std::vector<std::uint32_t> before = SavePicture("character-before-move");
    StartMove();
    PlayUntil([&] {
        return character->GetQueue()->Count() == 0 &&
               character->GetRootFrame()->PendingAnimationCount() == 0;
    });
    EXPECT_EQ(character->GetRootFrame()->PendingAnimationCount(), 0u);
    Draw(nullptr);
    const std::vector<std::uint32_t> done = Save("character-move-done");
    // The hand waits in the air above the rest square, where it stood before the move began
    // with its arms down: skin shows there now and did not before.
    const auto [x, y] = ShownSquare(kFrom);
    const PixelBox aboveTheSquare{x - 30, y - 90, x + 30, y - 30};
    EXPECT_EQ(CountNear(before, kCarryShotWidth, aboveTheSquare, kSkin), 0);
    EXPECT_GT(CountNear(done, kCarryShotWidth, aboveTheSquare, kSkin), 20)
        << "no hand above the rest square, shown at " << x << "," << y;
}

} // namespace
