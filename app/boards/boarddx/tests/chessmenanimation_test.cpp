// The scene's glides and drags on an injected clock, without a window: the steps of each
// "AnimationTime", the arcs of knights and captures, en passant, castling and the order of two
// moves, and the dragged piece under the mouse with and without the knight's jump.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/chess/move.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Squares are numbered file x 8 + rank.
constexpr int Sq(char file, int rank) {
    // The file fills the upper three bits and the rank the lower three: e2 is 4 x 8 + 2 - 1 = 33.
    // The next file is 8 away and the next rank 1.
    return (file - 'a') * 8 + rank - 1;
}

// What one painted step of a glide showed: the offsets of the squares that were off their
// centres, and the position bytes.
struct PaintedStep {
    // Runs in step with offsets: entry i of both belongs to the same square, the one the piece
    // started from.
    std::vector<int> movedSquares;
    std::vector<std::array<float, 3>> offsets;
    // A copy of the bytes, since the scene goes on changing its own while later steps are painted.
    std::array<std::uint8_t, 64> position{};
};

// A link with a position of its own and a back buffer, recording every painted step.
class GlideLink : public D3SceneLink {
public:
    // The same size as GetWindowSize and as the device of PieceDragTest, so window points and back
    // buffer points share one scale.
    GlideLink() {
        backBuffer.width = 640;
        backBuffer.height = 480;
    }
    // Stands in for the window's painting: it reads the scene's state at the moment a frame would
    // be shown. It needs the scene pointer, which SetUp sets.
    void PaintNow() override {
        PaintedStep step;
        const std::uint8_t* bytes = scene->GetPositionBytes();
        std::copy_n(bytes, 64, step.position.begin());
        PieceContainer& pieces = scene->GetBoardFrame()->GetPieces();
        for (int square = 0; square < 64; ++square) {
            const std::array<float, 3> offset = pieces.GetPieceOffset(square);
            // A piece exactly at rest is left out, yet its step is still added below. The number
            // of steps thus counts painted frames, including those in which nothing stands off its
            // centre.
            if (offset[0] != 0 || offset[1] != 0 || offset[2] != 0) {
                step.movedSquares.push_back(square);
                step.offsets.push_back(offset);
            }
        }
        steps.push_back(step);
    }
    bool IsPieceLifted() const override { return lifted; }
    Size GetWindowSize() const override { return Size(640, 480); }
    // Changes the link's position and not the bytes a glide has left in the scene. After a glide
    // the tests call ShowPosition so that the scene turns back to this position.
    void Put(int square, std::uint8_t code) { position.squares[square] = code; }

    // Borrowed from the fixture, which owns both the scene and this link.
    D3Scene* scene = nullptr;
    std::vector<PaintedStep> steps;
    // What the scene is told when it asks whether a piece is in the hand; the drag test sets it
    // before BeginDrag and clears it before EndDrag.
    bool lifted = false;
};

class PieceAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        // The service is global to the process, so the earlier one is kept here and put back in
        // TearDown for the tests that follow.
        previousUi = plat::SetUiService(&ui);
        // The design is entered and made current before Init; Design then hands out this entry's
        // parameters, and a test can change them while the scene is in use.
        scenery.Designs().emplace("staunton", MaterialParams(SString("staunton")));
        scenery.Current = SString("staunton");
        scene.Init();
        link.scene = &scene;
        // Each reading of the clock passes a millisecond: the steps' waits end by themselves.
        scene.SetTickSource([this] { return ++now; });
    }
    void TearDown() override {
        // PieceDragTest shares this TearDown and registers a runtime that is its own member. The
        // global pointer is cleared here, before the members are destroyed.
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    MaterialParams& Design() { return MaterialParams::GetCurrent(scenery); }
    float S() const { return scene.GetSquareSize(); }
    // The highest lift of the square's piece among the painted steps.
    float Peak(int square) const {
        // Starts at 0, so a piece that was not recorded, or did not rise, has a peak of 0. The
        // square to ask for is the one the piece left, as its offset stays there during the glide.
        float peak = 0;
        for (const PaintedStep& step : link.steps)
            for (std::size_t i = 0; i < step.movedSquares.size(); ++i)
                if (step.movedSquares[i] == square)
                    peak = std::max(peak, step.offsets[i][1]);
        return peak;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    // The settings chain starts here: view points at scenery and the scene at view, so a change
    // made in scenery by a test reaches the scene without being handed on.
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    GlideLink link;
    RenderParams renderParams;
    // Declared after link, view and renderParams because it takes their addresses: members are
    // built in this order and destroyed in reverse, so the scene goes before what it points to.
    D3Scene scene{&link, &view, nullptr, 0, &renderParams};
    // The injected clock in milliseconds. Each test gets a fresh fixture, so it starts from 0 and
    // afterwards holds the whole time the glide took.
    std::uint32_t now = 0;
};

// ---- The steps of a glide ----

struct StepCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char* name;
    std::int32_t animationTime;
    // The way to go in board units along the files and along the ranks; the sign gives the
    // direction.
    double dx, dz;
    int steps;
};

// GoogleTest prints a failing parameter with this operator; without it the message would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

class AnimationSteps : public testing::TestWithParam<StepCase> {};

TEST_P(AnimationSteps, FollowTheAnimationTime) {
    const StepCase& c = GetParam();
    // The result counts the intervals between frames: 1 means two frames and 28 means 29, as the
    // glide tests check with their "+ 1". A result of 0 places the piece without a glide.
    EXPECT_EQ(D3Scene::AnimationSteps(c.animationTime, c.dx, c.dz), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationSteps,
                         testing::Values(StepCase{"ZeroJumpsInTwoFrames", 0, 4, 2, 1},
                                         StepCase{"ElevenJumpsInTwoFrames", 11, 4, 2, 1},
                                         StepCase{"NegativeJumpsInTwoFrames", -3, 4, 2, 1},
                                         StepCase{"TenPlacesAtOnce", 10, 4, 2, 0},
                                         StepCase{"SevenWithFourSquaresTruncates", 7, 4, 0, 7},
                                         StepCase{"KnightAtFiveSlowsToOneUnit", 5, -2, 4, 7},
                                         StepCase{"KnightAtNine", 9, 4, -2, 28},
                                         StepCase{"PartsOfAUnitAreTruncatedFirst", 9, 4.9, 0.5,
                                                  28}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Glides on the injected clock ----

TEST_F(PieceAnimationTest, TheGlidePaintsItsStepsAndTheFastGlidePlacesThePieceAtOnce) {
    // The codes run from 1 for the king to 6 for the pawn, and 8 is added for black: 6 is a white
    // pawn and 14 a black one.
    link.Put(Sq('e', 2), 6);
    Design().AnimationTime = 0;
    // The settings' reader keeps the slider's range; the fast glide of the window is the 10.
    scene.AnimateMoveRecord(Move(Sq('e', 2), Sq('e', 4), 0));
    // Worked from the time the view returns and not from the 0 stored above, which the reader may
    // have brought into its range. The move is straight up the file, so dx is 0.
    EXPECT_EQ(int(link.steps.size()),
              D3Scene::AnimationSteps(view.GetAnimationTime(), 0, 2 * S()) + 1);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 4)], 6);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 2)], 0);

    // Leaves just the frames of the second move to be counted. The pawn needs no new Put: the
    // first glide left it on e4 in the scene's bytes.
    link.steps.clear();
    scene.SetFastAnimation(true);
    scene.AnimateMoveRecord(Move(Sq('e', 4), Sq('e', 5), 0));
    EXPECT_TRUE(link.steps.empty()) << "no intermediate frame";
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 5)], 6) << "simply on its target";
    // The square left behind is checked too, since an offset remaining there would displace the
    // next piece to stand on it.
    EXPECT_EQ(scene.GetBoardFrame()->GetPieces().GetPieceOffset(Sq('e', 4)),
              (std::array<float, 3>{0, 0, 0}));
}

TEST_F(PieceAnimationTest, AKnightJumpsItsArcAndTheStepsWaitTheirTimes) {
    link.Put(Sq('g', 1), 3);
    Design().AnimationTime = 9;
    scene.AnimateMoveRecord(Move(Sq('g', 1), Sq('f', 3), 0));
    // Files run along x and ranks along z: from g1 to f3 is one file down and two ranks up, hence
    // -S and 2 S.
    const int n = D3Scene::AnimationSteps(9, -S(), 2 * S());
    ASSERT_EQ(int(link.steps.size()), n + 1);
    // The odd number of steps of S = 2.6 passes just beside the top of the arc.
    EXPECT_NEAR(Peak(Sq('g', 1)), 4.0f, 0.01f) << "a knight's arc height 8, peak 4";
    // The glide ends on the target's centre, at the board's height.
    const PaintedStep& last = link.steps.back();
    // Even in the last frame the knight is still shown as g1's piece, pushed over to f3.
    ASSERT_EQ(last.movedSquares, std::vector<int>{Sq('g', 1)});
    EXPECT_NEAR(last.offsets[0][0], -S(), 1e-4);
    EXPECT_NEAR(last.offsets[0][1], 0, 1e-4);
    EXPECT_NEAR(last.offsets[0][2], 2 * S(), 1e-4);
    // Every step waits its 20 ms, the first and last thirds 40.
    EXPECT_GT(now, std::uint32_t(n + 1) * D3Scene::kStepMilliseconds);
    // An upper bound as if each of the n + 1 frames waited the slow time. The 2 ms more leave room
    // for the clock readings, which themselves move the time on.
    EXPECT_LT(now, std::uint32_t(n + 1) * (D3Scene::kSlowStepMilliseconds + 2));
}

TEST_F(PieceAnimationTest, APawnCaptureArcsLowAndAKnightCaptureKeepsItsJump) {
    Design().AnimationTime = 9;
    link.Put(Sq('e', 4), 6);
    link.Put(Sq('d', 5), 14);
    Move pawnTakes(Sq('e', 4), Sq('d', 5), 0);
    // The arc of a capture comes from this flag; without it the pawn's move would be an ordinary
    // glide.
    pawnTakes.special = MoveFlag::kCapture;
    scene.AnimateMoveRecord(pawnTakes);
    // The narrow tolerance needs a painted step at the very top of the arc. The knight's check
    // below allows 0.05, as its steps may pass beside the top.
    EXPECT_NEAR(Peak(Sq('e', 4)), 1.5f, 1e-4);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('d', 5)], 6);

    link.steps.clear();
    // Drops the position the first capture left in the scene, so the next glide starts from the
    // pieces put on the link.
    scene.ShowPosition();
    link.Put(Sq('c', 3), 3);
    link.Put(Sq('d', 5), 14);
    Move knightTakes(Sq('c', 3), Sq('d', 5), 0);
    knightTakes.special = MoveFlag::kCapture;
    scene.AnimateMoveRecord(knightTakes);
    EXPECT_NEAR(Peak(Sq('c', 3)), 4.0f, 0.05f);
}

TEST_F(PieceAnimationTest, EnPassantClearsTheTakenPawnBeforeTheGlide) {
    link.Put(Sq('e', 5), 6);
    link.Put(Sq('d', 5), 14);
    Move enPassant(Sq('e', 5), Sq('d', 6), 0);
    // The target d6 is empty and the taken pawn stands on d5, on the target's file and the start's
    // rank. Clearing the target alone would leave it on the board.
    enPassant.special = MoveFlag::kEnPassant | MoveFlag::kCapture;
    scene.AnimateMoveRecord(enPassant);
    // A fatal check, because front() on an empty vector is undefined.
    ASSERT_FALSE(link.steps.empty());
    EXPECT_EQ(link.steps.front().position[Sq('d', 5)], 0) << "cleared at once";
    EXPECT_EQ(link.steps.front().position[Sq('e', 5)], 6) << "the pawn still glides";
    EXPECT_EQ(scene.GetPositionBytes()[Sq('d', 6)], 6);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('d', 5)], 0);
}

// The square each painted step moved (one glide at a time), with repeats taken out.
std::vector<int> GlideOrder(const std::vector<PaintedStep>& steps) {
    std::vector<int> order;
    for (const PaintedStep& step : steps)
        for (const int square : step.movedSquares)
            if (order.empty() || order.back() != square)
                order.push_back(square);
    return order;
}

TEST_F(PieceAnimationTest, CastlingGlidesTheKingThenTheRookAndALeavingSecondMoveGoesFirst) {
    link.Put(Sq('e', 1), 1);
    link.Put(Sq('h', 1), 5);
    // Castling arrives as two moves, the king's first. Neither leaves the other's target, so they
    // keep the order given.
    scene.OnMovePlayed(Move(Sq('e', 1), Sq('g', 1), 0), Move(Sq('h', 1), Sq('f', 1), 0));
    EXPECT_EQ(GlideOrder(link.steps), (std::vector<int>{Sq('e', 1), Sq('h', 1)}));
    EXPECT_EQ(scene.GetPositionBytes()[Sq('g', 1)], 1);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('f', 1)], 5);
    // Both glides leave their squares' offsets at rest.
    for (const int square : {Sq('e', 1), Sq('h', 1)})
        EXPECT_EQ(scene.GetBoardFrame()->GetPieces().GetPieceOffset(square),
                  (std::array<float, 3>{0, 0, 0}));

    // The second move leaves the first's target: it goes first, so that square is free.
    link.steps.clear();
    scene.ShowPosition();
    link.Put(Sq('a', 1), 5);
    link.Put(Sq('b', 1), 3);
    scene.OnMovePlayed(Move(Sq('a', 1), Sq('b', 1), 0), Move(Sq('b', 1), Sq('c', 3), 0));
    EXPECT_EQ(GlideOrder(link.steps), (std::vector<int>{Sq('b', 1), Sq('a', 1)}));
    // In the given order the rook would land on b1 while the knight still stood there, and the
    // move from b1 could then pick up the rook.
    EXPECT_EQ(scene.GetPositionBytes()[Sq('b', 1)], 5);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('c', 3)], 3);
}

TEST_F(PieceAnimationTest, TheWindowsPositionReplacesWhatTheGlideLeft) {
    link.Put(Sq('e', 2), 6);
    scene.AnimateMoveRecord(Move(Sq('e', 2), Sq('e', 4), 0));
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 4)], 6);
    // These two changes reach the link alone; the scene goes on showing the pawn on e4 until
    // ShowPosition.
    link.Put(Sq('e', 2), 0);
    link.Put(Sq('e', 3), 6);
    scene.ShowPosition();
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 3)], 6);
    EXPECT_EQ(scene.GetPositionBytes()[Sq('e', 4)], 0);
}

// ---- The drag ----

struct ArcCase {
    const char* name;
    std::uint8_t piece;
    // One jump is the straight way from a knight's square to its target, the square root of 5 in
    // squares; 0.5 is the middle of the arc.
    double distanceInJumps;
    bool knightJumps;
    double height;
};

std::ostream& operator<<(std::ostream& out, const ArcCase& c) {
    return out << c.name;
}

class DragArcs : public testing::TestWithParam<ArcCase> {};

TEST_P(DragArcs, LiftOnlyJumpingKnights) {
    const ArcCase& c = GetParam();
    const double s = 2.6;
    // Half a jump is 0.5 x 2.236 x 2.6 = 2.907 board units, where the arc has its peak of 4. Past
    // a full jump the expected height is 0.5, so the knight stays a little off the board.
    EXPECT_NEAR(D3Scene::DragArc(c.piece, c.distanceInJumps * std::sqrt(5.0) * s, s, c.knightJumps),
                c.height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, DragArcs,
                         testing::Values(ArcCase{"KnightOnItsSquare", 3, 0, true, 0},
                                         ArcCase{"KnightHalfAJump", 3, 0.5, true, 4},
                                         ArcCase{"BlackKnightHalfAJump", 11, 0.5, true, 4},
                                         ArcCase{"KnightBeyondAJump", 11, 1.2, true, 0.5},
                                         ArcCase{"KnightWithoutJumps", 3, 0.5, false, 0},
                                         ArcCase{"QueenStaysDown", 2, 0.5, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drag is given in window points, so this fixture adds to the scene a recording device and a
// projection through which board points can be turned into such points.
class PieceDragTest : public PieceAnimationTest {
protected:
    void SetUp() override {
        // First, since the device and the projection are set on a scene that is already
        // initialised and linked.
        PieceAnimationTest::SetUp();
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(
            log, plat::gl::AdapterScript::DefaultCaps(), parameters);
        runtime.SetDevice(device.get());
        SetDXRuntime(&runtime);
        scene.SetDevice(device.get());
        scene.UpdateProjection();
    }
    // The window point over a point of the board.
    Point Over(float x, float z) const {
        Point point;
        // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(scene.ProjectToScreen({x, 0, z}, point));
        return point;
    }

    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    // Both callbacks return null: the device comes through SetDevice in SetUp.
    DXRuntime runtime{[](std::string&) { return nullptr; }, [] { return nullptr; }};
    std::unique_ptr<plat::gl::RecordingDevice> device;
};

TEST_F(PieceDragTest, TheDraggedPieceFollowsTheMouseAndAKnightJumpsOnlyWhenAllowed) {
    link.Put(Sq('g', 1), 3);
    const dxmath::Vector3f g1 = scene.GetBoardFrame()->GetSquareCentre(Sq('g', 1));
    const dxmath::Vector3f f3 = scene.GetBoardFrame()->GetSquareCentre(Sq('f', 3));
    link.lifted = true;
    scene.BeginDrag(Sq('g', 1), Over(g1.x, g1.z));
    EXPECT_EQ(scene.GetBoardFrame()->dragSquare, Sq('g', 1));
    EXPECT_TRUE(scene.GetBoardFrame()->userDrag);
    // Halfway to f3: the knight is up in its arc.
    scene.SetDragState(Sq('g', 1), Over((g1.x + f3.x) / 2, (g1.z + f3.z) / 2));
    // The offset is worked out here from the stored drag state, so a second call further down is
    // enough to show the changed setting without moving the mouse.
    scene.UpdatePiecePlacement();
    const std::array<float, 3> half = scene.GetBoardFrame()->GetPieces().GetPieceOffset(Sq('g', 1));
    // The middle lies 1.3 from g1 along x and 2.6 along z, and the piece may be up to half a
    // square from it. For the same reason the height is asked to be above 2 and not the full 4.
    EXPECT_NEAR(half[0], (f3.x - g1.x) / 2, S() / 2) << "the board's nearest cell";
    EXPECT_NEAR(half[2], (f3.z - g1.z) / 2, S() / 2);
    EXPECT_GT(half[1], 2.0f);

    scenery.KnightJumps = false;
    scene.UpdatePiecePlacement();
    EXPECT_EQ(scene.GetBoardFrame()->GetPieces().GetPieceOffset(Sq('g', 1))[1], 0.0f)
        << "\"KnightJumps\" off: the knight stays at height 0";

    link.lifted = false;
    scene.EndDrag(true);
    EXPECT_EQ(scene.GetBoardFrame()->GetPieces().GetPieceOffset(Sq('g', 1)),
              (std::array<float, 3>{0, 0, 0}));
    // -1 stands for no square, since 0 is a1.
    EXPECT_EQ(scene.GetBoardFrame()->dragSquare, -1);
    EXPECT_FALSE(scene.GetBoardFrame()->userDrag);
    EXPECT_EQ(scene.GetSelectedSquare(), -1);
}

TEST_F(PieceDragTest, ACharactersHoldKeepsTheDisplacementsAndTheDragSquare) {
    D3FrameBoard& frame = *scene.GetBoardFrame();
    frame.GetPieces().SetPieceOffset(Sq('d', 4), 1, 2, 3);
    frame.dragSquare = Sq('d', 4);
    frame.holdFlagA = true;
    // While the flag is set this call changes nothing, neither the offsets nor the drag square.
    frame.ResetDisplacementsIfIdle();
    EXPECT_EQ(frame.dragSquare, Sq('d', 4));
    EXPECT_EQ(frame.GetPieces().GetPieceOffset(Sq('d', 4)), (std::array<float, 3>{1, 2, 3}));
    frame.holdFlagA = false;
    frame.GetPieces().SetPieceOffset(Sq('e', 4), 4, 5, 6);
    // Spares d4 because it is still the drag square, then forgets the drag square.
    frame.ResetDisplacementsExceptDragged();
    EXPECT_EQ(frame.GetPieces().GetPieceOffset(Sq('d', 4)), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(frame.GetPieces().GetPieceOffset(Sq('e', 4)), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(frame.dragSquare, -1);
    // With physics the bodies own the heights.
    Design().Physics = true;
    // The sideways parts go back to 0 and the height stays: d4 goes from 1, 2, 3 to 0, 2, 0.
    frame.ResetDisplacements();
    EXPECT_EQ(frame.GetPieces().GetPieceOffset(Sq('d', 4)), (std::array<float, 3>{0, 2, 0}));
}

} // namespace
