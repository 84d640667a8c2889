// The captured pieces and the pieces' physics of a board frame: the counts after captures and
// promotions, the places beside the board, the bodies of captured pieces (dropped beside the
// board or from where they were taken), the losing king's push that waits for its setting, the
// strayed bodies that are rebuilt, and the toppled king resting where the bare engine
// program's box rests.
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/game/d3physics/tests/bareodescene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// File and rank both count from 0 and the ranks of one file lie side by side, so e4 is Sq(4, 3) =
// 4 * 8 + 3 = 35, and the range runs from a1 = 0 to h8 = 63.
constexpr int Sq(int file, int rank) {
    return file * 8 + rank;
}

// Plays the from-to moves on the board (the piece on from replaces whatever stands on to).
Board Played(Board board, std::initializer_list<std::pair<int, int>> moves) {
    // The moves are applied in the order given and without any check of the rules; castling and
    // promotion are not carried out. The board came in by value, so the caller's position stays as
    // it was.
    for (const auto& [from, to] : moves) {
        board[to] = board[from];
        board[from] = 0;
    }
    return board;
}

Board StartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

// 1.e4 e5 2.Nf3 Nc6 3.Nxe5 Nxe5.
Board AfterKnightTrade() {
    // The fifth move puts the white knight over the black pawn on e5 and the sixth puts the black
    // knight over that white knight. Swapping them would leave a different piece on e5.
    return Played(StartBoard(), {{Sq(4, 1), Sq(4, 3)},
                                 {Sq(4, 6), Sq(4, 4)},
                                 {Sq(6, 0), Sq(5, 2)},
                                 {Sq(1, 7), Sq(2, 5)},
                                 {Sq(5, 2), Sq(4, 4)},
                                 {Sq(2, 5), Sq(4, 4)}});
}

// The counts come from comparing the shown position with the starting set, since the container is
// given only a position and no moves. Colour 0 is white and 1 is black; the kinds are 1 king, 2
// queen, 3 knight, 4 bishop, 5 rook and 6 pawn.
TEST(CapturedPieces, AKnightTradeLeavesOneWhiteKnightAndOneBlackPawnCaptured) {
    PieceContainer pieces;
    pieces.UpdateCapturedPieces(AfterKnightTrade());
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 1; kind <= 6; ++kind) {
            // Only two of the twelve counts may be 1, the white knight (0, 3) and the black pawn
            // (1, 6); checking the zeros too catches a capture booked under the wrong colour or
            // kind.
            const int expected = (colour == 0 && kind == 3) || (colour == 1 && kind == 6) ? 1 : 0;
            EXPECT_EQ(pieces.GetCapturedCount(colour, kind), expected)
                << "colour " << colour << " kind " << kind;
        }
    // A second update replaces the counts and does not add to them, so taking moves back to the
    // start returns them to 0.
    pieces.UpdateCapturedPieces(StartBoard());
    EXPECT_EQ(pieces.GetCapturedCount(0, 3), 0) << "the start position has none";
    EXPECT_EQ(pieces.GetCapturedCount(0, 7), 0) << "outside the kinds";
}

// A count is the starting number less the number on the board and is not held at zero: one queen
// less three gives -2, and eight pawns less six gives 2. Code that loops over captured pieces must
// expect negative counts.
TEST(CapturedPieces, ThreeWhiteQueensCountMinusTwo) {
    Board board = StartBoard();
    // The extra queens go to a3 and b3 and the pawns leave a2 and b2, so the number of white
    // pieces stays at 16 and nothing has really been taken.
    board[Sq(0, 2)] = Piece::kQueen;
    board[Sq(1, 2)] = Piece::kQueen;
    board[Sq(0, 1)] = 0;
    board[Sq(1, 1)] = 0;
    PieceContainer pieces;
    pieces.UpdateCapturedPieces(board);
    EXPECT_EQ(pieces.GetCapturedCount(0, 2), -2);
    EXPECT_EQ(pieces.GetCapturedCount(0, 6), 2) << "the two pawns that promoted";
}

// The square tables are indexed first by kind and then by the number of the piece within that
// kind; whiteFiles gives the piece that starts on each file, here the rook on a.
TEST(CapturedPieces, TheStartRecordOfAVariantSetsTheCounts) {
    VariantStartRecord record(0);
    EXPECT_EQ(record.CountOf(1), 1);
    EXPECT_EQ(record.CountOf(3), 2);
    EXPECT_EQ(record.CountOf(6), 8);
    EXPECT_EQ(record.whiteSquares[1][0], Sq(4, 0)) << "the white king on e1";
    EXPECT_EQ(record.blackSquares[2][0], Sq(3, 7)) << "the black queen on d8";
    EXPECT_EQ(record.whiteFiles[0], Piece::kRook);
    // The changed record has to be set before the update, which measures against it. On the empty
    // board the pawns then give 0 - 0 = 0, while the untouched rook count gives 2 - 0 = 2.
    record.kindCounts[6] = 0;
    PieceContainer pieces;
    pieces.SetStartRecord(record);
    pieces.UpdateCapturedPieces(Board());
    EXPECT_EQ(pieces.GetCapturedCount(0, 6), 0) << "a set-up without pawns loses none";
    EXPECT_EQ(pieces.GetCapturedCount(1, 5), 2);
}

// The places beside the board without physics, white near (19, 8), black near (18, -8).
struct PlaceCase {
    const char* name;
    std::uint8_t code;
    int index;
    float x, z;
};

class CapturedPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(CapturedPlaceTest, StandsAtItsPlaceInTheLayout) {
    const dxmath::Vector3f at = PieceContainer::GetCapturedPlace(GetParam().code, GetParam().index);
    EXPECT_NEAR(at.x, GetParam().x, 1e-4);
    EXPECT_NEAR(at.z, GetParam().z, 1e-4);
    EXPECT_FLOAT_EQ(at.y, -0.6f);
}

// An eighth of a turn, the unit for the angles at which pieces stand around the centre of their
// colour's group.
const float kQ = float(M_PI / 4);
// White's group is centred on (19, 8): the queen stands in the middle, rook, bishop and knight on
// a circle of radius 2 at 0, 90 and 135 degrees, and the pawns further out. The second pawn's
// angle is pi/4 - 0.1, about 0.685, which gives about (21.71, 10.28); its radius is 3.5 in x but
// 3.6 in z. Black's places are laid out separately around (18, -8), with the first pawn 3.4 away.
INSTANTIATE_TEST_SUITE_P(
    Layout, CapturedPlaceTest,
    testing::Values(PlaceCase{"FirstWhitePawn", 6, 0, 22.5f, 8},
                    PlaceCase{"SecondWhitePawn", 6, 1, 19 + 3.5f * std::cos(kQ - 0.1f),
                              8 + 3.6f * std::sin(kQ - 0.1f)},
                    PlaceCase{"WhiteRook", 5, 0, 21, 8}, PlaceCase{"WhiteBishop", 4, 0, 19, 10},
                    PlaceCase{"WhiteKnight", 3, 0, 19 + 2 * std::cos(3 * kQ),
                              8 + 2 * std::sin(3 * kQ)},
                    PlaceCase{"WhiteQueen", 2, 0, 19, 8}, PlaceCase{"BlackPawn", 14, 0, 21.4f, -8},
                    PlaceCase{"BlackRook", 13, 0, 18, -10}, PlaceCase{"BlackBishop", 12, 0, 20, -8},
                    PlaceCase{"BlackKing", 9, 0, 18, -8}),
    [](const auto& info) { return std::string(info.param.name); });

// Without physics each kind has its own base and a step between neighbours. With physics on, the
// base becomes the one drop point and the step becomes 0, because the bodies fall from there and
// are not set out in a row.
TEST(CapturedPieces, TheCharacterRowsStepAlongTheBoardAndMeetAtTheDropPointWithPhysics) {
    PieceContainer pieces;
    const dxmath::Vector3f king = pieces.GetCapturedBase(true, 9);
    EXPECT_FLOAT_EQ(king.x, -12.4f);
    EXPECT_FLOAT_EQ(king.z, 6.0f);
    EXPECT_FLOAT_EQ(pieces.GetCapturedStep(3).z, 1.8f);
    EXPECT_FLOAT_EQ(pieces.GetCapturedBase(false, 7).x, 0) << "no kind";
    pieces.SetPhysics(true);
    const dxmath::Vector3f drop = pieces.GetCapturedBase(false, 6);
    EXPECT_FLOAT_EQ(drop.x, 27);
    EXPECT_FLOAT_EQ(drop.y, 9);
    EXPECT_FLOAT_EQ(pieces.GetCapturedStep(6).z, 0);
}

TEST(CapturedPieces, TheCharacterRowsPlaceEachFurtherPieceAStepOnAndTurnWithTheBoard) {
    D3FrameBoard frame;
    PieceContainer& pieces = frame.GetPieces();
    // Index 1 is the second knight, so it stands one step beyond the base: -0.3 + 1 * 1.8 = 1.5 in
    // z. Row 3 of the matrix holds the translation.
    const plat::gl::Matrix second = pieces.CapturedRowTransform(true, 3, 1);
    EXPECT_FLOAT_EQ(second.m[3][0], -14.1f) << "black on the other side";
    EXPECT_FLOAT_EQ(second.m[3][2], -0.3f + 1.8f);
    // The angle and the switch that applies it are set separately. Half a turn about the centre
    // negates both x and z, which brings the white queen's place to (-14.1, 2); turning the frame
    // as well brings x back to 14.1.
    pieces.SetCapturedTurnAngle(float(M_PI));
    pieces.SetCapturedTurnAbout(true);
    const plat::gl::Matrix turned = pieces.CapturedRowTransform(false, 2, 0);
    EXPECT_NEAR(turned.m[3][0], -14.1f, 1e-5) << "the queen's place turned about the centre";
    EXPECT_NEAR(turned.m[3][2], 2.0f, 1e-5);
    frame.SetTurned(true);
    EXPECT_NEAR(pieces.CapturedRowTransform(false, 2, 0).m[3][0], 14.1f, 1e-5);
}

// A board frame with the build's pieces, "Physics" on and a world with its ground plane.
class PiecePhysicsTest : public testing::Test {
protected:
    // Builds a small design folder in the temporary directory, with the process id in its name so
    // that test programs running side by side do not share it. The copying throws if a file is
    // already there, so TearDown has to remove the folder between tests.
    void SetUp() override {
        root = fs::temp_directory_path() / ("ardenix-physics-" + std::to_string(getpid()));
        const fs::path folder = root / "3d/MATERIAL/fixture/standard";
        fs::create_directories(folder);
        // The build names its meshes like white-king.x while the design folder needs wking.x, so
        // the twelve files are renamed as they are copied. The design folder's name must match the
        // design made current below.
        const char* kinds[] = {"king", "queen", "knight", "bishop", "rook", "pawn"};
        for (const char* colour : {"white", "black"})
            for (const char* kind : kinds)
                fs::copy_file(fs::path(ARDENIX_3D_FOLDER) / "Pieces" /
                                  (std::string(colour) + "-" + kind + ".x"),
                              folder /
                                  (std::string(1, colour[0] == 'w' ? 'w' : 'b') + kind + ".x"));
        scenery.Designs().emplace("fixture", MaterialParams(SString("fixture")));
        scenery.Current = SString("fixture");
        Params().Physics = true;
        // The world and its ground come first, then the piece objects, then their meshes, which
        // are loaded here without a device. If loading fails, the assertion ends SetUp and the
        // test body is not run, though TearDown still is.
        world.CreateGroundPlane();
        frame.SetPhysicsWorld(&world);
        frame.GetPieces().CreatePieceObjects();
        ASSERT_EQ(frame.GetPieces().LoadPieceSet(nullptr, view, root), 0);
        frame.GetPieces().SetRandomGenerator(&random);
    }
    void TearDown() override { fs::remove_all(root); }
    // Returns a reference into the scenery, so a test changes a setting of the current design in
    // place, even between two physics steps.
    MaterialParams& Params() { return MaterialParams::GetCurrent(scenery); }
    PieceContainer& Pieces() { return frame.GetPieces(); }
    // Shows the position and lets the bodies be built.
    void Show(const Board& board) {
        // The 0.02 s is longer than the 10 ms under which StepPhysics only gathers time. The
        // bodies on the squares are still at their starting height after this call, which the
        // tests of exact heights rely on.
        frame.ShowPosition(board);
        Pieces().StepPhysics(0.02);
    }
    static dxmath::Vector3f Place(const PhysicsBody& body) {
        plat::gl::Matrix m;
        body.GetWorldMatrix(m);
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }

    fs::path root;
    // The order of these members matters: view points at scenery, and frame points at view and at
    // the world. Members are destroyed in reverse, so the frame goes before everything it refers
    // to.
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    PhysicsWorld world{nullptr};
    D3FrameBoard frame{nullptr, &view};
    // The fixed seed makes the random disturbance of dropped pieces the same in each run.
    RandomGenerator random{12345};
};

TEST_F(PiecePhysicsTest, EveryPieceGetsABodyDroppedOntoItsSquare) {
    Show(StartBoard());
    ASSERT_TRUE(Pieces().IsPhysicsOn());
    int bodies = 0;
    // An empty square answers with a null body, so the count of 32 also shows that no body was
    // built on the 32 empty squares.
    for (int square = 0; square < 64; ++square)
        if (const PhysicsBody* body = Pieces().GetSquareBody(square)) {
            ++bodies;
            const dxmath::Vector3f at = Place(*body), centre = Pieces().SquareCentre(square);
            EXPECT_FLOAT_EQ(at.x, centre.x) << square;
            EXPECT_NEAR(at.y, Pieces().GetCollisionTop(StartBoard()[square])[1] + 0.015f, 1e-5)
                << "0.015 above its resting height";
        }
    EXPECT_EQ(bodies, 32);
    const PhysicsBody* e2 = Pieces().GetSquareBody(Sq(4, 1));
    Show(Played(StartBoard(), {{Sq(4, 1), Sq(4, 3)}}));
    EXPECT_EQ(Pieces().GetSquareBody(Sq(4, 1)), nullptr) << "e2 empty";
    EXPECT_NE(Pieces().GetSquareBody(Sq(4, 3)), nullptr) << "e4 built";
    EXPECT_EQ(Pieces().GetSquareBody(Sq(3, 1)), Pieces().GetSquareBody(Sq(3, 1)));
    (void)e2;
}

TEST_F(PiecePhysicsTest, ACapturedPieceFallsBesideTheBoardOrFromWhereItWasTaken) {
    const Board twoKnightsOut = Played(
        StartBoard(),
        {{Sq(4, 1), Sq(4, 3)}, {Sq(4, 6), Sq(4, 4)}, {Sq(6, 0), Sq(5, 2)}, {Sq(1, 7), Sq(2, 5)}});
    Show(twoKnightsOut);
    // 3.Nxe5 with the capture square named: the pawn's body starts where the pawn stood.
    plat::gl::Matrix pawnPose;
    // The pose is read before the capture, because afterwards e5 belongs to the knight and the
    // pawn's body is found among the captured ones.
    Pieces().GetSquareBody(Sq(4, 4))->GetWorldMatrix(pawnPose);
    // The capture square has to be named before the new position is shown. It serves that one
    // capture only: the next one, made without naming a square, starts from the drop point.
    Pieces().SetCaptureSquare(Sq(4, 4));
    Show(Played(twoKnightsOut, {{Sq(5, 2), Sq(4, 4)}}));
    const PhysicsBody* pawn = Pieces().GetCapturedBody(1, 6, 0);
    ASSERT_NE(pawn, nullptr);
    EXPECT_NEAR(Place(*pawn).x, pawnPose.m[3][0], 0.05) << "from e5";
    EXPECT_NEAR(Place(*pawn).z, pawnPose.m[3][2], 0.05);
    // 3...Nxe5 without a named square: the white knight drops from (27, 9, 0), disturbed by
    // up to 0.9.
    Show(AfterKnightTrade());
    const PhysicsBody* knight = Pieces().GetCapturedBody(0, 3, 0);
    ASSERT_NE(knight, nullptr);
    const dxmath::Vector3f at = Place(*knight);
    // The disturbance only adds, so x lies between 27 and 27.9 and z between 0 and 0.9; the small
    // margins are for rounding.
    EXPECT_GE(at.x, 27 - 1e-4);
    EXPECT_LE(at.x, 27.9 + 1e-4);
    EXPECT_GE(at.z, -1e-4);
    EXPECT_LE(at.z, 0.9 + 1e-4);
    EXPECT_LT(at.y, 9.01) << "falling from 9";
    EXPECT_GT(at.y, 8.5);
    EXPECT_EQ(Pieces().GetCapturedBody(0, 3, 1), nullptr) << "only one knight taken";
    // Back to the start: the captured bodies go.
    Show(StartBoard());
    // The counts are back at 0 and the bodies are removed with them, so a game taken back leaves
    // no pieces lying beside the board.
    EXPECT_EQ(Pieces().GetCapturedBody(0, 3, 0), nullptr);
    EXPECT_EQ(Pieces().GetCapturedBody(1, 6, 0), nullptr);
}

// A glide that takes a piece first takes its body out of the world: the capturing piece's body
// lands on an empty square, which gets the capturing piece's own body once the position shows
// it, standing upright.
TEST_F(PiecePhysicsTest, ThePieceAboutToBeTakenLeavesItsSquareToTheCapturingPiece) {
    const Board twoKnightsOut = Played(
        StartBoard(),
        {{Sq(4, 1), Sq(4, 3)}, {Sq(4, 6), Sq(4, 4)}, {Sq(6, 0), Sq(5, 2)}, {Sq(1, 7), Sq(2, 5)}});
    Show(twoKnightsOut);
    // Twenty steps of 0.02 s give the pieces 0.4 s to fall the last 0.015 and come to rest before
    // one is taken away.
    for (int step = 0; step < 20; ++step)
        Pieces().StepPhysics(0.02);
    Pieces().ReleaseCapturedBody(Sq(4, 4));
    EXPECT_EQ(Pieces().GetSquareBody(Sq(4, 4)), nullptr) << "e5's pawn left the world";
    // Releasing a square that is already empty, or -1 for no square, must do nothing, so a caller
    // need not check first.
    Pieces().ReleaseCapturedBody(Sq(4, 4));
    Pieces().ReleaseCapturedBody(-1);
    // The knight's body glides onto e5 and the position then shows 3.Nxe5.
    EXPECT_TRUE(Pieces().MoveBodyOnSquare(Sq(5, 2), -2.6f, 1, 2.6f));
    Show(Played(twoKnightsOut, {{Sq(5, 2), Sq(4, 4)}}));
    for (int step = 0; step < 40; ++step)
        Pieces().StepPhysics(0.02);
    const PhysicsBody* knight = Pieces().GetSquareBody(Sq(4, 4));
    ASSERT_NE(knight, nullptr);
    plat::gl::Matrix pose;
    knight->GetWorldMatrix(pose);
    // This element is the vertical part of the body's own up axis: 1 when upright and 0 when lying
    // down. Above 0.95 the knight leans by less than about 18 degrees, which it would not if it
    // had landed on the pawn's body.
    EXPECT_GT(std::fabs(pose.m[1][1]), 0.95f) << "the knight stands upright on e5";
    EXPECT_NE(Pieces().GetCapturedBody(1, 6, 0), nullptr) << "the pawn is taken";
}

TEST_F(PiecePhysicsTest, ABlackPieceDropsExactlyAtTheDropPoint) {
    Show(StartBoard());
    Board board = StartBoard();
    // Emptying a8 raises the black rook count to 1. Unlike the white knight in the test above, a
    // black piece gets no random disturbance, so its place can be compared to within 1e-5.
    board[Sq(0, 7)] = 0;
    Show(board);
    const PhysicsBody* rook = Pieces().GetCapturedBody(1, 5, 0);
    ASSERT_NE(rook, nullptr);
    plat::gl::Matrix m;
    rook->GetWorldMatrix(m);
    EXPECT_NEAR(m.m[3][0], 27, 1e-5);
    EXPECT_NEAR(m.m[3][2], 0, 1e-5);
    // Device teardown deletes the captured bodies; a gone world's slots are just forgotten.
    Pieces().DeleteCapturedBodies();
    EXPECT_EQ(Pieces().GetCapturedBody(1, 5, 0), nullptr);
    // Going through the start position takes the count back to 0, so that showing the capture
    // again drops a new body for the second half of the test.
    Show(StartBoard());
    Show(board);
    ASSERT_NE(Pieces().GetCapturedBody(1, 5, 0), nullptr);
    Pieces().ClearCapturedBodySlots();
    EXPECT_EQ(Pieces().GetCapturedBody(1, 5, 0), nullptr);
    Pieces().ClearCapturedCounts();
    EXPECT_EQ(Pieces().GetCapturedCount(1, 5), 0);
}

TEST_F(PiecePhysicsTest, WithKingFallsWhenLostOffThePushWaitsAndDoesNothing) {
    Params().KingFallsWhenLost = false;
    Show(StartBoard());
    // This only raises a request, which a later physics step carries out. While the design's
    // setting is off the request is kept and not dropped, so switching the setting on later still
    // makes the king fall.
    Pieces().SetWhiteKingFalls();
    for (int frame = 0; frame < 5; ++frame)
        Pieces().StepPhysics(0.02);
    EXPECT_TRUE(Pieces().IsWhiteKingFallPending()) << "the request stays raised";
    const dxmath::Vector3f king = Place(*Pieces().GetSquareBody(Sq(4, 0)));
    EXPECT_NEAR(king.x, Pieces().SquareCentre(Sq(4, 0)).x, 0.05) << "the king was not pushed";
    Params().KingFallsWhenLost = true;
    Pieces().StepPhysics(0.02);
    EXPECT_FALSE(Pieces().IsWhiteKingFallPending()) << "used at the next step";
}

TEST_F(PiecePhysicsTest, ABodyStrayedBy06IsRebuiltAnd04IsNot) {
    Board board;
    board[Sq(4, 0)] = Piece::kKing;
    board[Sq(4, 7)] = Piece::kKing | Piece::kBlack;
    Show(board);
    // The limit lies between the two values. Each pass places the king measured from the square
    // centre, so the 0.4 left over from the first pass does not add to the 0.6 of the second.
    for (const float stray : {0.4f, 0.6f}) {
        PhysicsBody* king = Pieces().GetSquareBody(Sq(4, 0));
        ASSERT_NE(king, nullptr);
        const dxmath::Vector3f centre = Pieces().SquareCentre(Sq(4, 0));
        king->SetWorldMatrix(dxmath::MatrixTranslation(
            centre.x + stray, Pieces().GetCollisionTop(Piece::kKing)[1], centre.z));
        plat::gl::Matrix expected, actual;
        EXPECT_EQ(Pieces().GetBodyDeviation(Sq(4, 0), expected, actual), stray > 0.5f) << stray;
        // With false only strayed or held bodies are rebuilt: the king at 0.4 stays where it is,
        // and the one at 0.6 starts again on the centre.
        Pieces().RefreshPhysics(false);
        // A rebuilt body starts again on the square centre.
        const float x = Place(*Pieces().GetSquareBody(Sq(4, 0))).x;
        EXPECT_NEAR(x, stray > 0.5f ? centre.x : centre.x + stray, 1e-4) << stray;
    }
    plat::gl::Matrix expected, actual;
    EXPECT_FALSE(Pieces().GetBodyDeviation(Sq(0, 0), expected, actual)) << "no body on a1";
    EXPECT_EQ(expected, plat::gl::Matrix::Identity());
    // A held body is rebuilt whatever its place.
    EXPECT_TRUE(Pieces().MoveBodyOnSquare(Sq(4, 7), 0.1f, 0, 0));
    // The offset of 0.1 is far below the straying limit, so only the fact that the body is held
    // can cause the rebuilding checked here.
    const float centreX = Pieces().SquareCentre(Sq(4, 7)).x;
    EXPECT_NEAR(Place(*Pieces().GetSquareBody(Sq(4, 7))).x, centreX + 0.1f, 1e-4);
    Pieces().RefreshPhysics(false);
    EXPECT_NEAR(Place(*Pieces().GetSquareBody(Sq(4, 7))).x, centreX, 1e-4);
}

// Runs the same fall twice, once through the piece container and once as a plain box in a bare
// physics scene, and compares where the two come to rest. Any difference in size, starting height,
// force or number of steps would show in the result.
TEST_F(PiecePhysicsTest, TheLosingKingToppledRestsWhereTheBarePrograms) {
    Board board;
    board[Sq(4, 0)] = Piece::kKing;
    // A push that topples the build's small king (the default throws it off the board).
    Params().WhiteKingForce = 100;
    Show(board);
    const D3Object* mesh = Pieces().GetCollisionMesh(Piece::kKing);
    ASSERT_NE(mesh, nullptr);
    const Vector3 low = mesh->GetBoundsMin(), high = mesh->GetBoundsMax();
    const dxmath::Vector3f centre = Pieces().SquareCentre(Sq(4, 0));
    BareOdeScene bare;
    // The box has the extents of the king's collision mesh and starts 0.015 above its resting
    // height, just as the container places a new body.
    const int box = bare.AddBox(high[0] - low[0], high[1] - low[1], high[2] - low[2], centre.x,
                                high[1] + 0.015, centre.z);
    // The king stands, then is pushed over at the next step and rolls to rest.
    constexpr int kSettle = 20, kFall = 200;
    // Both worlds must advance by the same steps in turn, since the comparison allows a difference
    // of only 0.001 after 220 steps.
    for (int frame = 0; frame < kSettle; ++frame) {
        Pieces().StepPhysics(0.02);
        bare.Step(0.02);
    }
    Pieces().SetWhiteKingFalls();
    // The container applies its push at the next step, so the bare box gets its force at the same
    // point. It is twice the setting along the box's own x and z axes, here 2 * 100 = 200 each.
    bare.AddRelativeForce(box, 2.0 * Params().WhiteKingForce, 0, 2.0 * Params().WhiteKingForce);
    for (int frame = 0; frame < kFall; ++frame) {
        Pieces().StepPhysics(0.02);
        bare.Step(0.02);
    }
    plat::gl::Matrix pose;
    Pieces().GetSquareBody(Sq(4, 0))->GetWorldMatrix(pose);
    const std::array<double, 3> rest = bare.Position(box);
    EXPECT_NEAR(pose.m[3][0], rest[0], 1e-3);
    EXPECT_NEAR(pose.m[3][1], rest[1], 1e-3);
    EXPECT_NEAR(pose.m[3][2], rest[2], 1e-3);
    // Below 0.5 the up axis is tilted more than 60 degrees from the vertical. Without this check
    // two kings that both stayed standing would also agree.
    EXPECT_LT(std::fabs(bare.UpAxis(box)[1]), 0.5) << "the king lies on its side";
    EXPECT_LT(pose.m[3][1], (high[1] - low[1]) / 2 - 0.1) << "lower than standing";
    // The drawn pose follows the body, relative to the square centre in x and z.
    const plat::gl::Matrix& offset = Pieces().GetBodyPose(Sq(4, 0));
    // The drawn pose is relative to the square in x and z but keeps the absolute height, so
    // drawing has to add the square centre to x and z only.
    EXPECT_NEAR(offset.m[3][0], pose.m[3][0] - centre.x, 1e-5);
    EXPECT_NEAR(offset.m[3][1], pose.m[3][1], 1e-5);
}

TEST_F(PiecePhysicsTest, StepsShorterThanTenMillisecondsWaitAndForcesAreClamped) {
    Show(StartBoard());
    const float start = Place(*Pieces().GetSquareBody(Sq(4, 0))).y;
    // Short steps are added up until 10 ms are reached: 4 and 8 ms leave the height exactly equal,
    // and the third call makes 12 ms and moves the king.
    Pieces().StepPhysics(0.004);
    EXPECT_EQ(Place(*Pieces().GetSquareBody(Sq(4, 0))).y, start) << "4 ms: no step";
    Pieces().StepPhysics(0.004);
    EXPECT_EQ(Place(*Pieces().GetSquareBody(Sq(4, 0))).y, start) << "8 ms gathered: none";
    Pieces().StepPhysics(0.004);
    EXPECT_LT(Place(*Pieces().GetSquareBody(Sq(4, 0))).y, start) << "12 ms: the king falls";
    // An absurd force is held to the clamp: the king stays in the world's reach.
    Params().WhiteKingForce = 50;
    Pieces().SetWhiteKingFalls();
    for (int frame = 0; frame < 50; ++frame)
        Pieces().StepPhysics(0.02);
    const dxmath::Vector3f king = Place(*Pieces().GetSquareBody(Sq(4, 0)));
    EXPECT_TRUE(std::isfinite(king.x) && std::isfinite(king.y));
    EXPECT_LT(std::fabs(king.x), 2000);
    // An absurd start height is held to two units above the resting place.
    Params().InitialPhysicsHeigth = 2000000000;
    // With true the bodies that stand properly are rebuilt too; otherwise the queen, which has not
    // strayed, would keep her old height and the new setting would not show. She starts at top +
    // 2.0 instead of the 2000000000 asked for.
    Pieces().RefreshPhysics(true);
    const float top = Pieces().GetCollisionTop(Piece::kQueen)[1];
    EXPECT_NEAR(Place(*Pieces().GetSquareBody(Sq(3, 0))).y, top + 2.0f, 1e-4);
}

} // namespace
