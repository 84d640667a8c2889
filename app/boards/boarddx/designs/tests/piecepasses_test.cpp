// The pieces' drawing passes on the recording device: the mirrored pieces drawn upside down
// below the board, the shadow decals (one per piece, the king's and the black knight's own
// textures, none outside shadow mode 1), the shader pass of one colour, and nothing before the
// scene chose the vertex size.
#include "app/boards/boarddx/designs/tests/designfixture.h"
#include "app/game/d3scene/tests/texturefixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Builds a marble board from generated files on a recording device, so that a test reads a pass's
// effect from the log or from the last transform set. Squares count file by file from a1 (32 is
// e1, 39 is e8), and a black piece's code is the white one's plus 8 (kings 1 and 9).
class PiecePasses : public DesignTest {
protected:
    // The marble design with the pieces on their squares, drawn in the shadow mode.
    D3FrameBoard& MakeWithPieces(std::initializer_list<std::pair<int, std::uint8_t>> placed,
                                 std::int32_t shadowMode) {
        WritePieces("marble");
        const std::filesystem::path standard = Folder("marble") / "standard";
        for (const auto& [name, width] : {std::pair{"king.tga", 1}, std::pair{"knight.tga", 2},
                                          std::pair{"blackknight.tga", 3}}) {
            // Three texels are enough for the widest file, the 3 x 1 one; the differing widths
            // keep the textures apart.
            const auto bytes = texturefixtures::Tga(
                std::uint16_t(width), 1, std::vector<std::uint32_t>(3, 0x80000000u), false);
            std::ofstream(standard / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        D3FrameBoard& board = Make("marble");
        Board position;
        for (const auto& [square, code] : placed)
            position.squares[square] = code;
        board.SetShownBoard(position);
        board.ShowPosition(position);
        PieceContainer& pieces = board.GetPieces();
        pieces.SetPlacementJitter(true);
        pieces.SetVertexSize(32);
        pieces.SetShadowMode(shadowMode);
        // Placing the board lists the pieces to draw, so it comes after the position has been set.
        board.SetWorldMatrix(plat::gl::Matrix::Identity());
        // Keeps the set-up's calls out of what the tests count.
        log->Clear();
        return board;
    }
    std::string TextureName(const D3FrameBoard& board, int slot) const {
        return plat::gl::RecordingDevice::NameOf(board.GetPieces().GetShadowTexture(slot));
    }
    // A decal is a quad of two triangles, six vertices; the small test meshes draw with 3 and are
    // not counted.
    std::size_t Decals() const { return Lines("DrawSceneTriangles 6").size(); }
};

TEST_F(PiecePasses, AMirroredWhitePawnStandsUpsideDownBelowTheBoard) {
    D3FrameBoard& board = MakeWithPieces({{33, 6}}, 0);
    // With a single piece listed, the world matrix left on the device after the pass is this
    // pawn's.
    ASSERT_EQ(board.GetPieces().GetRenderList().size(), 1u);
    board.GetPieces().RenderPieces(nullptr, nullptr, true);
    plat::gl::Matrix world;
    device->GetTransform(plat::gl::kWorld, world);
    // The height is scaled by -1 and the offset changes sign with it: -0.03 upright becomes 0.03
    // mirrored.
    EXPECT_EQ(world.m[1][1], -1);
    EXPECT_FLOAT_EQ(world.m[3][1], 0.03f);
    board.GetPieces().RenderPieces(nullptr, nullptr, false);
    device->GetTransform(plat::gl::kWorld, world);
    EXPECT_EQ(world.m[1][1], 1);
    EXPECT_FLOAT_EQ(world.m[3][1], -0.03f);
}

// Both kings use slot 1, and the log must show one binding for the two decals, not one per piece.
TEST_F(PiecePasses, OnlyKingsGiveTwoDecalsOfTheKingsTexture) {
    D3FrameBoard& board = MakeWithPieces({{32, 1}, {39, 9}}, 1);
    ASSERT_NE(board.GetPieces().GetShadowTexture(1), nullptr);
    board.GetPieces().RenderPieces(nullptr, nullptr, false);
    EXPECT_EQ(Decals(), 2u);
    EXPECT_EQ(Lines("SetTexture 0 texture"),
              std::vector<std::string>{"SetTexture 0 " + TextureName(board, 1)});
}

// The white knight (code 3) takes slot 3 and the black one (11) slot 7; the comparison also fixes
// their order, white first.
TEST_F(PiecePasses, TheBlackKnightsDecalHasItsOwnTexture) {
    D3FrameBoard& board = MakeWithPieces({{8, 3}, {15, 11}}, 1);
    board.GetPieces().RenderPieces(nullptr, nullptr, false);
    EXPECT_EQ(Lines("SetTexture 0 texture"),
              (std::vector<std::string>{"SetTexture 0 " + TextureName(board, 3),
                                        "SetTexture 0 " + TextureName(board, 7)}));
}

TEST_F(PiecePasses, ShadowModeTwoDrawsNoDecalsInAnyPass) {
    D3FrameBoard& board = MakeWithPieces({{32, 1}, {39, 9}, {8, 3}}, 2);
    PieceContainer& pieces = board.GetPieces();
    pieces.RenderPieces(nullptr, nullptr, false);
    pieces.RenderGlassPieces(nullptr, nullptr, false);
    pieces.RenderIcePieces(PiecePassRecord{});
    pieces.RenderAirPieces(PiecePassRecord{});
    pieces.RenderMetalPieces(PiecePassRecord{});
    // The log runs on through all five passes, so a decal from any of them fails this. The next
    // check shows that meshes were drawn, so the zero does not come from empty passes.
    EXPECT_EQ(Decals(), 0u);
    EXPECT_GT(Lines("DrawSceneTriangles 3").size(), 0u);
}

TEST_F(PiecePasses, TheShaderPassOfWhiteLeavesTheBlackPiecesOut) {
    D3FrameBoard& board = MakeWithPieces({{32, 1}, {33, 6}, {39, 9}, {38, 14}, {15, 11}}, 0);
    EXPECT_EQ(board.RenderPiecesShader(PiecePassRecord{}, true), 0);
    // Codes 1 and 6 are white; 9, 14 and 11 are black. Without the clear below, the second count
    // would include this pass.
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 2u);
    log->Clear();
    board.RenderPiecesShader(PiecePassRecord{}, false);
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 3u);
}

TEST_F(PiecePasses, BeforeTheVertexSizeIsChosenTheMainPassDrawsNothing) {
    D3FrameBoard& board = MakeWithPieces({{32, 1}}, 1);
    // Set back to 0 after the king was listed, so the missing draws come from the vertex size and
    // not from an empty list.
    board.GetPieces().SetVertexSize(0);
    board.GetPieces().RenderPieces(nullptr, nullptr, false);
    EXPECT_TRUE(Lines("DrawSceneTriangles").empty());
}

} // namespace
