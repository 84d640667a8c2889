// The pieces of a board frame: their places on the squares (centred or displaced in steps of
// 0.02), the sink into the board without physics, the decals' heights, the start position
// shown whatever the position, the eye inside a piece hiding it, and the loading of a design's
// pieces from its folder: a missing render mesh loads on, a missing collision shape stops.
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PieceContainer, DisplacedPiecesStayWithinTheirRangeInStepsOf002) {
    PieceContainer pieces;
    // The argument means centred: false displaces the pieces and true puts each on its square's
    // centre.
    pieces.SetPlacementJitter(false);
    std::set<long> steps;
    for (int square = 0; square < 64; ++square)
        for (const double offset : {pieces.GetJitterX(square), pieces.GetJitterZ(square)}) {
            EXPECT_GE(offset, -0.1 - 1e-9);
            EXPECT_LE(offset, 0.28 + 1e-9);
            // Counts the steps from the lower end: -0.1 is step 0 and 0.28 is step 0.38 / 0.02 =
            // 19, so there are twenty possible places along each axis.
            const double step = (offset + 0.1) / 0.02;
            EXPECT_NEAR(step, std::round(step), 1e-9);
            // Rounded to a whole number, as the quotient may be off by a tiny fraction and would
            // otherwise enter the set as a step of its own.
            steps.insert(std::lround(step));
        }
    EXPECT_GT(steps.size(), 5u) << "the pieces do not all stand alike";
    pieces.SetPlacementJitter(true);
    for (int square = 0; square < 64; ++square) {
        EXPECT_EQ(pieces.GetJitterX(square), 0);
        EXPECT_EQ(pieces.GetJitterZ(square), 0);
    }
}

TEST(PieceContainer, CentredPiecesStandOnTheSquareCentresSunkIntoTheBoard) {
    D3FrameBoard frame;
    PieceContainer& pieces = frame.GetPieces();
    pieces.SetPlacementJitter(true);
    // The squares' transforms are worked out in this call, so the choice between centred and
    // displaced has to come before it.
    pieces.SetBoardTransform(plat::gl::Matrix::Identity());
    const float s = frame.GetSquareSize();
    const struct {
        int square;
        // The centres of the outer squares lie 3.5 squares from the middle. Square 0 is a1, 56 is
        // h1 (7 x 8) and 7 is a8, which together show that files run along x and ranks along z.
        float x, z;
    } places[] = {{0, -3.5f * s, -3.5f * s}, {56, 3.5f * s, -3.5f * s}, {7, -3.5f * s, 3.5f * s}};
    for (const auto& place : places) {
        const plat::gl::Matrix& m = pieces.GetSquareTransform(place.square);
        // The matrices are for row vectors: the fourth row holds the translation.
        EXPECT_FLOAT_EQ(m.m[3][0], place.x) << place.square;
        EXPECT_FLOAT_EQ(m.m[3][2], place.z) << place.square;
        EXPECT_FLOAT_EQ(m.m[3][1], -PieceContainer::kSink) << "without physics y = -0.03";
    }
}

TEST(PieceContainer, TheStartPositionShownAnswersWhateverThePosition) {
    PieceContainer pieces;
    EXPECT_EQ(pieces.GetPieceAt(8), 0) << "an empty position";
    pieces.SetShowStartPosition(true);
    EXPECT_EQ(pieces.GetPieceAt(8), 3) << "the white knight on b1";
    // 72 and 8 have the same low six bits, so both mean b1.
    EXPECT_EQ(pieces.GetPieceAt(8 + 64), 3) << "only the low six bits count";
    // File and rank count from 0, so 4 and 7 are e8; the code 9 is the king's 1 with black's 8.
    EXPECT_EQ(pieces.GetPieceAtFileRank(4, 7), 9) << "the black king on e8";
}

// The design folder of a fixture: the build's chessmen as "standard", "low" and "high", with
// or without collision shapes and a white queen.
class PieceSetTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("ardenix-pieces-" + std::to_string(getpid()));
        // The name has to match the folder's last part in Design, where the pieces are looked for.
        scenery.Designs().emplace("fixture", MaterialParams(SString("fixture")));
        scenery.Current = SString("fixture");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path Design() const { return root / "3d/MATERIAL/fixture"; }
    // The twelve pieces into the quality folder (the queen left out when asked).
    void Install(const std::string& quality, bool withQueen = true) {
        const fs::path folder = Design() / quality;
        // Makes the parents as well, which "standard/collision" and the first folder of each test
        // need.
        fs::create_directories(folder);
        const char* kinds[] = {"king", "queen", "knight", "bishop", "rook", "pawn"};
        const char* letters[] = {"king", "queen", "knight", "bishop", "rook", "pawn"};
        for (int black = 0; black < 2; ++black)
            for (int kind = 0; kind < 6; ++kind) {
                if (!withQueen && kind == 1 && black == 0)
                    continue;
                const std::string from = std::string(black ? "black-" : "white-") + kinds[kind];
                const std::string to = std::string(black ? "b" : "w") + letters[kind];
                // Turns "white-king.x" into "wking.x". The copy throws if the target exists, so a
                // test can install a quality just once. The caches beside the meshes are not
                // copied.
                fs::copy_file(fs::path(ARDENIX_3D_FOLDER) / "Pieces" / (from + ".x"),
                              folder / (to + ".x"));
            }
    }
    std::int32_t Load(PieceContainer& pieces) {
        pieces.CreatePieceObjects();
        // The null is the device: the meshes are loaded without one. The result is 0 on success
        // and 1 when a collision shape cannot be had.
        return pieces.LoadPieceSet(nullptr, view, root);
    }

    fs::path root;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

TEST_F(PieceSetTest, WithoutCollisionShapesTheStandardMeshesStandIn) {
    Install("standard");
    PieceContainer pieces;
    EXPECT_EQ(Load(pieces), 0);
    // The codes 7 and 8 are passed over: the kinds end at 6 and black's begin at 8 + 1.
    for (const std::uint8_t code : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
        EXPECT_NE(pieces.GetRenderMesh(code), nullptr) << int(code);
        EXPECT_NE(pieces.GetCollisionMesh(code), nullptr) << int(code);
    }
    EXPECT_GT(pieces.GetPieceHeight(1), pieces.GetPieceHeight(6)) << "the king above the pawn";
    EXPECT_GT(pieces.GetCollisionTop(1)[1], 0);
}

TEST_F(PieceSetTest, AMissingQueenLoadsOnAndAMissingCollisionShapeStops) {
    Install("standard");
    Install("high", false);
    // 2 chooses "high", the folder without the white queen; the collision shapes still come from
    // "standard", which has her.
    MaterialParams::GetCurrent(scenery).PiecesResolution = 2;
    {
        PieceContainer pieces;
        EXPECT_EQ(Load(pieces), 0);
        EXPECT_EQ(pieces.GetRenderMesh(2), nullptr) << "no white queen in high";
        EXPECT_NE(pieces.GetRenderMesh(6), nullptr) << "the pawn after it loads";
        EXPECT_NE(pieces.GetRenderMesh(12), nullptr);
        pieces.CreateBumpMaps(1); // the missing queen is passed over
        EXPECT_EQ(pieces.GetRenderMesh(2), nullptr);
    }
    // The collision set without the white queen.
    Install("standard/collision");
    fs::remove(Design() / "standard/collision/wqueen.x");
    // Taken from the standard meshes too, so that none is left to stand in for the missing shape.
    fs::remove(Design() / "standard/wqueen.x");
    PieceContainer pieces;
    EXPECT_EQ(Load(pieces), 1);
    // The king comes before the queen and is kept when loading stops; the black pieces come after
    // her and are not reached.
    EXPECT_NE(pieces.GetRenderMesh(1), nullptr);
    for (const std::uint8_t code : {9, 10, 11, 12, 13, 14})
        EXPECT_EQ(pieces.GetRenderMesh(code), nullptr) << "no black piece " << int(code);
}

TEST_F(PieceSetTest, AnUnknownQualityLoadsOnlyTheCollisionMeshes) {
    Install("standard");
    // No quality folder belongs to 3, so there are no render meshes, while the collision shapes do
    // not depend on this setting.
    MaterialParams::GetCurrent(scenery).PiecesResolution = 3;
    PieceContainer pieces;
    EXPECT_EQ(Load(pieces), 0);
    EXPECT_EQ(pieces.GetRenderMesh(1), nullptr);
    EXPECT_NE(pieces.GetCollisionMesh(1), nullptr);
}

TEST_F(PieceSetTest, TheRenderListHasTheShownPiecesWithTheirDecalsAndHidesTheOneAroundTheEye) {
    Install("standard");
    D3FrameBoard frame;
    PieceContainer& pieces = frame.GetPieces();
    Load(pieces);
    Board board;
    board.squares[0] = Piece::kRook;
    board.squares[63] = Piece::kRook | Piece::kBlack;
    pieces.SetShownBoard(board);
    pieces.SetPlacementJitter(true);
    pieces.SetBoardTransform(plat::gl::Matrix::Identity());
    // A fatal check, since the lines below index both entries.
    ASSERT_EQ(pieces.GetRenderList().size(), 2u);
    const float a1 = pieces.GetRenderList()[0].decalTransform.m[3][1];
    const float h8 = pieces.GetRenderList()[1].decalTransform.m[3][1];
    // From square 0 to square 63 the decals rise by 0.063, on average 0.001 a square.
    EXPECT_NEAR(h8 - a1, 0.063f, 1e-6) << "decals of squares 0 and 63";
    EXPECT_EQ(pieces.GetRenderList()[1].colourBit, 8);

    const plat::gl::Matrix& place = pieces.GetSquareTransform(0);
    // Straight above the centre of a1 and 0.1 over the board, which is within the rook's body.
    pieces.SetEye({place.m[3][0], 0.1f, place.m[3][2]});
    EXPECT_FALSE(pieces.IsPieceVisible(0, 0)) << "the eye inside the rook";
    // The list is built in this call, so the new eye shows in it only now; IsPieceVisible above
    // answered at once.
    pieces.SetBoardTransform(plat::gl::Matrix::Identity());
    EXPECT_EQ(pieces.GetRenderList().size(), 1u);
}

} // namespace

namespace {

// Damaged meshes in the design's folder load as no meshes: the kind is not drawn and, without
// a usable collision shape, loading stops with 1.
TEST_F(PieceSetTest, DamagedMeshFilesLoadAsNoMeshes) {
    Install("standard");
    for (const char* name : {"wking.x", "wqueen.x"}) {
        std::ofstream damaged(Design() / "standard" / name, std::ios::binary | std::ios::trunc);
        // The header is well formed, but the count promises 99999999 points and the first one
        // already breaks off after two numbers.
        damaged << "xof 0303txt 0032\nMesh {\n 99999999;\n 1.0; 2.0;;;\n";
        // Written with its length because the bytes begin with a zero, at which the stream
        // operator would stop.
        damaged.write("\0\xff\xfe", 3);
    }
    PieceContainer pieces;
    // The damaged king is a standard mesh, so it cannot stand in for the collision shape that is
    // not there either.
    EXPECT_EQ(Load(pieces), 1);
    EXPECT_EQ(pieces.GetRenderMesh(1), nullptr);
    // A kind without a mesh answers with zeros, so callers get a defined height and top.
    EXPECT_EQ(pieces.GetPieceHeight(1), 0);
    EXPECT_EQ(pieces.GetCollisionTop(1), (Vector3{}));
}

} // namespace
